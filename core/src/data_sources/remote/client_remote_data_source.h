#pragma once
#include "models/client.h"
#include "models/compte.h"
#include "network/paginated_response.h"

#include <QCoroTask>

#include <optional>

namespace veltra {

class ApiClient;

// Customers on the server.
class ClientRemoteDataSource {
public:
    explicit ClientRemoteDataSource(ApiClient& apiClient) : _apiClient(apiClient) {}

    // `search` is sent unchanged, only when given and not empty.
    QCoro::Task<PaginatedResponse<Client>> getClients(qint64 page, std::optional<QString> search = std::nullopt);
    QCoro::Task<Client> getClient(qint64 codeClient);
    QCoro::Task<QList<Compte>> getClientComptes(qint64 codeClient);
    QCoro::Task<Client> createClient(Json data);
    QCoro::Task<Client> updateClient(qint64 codeClient, Json data);
    QCoro::Task<> deleteClient(qint64 codeClient);

    // A negative code is the provisional code of a creation still queued: the server has no such
    // customer, and the code is never sent. Fails with a message saying so.
    static void requireServerCode(qint64 codeClient);

private:
    ApiClient& _apiClient;
};

}  // namespace veltra
