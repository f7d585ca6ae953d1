#pragma once
#include "models/sync/sync_pull_response.h"
#include "models/sync/sync_push_request.h"
#include "models/sync/sync_push_response.h"
#include "network/api_client.h"
#include "network/operation_key.h"

#include <QCoroTask>

#include <optional>

namespace veltra {

// Push of the queued changes and pull of the server's changes; both answers are read bare.
class SyncRemoteDataSource {
public:
    explicit SyncRemoteDataSource(ApiClient& apiClient) : _apiClient(apiClient) {}

    // The batch goes under `operationKey`: a batch sent again after an interruption keeps its key.
    QCoro::Task<SyncPushResponse> push(SyncPushRequest request, QString operationKey = newOperationKey());
    // `lastSync` goes back unchanged as `last_sync`; none sends no query.
    QCoro::Task<SyncPullResponse> pull(std::optional<QString> lastSync = std::nullopt);
    // The same request, its answer's bytes undecoded, for readers that walk large answers.
    QCoro::Task<QByteArray> pullBytes(std::optional<QString> lastSync = std::nullopt);

private:
    ApiClient& _apiClient;
};

}  // namespace veltra
