/*
 * Reads the teller journal page by page and posts cash deposits. The journal becomes typed
 * records, while a deposit's answer is only required to be an object and is handed on as JSON.
 */
#include "data_sources/remote/transaction_remote_data_source.h"

#include "network/api_client.h"
#include "network/api_endpoints.h"
#include "network/envelopes.h"

namespace veltra {

QCoro::Task<PaginatedResponse<Brouillard>> TransactionRemoteDataSource::getBrouillards(QString date, qint64 page) {
    QueryParams query{{QStringLiteral("page"), page}, {QStringLiteral("date"), date}};
    const auto response = co_await _apiClient.httpClient.get(ApiEndpoints::brouillards, std::move(query));
    co_return PaginatedResponse<Brouillard>::fromJson(response.data);
}

// To repeat an interrupted deposit under the same key, the caller must pass that key; the default
// makes a new one.
QCoro::Task<Json> TransactionRemoteDataSource::depot(DepotRequest request, QString operationKey) {
    const auto response =
        co_await _apiClient.httpClient.post(ApiEndpoints::transactionsDepot, request.toJson(), operationKeyHeaders(operationKey));
    co_return requireObject(response.data);
}

}  // namespace veltra
