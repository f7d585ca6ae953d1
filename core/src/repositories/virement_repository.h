/*
 * Contract for listing transfers and creating one with an optional document. Bytes and name are
 * separate optionals, so an implementation can receive one without the other.
 */
#pragma once
#include "models/virement.h"
#include "network/paginated_response.h"

#include <QByteArray>
#include <QCoroTask>

#include <optional>

namespace veltra {

class VirementRepository {
public:
    virtual ~VirementRepository() = default;
    virtual QCoro::Task<PaginatedResponse<Virement>> getVirements(qint64 page) = 0;
    virtual QCoro::Task<Virement> createVirement(Json transferData, std::optional<QByteArray> documentBytes,
                                                 std::optional<QString> documentName) = 0;
};

}  // namespace veltra
