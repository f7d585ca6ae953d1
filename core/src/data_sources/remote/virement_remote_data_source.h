#pragma once
#include "models/virement.h"
#include "network/operation_key.h"
#include "network/paginated_response.h"

#include <QByteArray>
#include <QCoroTask>

#include <optional>

namespace veltra {

class ApiClient;

// Transfers on the server.
class VirementRemoteDataSource {
public:
    explicit VirementRemoteDataSource(ApiClient& apiClient) : _apiClient(apiClient) {}

    QCoro::Task<PaginatedResponse<Virement>> getVirements(qint64 page);
    // Without `documentBytes` the body is `transferData` as JSON; with them, a multipart form of
    // its entries, `DocumentOdvJoint` "1" and the order document under `piece`. `documentName`
    // alone is ignored. Sent under an operation key, fresh per call by default.
    QCoro::Task<Virement> createVirement(Json transferData, std::optional<QByteArray> documentBytes = std::nullopt,
                                         std::optional<QString> documentName = std::nullopt,
                                         QString operationKey = newOperationKey());

private:
    ApiClient& _apiClient;
};

}  // namespace veltra
