/*
 * Lists, reads and creates accounts and pages through the movements of one account. Each call
 * sends one request; lists go whole to PaginatedResponse, while a single account is unwrapped
 * before parsing. Filters are added to the query only under their own conditions, and the page
 * number is always sent.
 */
#include "data_sources/remote/compte_remote_data_source.h"

#include "network/api_client.h"
#include "network/api_endpoints.h"
#include "network/envelopes.h"

namespace veltra {

QCoro::Task<PaginatedResponse<Compte>> CompteRemoteDataSource::getComptes(qint64 page, std::optional<QString> search) {
    QueryParams query{{QStringLiteral("page"), page}};
    // The null test has to precede the isEmpty call, which reads through the optional. An empty
    // search box therefore gives the same query as no search at all.
    if (search && !search->isEmpty()) query.emplace_back(QStringLiteral("search"), *search);
    const auto response = co_await _apiClient.httpClient.get(ApiEndpoints::comptes, std::move(query));
    co_return PaginatedResponse<Compte>::fromJson(response.data);
}

QCoro::Task<Compte> CompteRemoteDataSource::getCompte(QString codeCompte) {
    const auto response = co_await _apiClient.httpClient.get(ApiEndpoints::compte(codeCompte));
    co_return Compte::fromJson(unwrapData(response.data));
}

QCoro::Task<PaginatedResponse<CompteMouvement>> CompteRemoteDataSource::getMouvements(QString codeCompte,
                                                                                      std::optional<QString> dateFrom,
                                                                                      std::optional<QString> dateTo,
                                                                                      qint64 page) {
    QueryParams query{{QStringLiteral("page"), page}};
    // Either bound may stand alone: with dateFrom absent and dateTo given on page 3, the query
    // holds page=3 and date_to only. Unlike the search above, an empty text is not filtered out.
    if (dateFrom) query.emplace_back(QStringLiteral("date_from"), *dateFrom);
    if (dateTo) query.emplace_back(QStringLiteral("date_to"), *dateTo);
    const auto response = co_await _apiClient.httpClient.get(ApiEndpoints::compteMouvements(codeCompte), std::move(query));
    co_return PaginatedResponse<CompteMouvement>::fromJson(response.data);
}

// The result is parsed from the server's answer, so values filled in by the server show up there
// and not in the data passed in.
QCoro::Task<Compte> CompteRemoteDataSource::createCompte(Json data) {
    const auto response = co_await _apiClient.httpClient.post(ApiEndpoints::comptes, std::move(data));
    co_return Compte::fromJson(unwrapData(response.data));
}

}  // namespace veltra
