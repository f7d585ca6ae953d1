/*
 * Queries the vault and records its movements, passing JSON through without building models. Most
 * calls return the answer object with its envelope intact; getMouvement alone returns the inner
 * "data" object. A movement code may be a number or a text, so it is turned into text before it
 * enters the path.
 */
#include "data_sources/remote/coffre_remote_data_source.h"

#include "models/record.h"
#include "network/api_endpoints.h"
#include "network/envelopes.h"

namespace veltra {

namespace {
// The code by its text form, as the movement list gave it (an integer in decimal).
QString mouvementPath(const Json& code) { return ApiEndpoints::coffreMouvementDetail(textOf(code)); }
}  // namespace

QCoro::Task<Json> CoffreRemoteDataSource::getMouvements() {
    // The page is fixed at 1, so later movements pages cannot be reached through this call.
    QueryParams query{{"page", qint64(1)}};
    auto response = co_await _apiClient.httpClient.get(ApiEndpoints::coffreMouvements, std::move(query));
    co_return requireObject(response.data);
}

QCoro::Task<Json> CoffreRemoteDataSource::getMouvement(Json codeMouvement) {
    auto response = co_await _apiClient.httpClient.get(mouvementPath(codeMouvement));
    const Json body = requireObject(response.data);
    const auto data = body.find("data");
    // The end() test must come first, because a missing key leaves nothing to dereference. An
    // answer such as {"data": []} fails too, since an array is not an object. The return below
    // relies on throwTypeError not coming back.
    if (data == body.end() || !data->is_object()) throwTypeError("data", "object");
    co_return *data;
}

QCoro::Task<Json> CoffreRemoteDataSource::getGuichetsOuverts() {
    auto response = co_await _apiClient.httpClient.get(ApiEndpoints::coffreGuichetsOuverts);
    co_return requireObject(response.data);
}

QCoro::Task<Json> CoffreRemoteDataSource::getPosition() {
    auto response = co_await _apiClient.httpClient.get(ApiEndpoints::coffrePosition);
    co_return requireObject(response.data);
}

QCoro::Task<Json> CoffreRemoteDataSource::createMouvement(Json data) {
    auto response = co_await _apiClient.httpClient.post(ApiEndpoints::coffreMouvement, std::move(data));
    co_return requireObject(response.data);
}

QCoro::Task<Json> CoffreRemoteDataSource::createMouvementCaisse(Json data) {
    auto response = co_await _apiClient.httpClient.post(ApiEndpoints::coffreMouvementCaisse, std::move(data));
    co_return requireObject(response.data);
}

}  // namespace veltra
