#pragma once
#include "models/operateur.h"
#include "network/api_client.h"
#include "network/paginated_response.h"

#include <QCoroTask>

#include <optional>

namespace veltra {

// Permission groups and operators. Group answers are handed out as the server's JSON objects.
class AdminRemoteDataSource {
public:
    explicit AdminRemoteDataSource(ApiClient& apiClient) : _apiClient(apiClient) {}

    QCoro::Task<QList<Json>> getGroupes();
    QCoro::Task<Json> createGroupe(Json data);
    QCoro::Task<Json> updateGroupe(QString code, Json data);
    QCoro::Task<> deleteGroupe(QString code);

    // First page only; `search` is sent whenever given, an empty text too.
    QCoro::Task<PaginatedResponse<Operateur>> getOperateurs(std::optional<QString> search = std::nullopt);
    QCoro::Task<Operateur> createOperateur(Json data);
    QCoro::Task<Operateur> updateOperateur(QString login, Json data);
    QCoro::Task<> resetPassword(QString login, QString motPasse);

private:
    ApiClient& _apiClient;
};

}  // namespace veltra
