/*
 * Credits and credit requests are read from the server when possible, with each answer copied
 * locally for use when the server cannot reply. Creating or changing a credit, and simulating one,
 * need a connection. The four decisions on a request go straight to the server when online;
 * offline they pass through _queueDecision, which checks that the request is stored, hands the
 * decision to the sync queue and returns the stored request.
 */
#include "repositories/offline_first_credit_repository.h"

#include "data_sources/remote/credit_remote_data_source.h"
#include "database/app_database.h"
#include "database/daos/credit_dao.h"
#include "database/mappers/credit_mappers.h"
#include "repositories/local_paging.h"
#include "repositories/repository_support.h"
#include "services/connectivity_service.h"
#include "services/sync_queue_service.h"

namespace veltra {

namespace {
// Built outside the coroutines: g++ 12 cannot keep a braced JSON literal in a coroutine frame.
Json observationsPayload(const QString& observations) {
    // Starts from an explicit empty object, so the queued decision has the same shape as the
    // payloads built in approveDemande and transfererDemande.
    Json payload = Json::object();
    payload["observations"] = toJson(observations);
    return payload;
}
}  // namespace

// Only the remote source is owned. The database, connectivity service and sync queue are
// references and must outlive this object, including while one of its coroutines is suspended.
OfflineFirstCreditRepository::OfflineFirstCreditRepository(std::unique_ptr<CreditRemoteDataSource> remote,
                                                           db::AppDatabase& database, ConnectivityService& connectivity,
                                                           SyncQueueService& syncQueue)
    : _remote(std::move(remote)), _database(database), _connectivity(connectivity), _syncQueue(syncQueue) {}

// Placed where CreditRemoteDataSource is a complete type, as unique_ptr requires to delete it.
OfflineFirstCreditRepository::~OfflineFirstCreditRepository() = default;

QCoro::Task<PaginatedResponse<Credit>> OfflineFirstCreditRepository::getCredits(qint64 page) {
    if (_connectivity.isOnline()) {
        try {
            PaginatedResponse<Credit> remote = co_await _remote->getCredits(page);
            QList<db::CreditsCompanion> rows;
            rows.reserve(remote.data.size());
            for (const Credit& c : remote.data) rows.push_back(db::creditToRow(c));
            // A failed write is handled like a failed request: the exception is swallowed and the
            // stored page answers.
            _database.creditDao().upsertCredits(rows);
            co_return remote;
        } catch (...) {
        }
    }
    QList<Credit> credits;
    for (const auto& row : _database.creditDao().getAllCredits(localOffset(page))) credits.push_back(db::creditFromRow(row));
    // The last page is estimated from the number of rows: 20 rows on page 1 give last_page 2 and
    // total 21, even if page 2 then turns out empty.
    co_return estimatedLocalPage(std::move(credits), page);
}

QCoro::Task<Credit> OfflineFirstCreditRepository::getCredit(QString codeCredit) {
    if (_connectivity.isOnline()) {
        try {
            Credit remote = co_await _remote->getCredit(codeCredit);
            _database.creditDao().insertCredit(db::creditToRow(remote));
            co_return remote;
        } catch (...) {
        }
    }
    const auto row = _database.creditDao().getCreditByCode(codeCredit);
    // Must throw, as row is dereferenced right after it.
    if (!row) throwNotFoundLocally(QString::fromUtf8("Credit"), codeCredit);
    co_return db::creditFromRow(*row);
}

QCoro::Task<Credit> OfflineFirstCreditRepository::createCredit(Json data) {
    if (!_connectivity.isOnline()) throw AppException(createCreditRefusal);
    Credit created = co_await _remote->createCredit(std::move(data));
    // The server's version is stored, not the submitted form, so the local copy holds the code and
    // values that the server returned.
    _database.creditDao().insertCredit(db::creditToRow(created));
    co_return created;
}

// Refused offline instead of queued, unlike the decisions on requests. Once online, a server error
// reaches the caller and the stored credit stays as it was.
QCoro::Task<Credit> OfflineFirstCreditRepository::updateCredit(QString codeCredit, Json data) {
    if (!_connectivity.isOnline()) throw AppException(updateCreditRefusal);
    Credit updated = co_await _remote->updateCredit(std::move(codeCredit), std::move(data));
    _database.creditDao().insertCredit(db::creditToRow(updated));
    co_return updated;
}

QCoro::Task<PaginatedResponse<DemandeCredit>> OfflineFirstCreditRepository::getDemandes(qint64 page,
                                                                                        std::optional<QString> statut) {
    if (_connectivity.isOnline()) {
        try {
            // statut is not moved, because the local read applies the same filter if this call
            // fails.
            PaginatedResponse<DemandeCredit> remote = co_await _remote->getDemandes(page, statut);
            QList<db::DemandesCreditCompanion> rows;
            rows.reserve(remote.data.size());
            for (const DemandeCredit& d : remote.data) rows.push_back(db::demandeCreditToRow(d));
            _database.creditDao().upsertDemandes(rows);
            co_return remote;
        } catch (...) {
        }
    }
    QList<DemandeCredit> demandes;
    for (const auto& row : _database.creditDao().getAllDemandes(localOffset(page), statut))
        demandes.push_back(db::demandeCreditFromRow(row));
    co_return estimatedLocalPage(std::move(demandes), page);
}

// Throws when the request is not stored. getDemande uses it as its fallback, and _queueDecision as
// the check that must pass before queueing.
DemandeCredit OfflineFirstCreditRepository::_storedDemande(qint64 id) {
    const auto row = _database.creditDao().getDemandeById(id);
    if (!row) throwNotFoundLocally(QString::fromUtf8("Demande"), QString::number(id));
    return db::demandeCreditFromRow(*row);
}

QCoro::Task<DemandeCredit> OfflineFirstCreditRepository::getDemande(qint64 id) {
    if (_connectivity.isOnline()) {
        try {
            DemandeCredit remote = co_await _remote->getDemande(id);
            // The local copy keeps the step and status that the server gave last.
            _database.creditDao().upsertDemandes({db::demandeCreditToRow(remote)});
            co_return remote;
        } catch (...) {
        }
    }
    co_return _storedDemande(id);
}

QCoro::Task<DemandeCredit> OfflineFirstCreditRepository::_queueDecision(QString actionType, qint64 id, Json payload) {
    // A decision on a request that is not stored is refused before it is queued, so that a retry
    // cannot queue it twice.
    DemandeCredit stored = _storedDemande(id);
    // Awaited before returning, so a failure to queue reaches the caller instead of looking like
    // an accepted decision.
    co_await _syncQueue.enqueue(std::move(actionType), id, std::move(payload));
    // This is the request as read before queueing: its step and status do not yet reflect the
    // decision.
    co_return stored;
}

QCoro::Task<DemandeCredit> OfflineFirstCreditRepository::refuserDemande(qint64 id, QString observations) {
    // The connection is tested once, at the start. If the server call then fails, the error goes
    // to the caller and the decision is not queued, since the server may already have received it.
    if (_connectivity.isOnline()) co_return co_await _remote->refuserDemande(id, std::move(observations));
    co_return co_await _queueDecision(QString::fromUtf8("refuser"), id, observationsPayload(observations));
}

QCoro::Task<DemandeCredit> OfflineFirstCreditRepository::renvoyerDemande(qint64 id, QString observations) {
    if (_connectivity.isOnline()) co_return co_await _remote->renvoyerDemande(id, std::move(observations));
    // Same payload as a refusal; the action name alone tells the two decisions apart in the queue.
    co_return co_await _queueDecision(QString::fromUtf8("renvoyer"), id, observationsPayload(observations));
}

QCoro::Task<DemandeCredit> OfflineFirstCreditRepository::approveDemande(qint64 id, QString codeCredit,
                                                                        std::optional<QString> observations) {
    if (_connectivity.isOnline()) co_return co_await _remote->approveDemande(id, std::move(codeCredit), std::move(observations));
    Json payload = Json::object();
    // The credit code is always written, while observations is added only when given, so a missing
    // remark is an absent key and not a null.
    payload["codeCredit"] = toJson(codeCredit);
    if (observations) payload["observations"] = toJson(*observations);
    co_return co_await _queueDecision(QString::fromUtf8("approve"), id, std::move(payload));
}

QCoro::Task<DemandeCredit> OfflineFirstCreditRepository::transfererDemande(qint64 id, std::optional<QString> observations) {
    if (_connectivity.isOnline()) co_return co_await _remote->transfererDemande(id, std::move(observations));
    // Without observations the payload stays an empty object, {}, and not a JSON null.
    Json payload = Json::object();
    if (observations) payload["observations"] = toJson(*observations);
    co_return co_await _queueDecision(QString::fromUtf8("transferer"), id, std::move(payload));
}

QCoro::Task<SimulationResult> OfflineFirstCreditRepository::simuler(QString codeCredit, qint64 dureeMois, double montant) {
    // No local calculation stands in for the server, so an offline simulation ends with this
    // refusal.
    if (!_connectivity.isOnline()) throw AppException(simulationRefusal);
    co_return co_await _remote->simuler(std::move(codeCredit), dureeMois, montant, std::nullopt);
}

}  // namespace veltra
