#pragma once
#include "models/api/depot_request.h"
#include "models/brouillard.h"
#include "network/operation_key.h"
#include "network/paginated_response.h"

#include <QCoroTask>

namespace veltra {

class ApiClient;

// The teller journal of one day and the cash deposit.
class TransactionRemoteDataSource {
public:
    explicit TransactionRemoteDataSource(ApiClient& apiClient) : _apiClient(apiClient) {}

    // `date` as the caller wrote it (the journal page sends yyyy-MM-dd).
    QCoro::Task<PaginatedResponse<Brouillard>> getBrouillards(QString date, qint64 page);
    // The server's answer object, unchanged. Sent under an operation key, fresh per call by default.
    QCoro::Task<Json> depot(DepotRequest request, QString operationKey = newOperationKey());

private:
    ApiClient& _apiClient;
};

}  // namespace veltra
