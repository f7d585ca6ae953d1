#include "services/sync_service.h"

#include "data_sources/remote/sync_remote_data_source.h"
#include "database/app_database.h"
#include "database/daos/sync_dao.h"
#include "database/daos/client_dao.h"
#include "database/daos/pending_action_dao.h"
#include "database/daos/compte_dao.h"
#include "database/daos/transaction_dao.h"
#include "database/daos/virement_dao.h"
#include "database/tables/client_tables.h"
#include "database/tables/compte_tables.h"
#include "database/tables/guichet_tables.h"
#include "database/tables/virement_tables.h"
#include "database/sqlite/transaction.h"
#include "services/connectivity_service.h"
#include "services/sync_pull_reader.h"
#include "network/operation_key.h"

#include <QStringList>
#include <QUuid>

namespace veltra {

namespace {

const Json* find(const Json& record, const char* key) {
    auto it = record.find(key);
    return it == record.end() || it->is_null() ? nullptr : &*it;
}

// Key columns: a JSON integer (no fraction, no exponent).
qint64 keyInteger(const Json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_number_integer()) throwTypeError(key, "integer");
    return it->get<qint64>();
}

QString keyText(const Json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_string()) throwTypeError(key, "text");
    return toQString(*it);
}

std::optional<QString> optText(const Json& record, const char* key) {
    const Json* v = find(record, key);
    if (!v) return std::nullopt;
    if (!v->is_string()) throwTypeError(key, "text or null");
    return toQString(*v);
}

std::optional<qint64> optInteger(const Json& record, const char* key) {
    const Json* v = find(record, key);
    if (!v) return std::nullopt;
    if (!v->is_number_integer()) throwTypeError(key, "integer or null");
    return v->get<qint64>();
}

std::optional<double> optReal(const Json& record, const char* key) {
    const Json* v = find(record, key);
    if (!v) return std::nullopt;
    if (!v->is_number()) throwTypeError(key, "number or null");
    return v->get<double>();
}

}  // namespace

SyncService::SyncService(std::unique_ptr<SyncRemoteDataSource> source, db::SyncDao& syncDao,
                         ConnectivityService& connectivity, db::AppDatabase& database)
    : _source(std::move(source)), _syncDao(syncDao), _connectivity(connectivity), _database(database) {}

SyncService::~SyncService() = default;

void SyncService::_begin() {
    _isSyncing = true;
    _connectivity.setSyncing();
}

void SyncService::_end() {
    _isSyncing = false;
    _connectivity.setOnline();
}

namespace {

// The key of a batch: derived from its entries' own keys, so the same batch always goes out under
// the same key.
QString batchKey(const QList<db::SyncQueueData>& entries) {
    static const QUuid space(QStringLiteral("6f1d2c9e-3b7a-4e55-9c0f-2a8d4b61e7c3"));
    QStringList keys;
    for (const auto& entry : entries) keys << entry.operationKey.value_or(QString::number(entry.id));
    return derivedOperationKey(space, keys.join(u','));
}

SyncPushRequest pushRequest(const QList<db::SyncQueueData>& entries) {
    SyncPushRequest request;
    for (const auto& entry : entries) {
        Json data = Json::parse(entry.recordData.toStdString(), nullptr, false);
        if (data.is_discarded() || !data.is_object()) throwTypeError("record_data", "object");
        request.operations.push_back(SyncOperation{entry.tableName_, entry.operation, std::move(data), entry.createdAt});
    }
    return request;
}

}  // namespace

// A batch is marked "sending" before it goes out. When the program ends before the answer is
// settled, the next push sends that same batch first, alone and so under the same key, so that a
// server that applied it answers from its record instead of applying it again; entries queued
// since then follow in a batch of their own.
QCoro::Task<SyncPushResult> SyncService::pushPendingOperations() {
    SyncPushResult result;
    if (_isSyncing) result.skipped = SyncSkip::busy;
    else if (!_connectivity.isOnline()) result.skipped = SyncSkip::offline;
    if (result.skipped != SyncSkip::none) co_return result;
    const auto interrupted = _syncDao.getSendingOperations();
    const auto pending = _syncDao.getPendingOperations();
    if (interrupted.empty() && pending.empty()) co_return result;
    _begin();
    std::exception_ptr error;
    try {
        // Both read before anything is sent: an unreadable entry fails the push with nothing sent.
        SyncPushRequest resend = pushRequest(interrupted);
        SyncPushRequest fresh = pushRequest(pending);
        if (!interrupted.empty()) co_await _pushBatch(interrupted, std::move(resend), batchKey(interrupted), result);
        if (!pending.empty()) {
            {
                db::Transaction transaction(_database.connection());
                for (const auto& entry : pending) _syncDao.markSending(entry.id);
                transaction.commit();
            }
            co_await _pushBatch(pending, std::move(fresh), batchKey(pending), result);
        }
    } catch (...) {
        error = std::current_exception();
    }
    _end();
    if (error) std::rethrow_exception(error);
    co_return result;
}

QCoro::Task<> SyncService::_pushBatch(QList<db::SyncQueueData> entries, SyncPushRequest request, QString key,
                                      SyncPushResult& result) {
    const SyncPushResponse response = co_await _source->push(std::move(request), key);
    const size_t n = std::min(size_t(response.results.size()), size_t(entries.size()));
    result.sent += int(entries.size());
    result.unanswered += int(entries.size() - n);
    // Settled in one transaction: an interruption leaves the batch "sending", to be sent again.
    db::Transaction transaction(_database.connection());
    for (size_t i = 0; i < size_t(entries.size()); ++i) {
        const qint64 id = entries[qsizetype(i)].id;
        if (i >= n) {
            _syncDao.markPending(id);  // no result: goes out again with the next push
            continue;
        }
        const SyncResult& answer = response.results[qsizetype(i)];
        if (answer.status == QLatin1String("synced")) {
            _syncDao.markSynced(id);
        } else {
            _syncDao.markFailed(id);
            ++result.refused;
            if (answer.error && !answer.error->isEmpty()) result.errors << *answer.error;
        }
    }
    _syncDao.setLastSyncTime(response.server_time);
    _syncDao.clearSynced();
    transaction.commit();
}

QCoro::Task<SyncSkip> SyncService::pullServerUpdates() {
    if (_isSyncing) co_return SyncSkip::busy;
    if (!_connectivity.isOnline()) co_return SyncSkip::offline;
    _begin();
    std::exception_ptr error;
    try {
        const std::optional<QString> since = _syncDao.getMetadata(pullCursorKey);
        const QByteArray bytes = co_await _source->pullBytes(since);
        // Walked record by record rather than decoded whole, so a large answer never sits in
        // memory several times over. Checked first: an unreadable answer writes nothing.
        const SyncPullReader reader(bytes);
        const QString serverTime = reader.check();
        {
            // One transaction for speed; committed on a failure too, so the records before the
            // failing one stay written.
            db::Transaction transaction(_database.connection());
            try {
                reader.forEachRecord([this](const std::string& table, const Json& record) { _upsertRecord(table, record); });
            } catch (...) {
                try {
                    transaction.commit();
                } catch (...) {
                }
                throw;
            }
            transaction.commit();
        }
        _syncDao.setMetadata(pullCursorKey, serverTime);
        _syncDao.setLastSyncTime(serverTime);
    } catch (...) {
        error = std::current_exception();
    }
    _end();
    if (error) std::rethrow_exception(error);
    co_return SyncSkip::none;
}

QCoro::Task<SyncFullResult> SyncService::fullSync() {
    SyncFullResult result;
    result.push = co_await pushPendingOperations();
    result.pullSkipped = co_await pullServerUpdates();
    co_return result;
}

QCoro::Task<qint64> SyncService::getPendingCount() {
    co_return _syncDao.countPending() + _database.pendingActionDao().countWaiting();
}

void SyncService::_upsertRecord(const std::string& tableName, const Json& r) {
    if (tableName == "t_client") {
        db::ClientsCompanion c;
        c.codeClient = keyInteger(r, "CodeClient");
        c.nom = optText(r, "Nom").value_or(QString());
        c.sexe = optText(r, "Sexe");
        c.civilite = optText(r, "Civilite");
        c.prenoms = optText(r, "Prenoms");
        c.dateNais = optText(r, "DateNais");
        c.lieuNais = optText(r, "LieuNais");
        c.nomPere = optText(r, "NomPere");
        c.nomMere = optText(r, "NomMere");
        c.situationMatri = optText(r, "SituationMatri");
        c.nbEnfant = optInteger(r, "NbEnfant");
        c.codePieceId = optText(r, "CodePieceId");
        c.numPieceId = optText(r, "NumPieceId");
        c.codePays = optText(r, "CodePays");
        c.profession = optText(r, "Profession");
        c.codeVille = optText(r, "CodeVille");
        c.codeCommune = optInteger(r, "CodeCommune");
        c.quartier = optText(r, "Quartier");
        c.rue = optText(r, "Rue");
        c.numPorte = optText(r, "NumPorte");
        c.indicatif = optText(r, "Indicatif");
        c.contact1 = optText(r, "Contact1");
        c.contact2 = optText(r, "Contact2");
        c.dateSaisie = optText(r, "DateSaisie");
        c.dateModif = optText(r, "DateModif");
        c.operateur = optText(r, "Operateur");
        _database.clientDao().insertClient(c);
    } else if (tableName == "t_compte") {
        db::ComptesCompanion c;
        c.codeCompte = keyText(r, "CodeCompte");
        c.codeProduit = optText(r, "CodeProduit");
        c.typeClient = optText(r, "TypeClient");
        c.dateOuverture = optText(r, "DateOuverture");
        c.retraitMax = optReal(r, "RetraitMax");
        c.depotMin = optReal(r, "DepotMin");
        c.maxiDecouvert = optReal(r, "MaxiDecouvert");
        c.gsmCompte = optText(r, "GsmCompte");
        c.dateFermeture = optText(r, "DateFermeture");
        c.dateSaisie = optText(r, "DateSaisie");
        c.dateModif = optText(r, "DateModif");
        c.operateur = optText(r, "Operateur");
        _database.compteDao().insertCompte(c);
    } else if (tableName == "t_brouillard") {
        db::BrouillardsCompanion c;
        c.codeBrouillard = keyInteger(r, "CodeBrouillard");
        c.guichet = optText(r, "Guichet");
        c.dateSaisie = optText(r, "DateSaisie");
        c.codeCompte = optText(r, "CodeCompte");
        c.codeTypeOperation = optText(r, "CodeTypeOperation");
        c.libelleOperation = optText(r, "LibelleOperation");
        c.debit = optReal(r, "Debit");
        c.credit = optReal(r, "Credit");
        c.nomOperateur = optText(r, "NomOperateur");
        _database.transactionDao().insertBrouillard(c);
    } else if (tableName == "t_virement") {
        db::VirementsCompanion c;
        c.codeVirement = keyInteger(r, "CodeVirement");
        c.dateSoumis = optText(r, "DateSoumis");
        c.operateurSoumis = optText(r, "OperateurSoumis");
        c.compteSrce = optText(r, "CompteSrce");
        c.compteDest = optText(r, "CompteDest");
        c.montant = optReal(r, "Montant");
        c.statut = optText(r, "Statut");
        c.dateStatut = optText(r, "DateStatut");
        c.operateurStatut = optText(r, "OperateurStatut");
        _database.virementDao().insertVirement(c);
    }
}

}  // namespace veltra
