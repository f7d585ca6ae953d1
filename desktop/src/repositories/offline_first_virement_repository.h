#pragma once
// Transfers: the server while online, with a local copy that answers when it cannot; a transfer
// without a document created offline goes to the synchronisation queue.
#include "repositories/virement_repository.h"

#include <memory>

namespace veltra {

namespace db {
class AppDatabase;
}
class ConnectivityService;
class PlatformServices;
class VirementRemoteDataSource;

class OfflineFirstVirementRepository : public VirementRepository {
public:
    static inline const QString documentRefusal =
        QStringLiteral("Une connexion internet est requise pour envoyer le document ODV.");

    OfflineFirstVirementRepository(std::unique_ptr<VirementRemoteDataSource> remote, db::AppDatabase& database,
                                   ConnectivityService& connectivity, const PlatformServices& platform);
    ~OfflineFirstVirementRepository() override;

    QCoro::Task<PaginatedResponse<Virement>> getVirements(qint64 page) override;
    QCoro::Task<Virement> createVirement(Json transferData, std::optional<QByteArray> documentBytes,
                                         std::optional<QString> documentName) override;

private:
    std::unique_ptr<VirementRemoteDataSource> _remote;
    db::AppDatabase& _database;
    ConnectivityService& _connectivity;
    const PlatformServices& _platform;
};

}  // namespace veltra
