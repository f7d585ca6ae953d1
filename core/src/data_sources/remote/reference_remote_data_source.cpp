/*
 * Fetches the reference lists, one GET per call, and parses each answer with the shared
 * `_parseList` template. Nothing is cached, so each call goes to the server.
 */
#include "data_sources/remote/reference_remote_data_source.h"

#include "network/api_endpoints.h"

namespace veltra {

// The element type has to be spelled out because `_parseList` takes only Json. `[]` gives an empty
// list, `{}` throws, and one entry that is not an object fails the whole list.
QCoro::Task<QList<Ville>> ReferenceRemoteDataSource::getVilles() {
    auto response = co_await _apiClient.httpClient.get(ApiEndpoints::referenceVilles);
    co_return _parseList<Ville>(response.data);
}

QCoro::Task<QList<Commune>> ReferenceRemoteDataSource::getCommunes() {
    auto response = co_await _apiClient.httpClient.get(ApiEndpoints::referenceCommunes);
    co_return _parseList<Commune>(response.data);
}

QCoro::Task<QList<LienParente>> ReferenceRemoteDataSource::getLienParentes() {
    auto response = co_await _apiClient.httpClient.get(ApiEndpoints::referenceLienParentes);
    co_return _parseList<LienParente>(response.data);
}

QCoro::Task<QList<Produit>> ReferenceRemoteDataSource::getProduits() {
    auto response = co_await _apiClient.httpClient.get(ApiEndpoints::referenceProduits);
    co_return _parseList<Produit>(response.data);
}

}  // namespace veltra
