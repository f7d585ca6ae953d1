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
    // The server's answer object.
    virtual QCoro::Task<Json> depot(DepotRequest request) = 0;
};

}  // namespace veltra
