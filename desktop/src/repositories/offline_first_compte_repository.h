#pragma once
// Accounts and their movements: the server while online, with a local copy that answers when it
// cannot; an account created offline goes to the synchronisation queue.
#include "repositories/compte_repository.h"

#include <memory>

namespace veltra {

namespace db {
class AppDatabase;
}
class CompteRemoteDataSource;
class ConnectivityService;
class PlatformServices;

class OfflineFirstCompteRepository : public CompteRepository {
public:
    OfflineFirstCompteRepository(std::unique_ptr<CompteRemoteDataSource> remote, db::AppDatabase& database,
                                 ConnectivityService& connectivity, const PlatformServices& platform);
    ~OfflineFirstCompteRepository() override;

    QCoro::Task<PaginatedResponse<Compte>> getComptes(qint64 page, std::optional<QString> search) override;
    QCoro::Task<Compte> getCompte(QString codeCompte) override;
    // Offline the period is not applied: every stored movement of the account, newest first.
    QCoro::Task<PaginatedResponse<CompteMouvement>> getMouvements(QString codeCompte, std::optional<QString> dateFrom,
                                                                  std::optional<QString> dateTo, qint64 page) override;
    QCoro::Task<Compte> createCompte(Json data) override;

private:
    std::unique_ptr<CompteRemoteDataSource> _remote;
    db::AppDatabase& _database;
    ConnectivityService& _connectivity;
    const PlatformServices& _platform;
};

}  // namespace veltra
