#pragma once
// Customers: the server while online, with a local copy that answers when it cannot; creations,
// changes and deletions made offline go to the synchronisation queue.
#include "repositories/client_repository.h"

#include <memory>

namespace veltra {

namespace db {
class AppDatabase;
}
class ClientRemoteDataSource;
class ConnectivityService;
class PlatformServices;

class OfflineFirstClientRepository : public ClientRepository {
public:
    OfflineFirstClientRepository(std::unique_ptr<ClientRemoteDataSource> remote, db::AppDatabase& database,
                                 ConnectivityService& connectivity, const PlatformServices& platform);
    ~OfflineFirstClientRepository() override;

    QCoro::Task<PaginatedResponse<Client>> getClients(qint64 page, std::optional<QString> search) override;
    QCoro::Task<Client> getClient(qint64 codeClient) override;
    QCoro::Task<QList<Compte>> getClientComptes(qint64 codeClient) override;
    QCoro::Task<Client> createClient(Json data) override;
    QCoro::Task<Client> updateClient(qint64 codeClient, Json data) override;
    QCoro::Task<> deleteClient(qint64 codeClient) override;

private:
    PaginatedResponse<Client> _localClients(qint64 page, const std::optional<QString>& search);
    // The customers whose creation waits in the sync queue, under negative codes, newest first.
    QList<Client> _queuedClients(const std::optional<QString>& search);
    Client _localClient(qint64 codeClient);

    std::unique_ptr<ClientRemoteDataSource> _remote;
    db::AppDatabase& _database;
    ConnectivityService& _connectivity;
    const PlatformServices& _platform;
};

}  // namespace veltra
