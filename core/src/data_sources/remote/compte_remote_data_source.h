#pragma once
#include "models/compte.h"
#include "models/compte_mouvement.h"
#include "network/paginated_response.h"

#include <QCoroTask>

#include <optional>

namespace veltra {

class ApiClient;

// Accounts and their movements on the server.
class CompteRemoteDataSource {
public:
    explicit CompteRemoteDataSource(ApiClient& apiClient) : _apiClient(apiClient) {}

    // `search` is sent unchanged, only when given and not empty.
    QCoro::Task<PaginatedResponse<Compte>> getComptes(qint64 page, std::optional<QString> search = std::nullopt);
    QCoro::Task<Compte> getCompte(QString codeCompte);
    // Each bound is sent whenever given, an empty text included, as the caller wrote it.
    QCoro::Task<PaginatedResponse<CompteMouvement>> getMouvements(QString codeCompte, std::optional<QString> dateFrom,
                                                                  std::optional<QString> dateTo, qint64 page);
    QCoro::Task<Compte> createCompte(Json data);

private:
    ApiClient& _apiClient;
};

}  // namespace veltra
