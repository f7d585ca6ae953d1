#pragma once
// Credit products and credit requests: reads from the server while online with a local copy that
// answers when it cannot; decisions taken offline go to the replay queue; product changes and the
// simulation need the server.
#include "models/credit.h"
#include "models/demande_credit.h"
#include "models/json.h"
#include "models/simulation_result.h"
#include "network/paginated_response.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace veltra {

namespace db {
class AppDatabase;
}
class ConnectivityService;
class CreditRemoteDataSource;
class SyncQueueService;

class OfflineFirstCreditRepository {
public:
    static inline const QString createCreditRefusal =
        QStringLiteral("La creation de produit credit necessite une connexion internet.");
    static inline const QString updateCreditRefusal =
        QStringLiteral("La modification de produit credit necessite une connexion internet.");
    static inline const QString simulationRefusal = QStringLiteral("La simulation necessite une connexion internet.");

    OfflineFirstCreditRepository(std::unique_ptr<CreditRemoteDataSource> remote, db::AppDatabase& database,
                                 ConnectivityService& connectivity, SyncQueueService& syncQueue);
    ~OfflineFirstCreditRepository();

    QCoro::Task<PaginatedResponse<Credit>> getCredits(qint64 page);
    QCoro::Task<Credit> getCredit(QString codeCredit);
    QCoro::Task<Credit> createCredit(Json data);
    QCoro::Task<Credit> updateCredit(QString codeCredit, Json data);

    QCoro::Task<PaginatedResponse<DemandeCredit>> getDemandes(qint64 page, std::optional<QString> statut);
    // Online the server's request, not stored.
    QCoro::Task<DemandeCredit> getDemande(qint64 id);

    // Online the server's answer, not stored; offline the decision is queued for replay and the
    // stored request is returned as it was.
    QCoro::Task<DemandeCredit> refuserDemande(qint64 id, QString observations);
    QCoro::Task<DemandeCredit> renvoyerDemande(qint64 id, QString observations);
    QCoro::Task<DemandeCredit> approveDemande(qint64 id, QString codeCredit, std::optional<QString> observations);
    QCoro::Task<DemandeCredit> transfererDemande(qint64 id, std::optional<QString> observations);

    QCoro::Task<SimulationResult> simuler(QString codeCredit, qint64 dureeMois, double montant);

private:
    DemandeCredit _storedDemande(qint64 id);
    // Offline: checks that the request is stored, queues the decision, returns the stored request.
    QCoro::Task<DemandeCredit> _queueDecision(QString actionType, qint64 id, Json payload);

    std::unique_ptr<CreditRemoteDataSource> _remote;
    db::AppDatabase& _database;
    ConnectivityService& _connectivity;
    SyncQueueService& _syncQueue;
};

}  // namespace veltra
