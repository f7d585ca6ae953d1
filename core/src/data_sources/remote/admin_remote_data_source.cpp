/*
 * Sends group and operator administration requests through the shared HTTP client and converts the
 * answers. Each coroutine awaits one request and then reads response.data; an exception raised on
 * the way reaches whoever awaits the task. Group answers stay as JSON, while operator answers
 * become Operateur models. Only a reference to the ApiClient is held, so the client has to outlive
 * every running task.
 */
#include "data_sources/remote/admin_remote_data_source.h"

#include "network/api_endpoints.h"
#include "network/envelopes.h"

namespace veltra {

QCoro::Task<QList<Json>> AdminRemoteDataSource::getGroupes() {
    auto response = co_await _apiClient.httpClient.get(ApiEndpoints::adminGroupes);
    // Kept in a named local because begin() and end() must come from the same object.
    const Json list = unwrapDataList(response.data);
    co_return QList<Json>(list.begin(), list.end());
}

QCoro::Task<Json> AdminRemoteDataSource::createGroupe(Json data) {
    auto response = co_await _apiClient.httpClient.post(ApiEndpoints::adminGroupes, std::move(data));
    co_return unwrapData(response.data);
}

QCoro::Task<Json> AdminRemoteDataSource::updateGroupe(QString code, Json data) {
    auto response = co_await _apiClient.httpClient.put(ApiEndpoints::adminGroupe(code), std::move(data));
    co_return unwrapData(response.data);
}

QCoro::Task<> AdminRemoteDataSource::deleteGroupe(QString code) {
    co_await _apiClient.httpClient.del(ApiEndpoints::adminGroupe(code));
}

QCoro::Task<PaginatedResponse<Operateur>> AdminRemoteDataSource::getOperateurs(std::optional<QString> search) {
    QueryParams query{{"page", qint64(1)}};
    if (search) query.emplace_back("search", *search);
    auto response = co_await _apiClient.httpClient.get(ApiEndpoints::adminOperateurs, std::move(query));
    // The page parser receives the whole answer object, whereas the calls for a single operator
    // unwrap it first.
    co_return PaginatedResponse<Operateur>::fromJson(requireObject(response.data));
}

QCoro::Task<Operateur> AdminRemoteDataSource::createOperateur(Json data) {
    auto response = co_await _apiClient.httpClient.post(ApiEndpoints::adminOperateurs, std::move(data));
    co_return Operateur::fromJson(unwrapData(response.data));
}

QCoro::Task<Operateur> AdminRemoteDataSource::updateOperateur(QString login, Json data) {
    auto response = co_await _apiClient.httpClient.put(ApiEndpoints::adminOperateur(login), std::move(data));
    co_return Operateur::fromJson(unwrapData(response.data));
}

QCoro::Task<> AdminRemoteDataSource::resetPassword(QString login, QString motPasse) {
    // The new password travels in the body and the login only in the path. The answer is dropped,
    // so completion without an exception is the caller's sole result.
    Json body = {{"MotPasseOp", toJson(motPasse)}};
    co_await _apiClient.httpClient.put(ApiEndpoints::adminOperateurResetPassword(login), std::move(body));
}

}  // namespace veltra
