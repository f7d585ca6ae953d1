#pragma once
// The operator's teller desk: always asked of the server first, the stored copy of the saved
// login's open desk answering only when the server cannot; opening and closing need the server.
#include "repositories/guichet_repository.h"

#include <memory>

namespace veltra {

namespace db {
class AppDatabase;
}
class ConnectivityService;
class GuichetRemoteDataSource;

class OfflineFirstGuichetRepository : public GuichetRepository {
public:
    static inline const QString openingRefusal = QStringLiteral("L'ouverture de guichet necessite une connexion internet.");
    static inline const QString closingRefusal = QStringLiteral("La fermeture de guichet necessite une connexion internet.");

    OfflineFirstGuichetRepository(std::unique_ptr<GuichetRemoteDataSource> remote, db::AppDatabase& database,
                                  ConnectivityService& connectivity);
    ~OfflineFirstGuichetRepository() override;

    QCoro::Task<std::optional<Guichet>> getCurrentGuichet() override;
    QCoro::Task<Guichet> ouvrirGuichet(double soldeOuverture) override;
    QCoro::Task<Guichet> fermerGuichet(qint64 indexGuichet, double montantVerse, double soldePhysique) override;

private:
    std::unique_ptr<GuichetRemoteDataSource> _remote;
    db::AppDatabase& _database;
    ConnectivityService& _connectivity;
};

}  // namespace veltra
