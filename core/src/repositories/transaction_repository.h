#pragma once
#include "models/api/depot_request.h"
#include "models/brouillard.h"
#include "network/paginated_response.h"

#include <QCoroTask>

namespace veltra {

class TransactionRepository {
public:
    virtual ~TransactionRepository() = default;
    // `date` as yyyy-MM-dd.
    virtual QCoro::Task<PaginatedResponse<Brouillard>> getBrouillards(QString date, qint64 page) = 0;
    // The server's answer object. Sent under `operationKey`: the same for a retry of the same deposit.
    virtual QCoro::Task<Json> depot(DepotRequest request, QString operationKey) = 0;
};

}  // namespace veltra
