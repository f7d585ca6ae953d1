#include "services/sync_service.h"

#include "data_sources/remote/sync_remote_data_source.h"
#include "database/app_database.h"
#include "database/daos/sync_dao.h"
#include "database/daos/client_dao.h"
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

QCoro::Task<> SyncService::pushPendingOperations() {
    if (_isSyncing || !_connectivity.isOnline()) co_return;
    const auto pending = _syncDao.getPendingOperations();
    if (pending.empty()) co_return;
    _begin();
    std::exception_ptr error;
    try {
        SyncPushRequest request;
        for (const auto& entry : pending) {
            Json data = Json::parse(entry.recordData.toStdString(), nullptr, false);
            if (data.is_discarded() || !data.is_object()) throwTypeError("record_data", "object");
            request.operations.push_back(SyncOperation{entry.tableName_, entry.operation, std::move(data), entry.createdAt});
        }
        const SyncPushResponse response = co_await _source->push(std::move(request));
        const size_t n = std::min(size_t(response.results.size()), size_t(pending.size()));
        for (size_t i = 0; i < n; ++i) {
            if (response.results[qsizetype(i)].status == QLatin1String("synced")) _syncDao.markSynced(pending[i].id);
            else _syncDao.markFailed(pending[i].id);
        }
        _syncDao.setLastSyncTime(response.server_time);
        _syncDao.clearSynced();
    } catch (...) {
        error = std::current_exception();
    }
    _end();
    if (error) std::rethrow_exception(error);
}

QCoro::Task<> SyncService::pullServerUpdates() {
    if (_isSyncing || !_connectivity.isOnline()) co_return;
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
}

QCoro::Task<> SyncService::fullSync() {
    co_await pushPendingOperations();
    co_await pullServerUpdates();
}

QCoro::Task<qint64> SyncService::getPendingCount() { co_return _syncDao.countPending(); }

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
