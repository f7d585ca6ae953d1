/*
 * Sends queued changes to the server and fetches the server's own. The pull comes in two forms
 * that differ only in what they return: parsed records or raw bytes.
 */
#include "data_sources/remote/sync_remote_data_source.h"

#include "network/api_endpoints.h"
#include "network/envelopes.h"

namespace veltra {

// The key travels beside the batch, not inside its JSON.
QCoro::Task<SyncPushResponse> SyncRemoteDataSource::push(SyncPushRequest request, QString operationKey) {
    auto response =
        co_await _apiClient.httpClient.post(ApiEndpoints::syncPush, request.toJson(), operationKeyHeaders(operationKey));
    co_return SyncPushResponse::fromJson(requireObject(response.data));
}

QCoro::Task<SyncPullResponse> SyncRemoteDataSource::pull(std::optional<QString> lastSync) {
    QueryParams query;
    if (lastSync) query.emplace_back("last_sync", *lastSync);
    auto response = co_await _apiClient.httpClient.get(ApiEndpoints::syncPull, std::move(query));
    co_return SyncPullResponse::fromJson(requireObject(response.data));
}

// The query must stay the same as in `pull`. No shape check happens here, so the reader of the
// bytes has to do it.
QCoro::Task<QByteArray> SyncRemoteDataSource::pullBytes(std::optional<QString> lastSync) {
    QueryParams query;
    if (lastSync) query.emplace_back("last_sync", *lastSync);
    auto response = co_await _apiClient.httpClient.getBytes(ApiEndpoints::syncPull, std::move(query));
    // A member of a local is not moved implicitly on return, hence the explicit move.
    co_return std::move(response.bytes);
}

}  // namespace veltra
