/*
 * Contract for reading accounts and their movements page by page, and for creating an account. An
 * account is addressed by a text code, not a number as clients are, and the search and both date
 * bounds may each be none.
 */
#pragma once
#include "models/compte.h"
#include "models/compte_mouvement.h"
#include "network/paginated_response.h"

#include <QCoroTask>

#include <optional>

namespace veltra {

class CompteRepository {
public:
    virtual ~CompteRepository() = default;
    virtual QCoro::Task<PaginatedResponse<Compte>> getComptes(qint64 page, std::optional<QString> search) = 0;
    virtual QCoro::Task<Compte> getCompte(QString codeCompte) = 0;
    virtual QCoro::Task<PaginatedResponse<CompteMouvement>> getMouvements(QString codeCompte, std::optional<QString> dateFrom,
                                                                          std::optional<QString> dateTo, qint64 page) = 0;
    virtual QCoro::Task<Compte> createCompte(Json data) = 0;
};

}  // namespace veltra
