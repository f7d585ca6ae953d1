#pragma once
#include "database/sqlite/connection.h"
#include "database/sqlite/transaction.h"
#include "database/tables/cheque_tables.h"
#include "database/tables/client_tables.h"
#include "database/tables/compte_tables.h"
#include "database/tables/credit_tables.h"
#include "database/tables/guichet_tables.h"
#include "database/tables/local_auth_table.h"
#include "database/tables/pending_action_table.h"
#include "database/tables/reference_tables.h"
#include "database/tables/sync_tables.h"
#include "database/tables/virement_tables.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace veltra {
class PlatformServices;
class DataProtection;
}  // namespace veltra

namespace veltra::db {

class AuthDao;
class ChequeDao;
class ClientDao;
class CompteDao;
class CreditDao;
class GuichetDao;
class PendingActionDao;
class SyncDao;
class TransactionDao;
class VirementDao;

// What opening did with a damaged file: kept aside under another name, replaced by a fresh store
// into which the queued operations that could still be read were copied.
struct StoreRecovery {
    QString keptAs;              // the damaged file's new path
    std::optional<qint64> lost;  // queued operations that could not be read back; none when unknown
};

// The application's one local database: the file "veltrafinance.db" in the application-support
// folder (the file 0600, the folder 0700), opened at the first statement and then created or
// migrated to the schema version. A file that SQLite finds damaged is kept aside and rebuilt.
// Every operation runs synchronously on the calling thread and throws DatabaseError on failure.
class AppDatabase {
public:
    static constexpr int schemaVersion = 7;
    static constexpr const char* fileName = "veltrafinance.db";

    explicit AppDatabase(const PlatformServices& platform);
    ~AppDatabase();
    AppDatabase(const AppDatabase&) = delete;
    AppDatabase& operator=(const AppDatabase&) = delete;

    // The open connection; the first call opens (and creates or migrates) the file.
    Connection& connection();
    bool isOpen() const { return _connection.isOpen(); }
    void close();
    QString filePath() const;
    // Set when this run found the file damaged and rebuilt it.
    const std::optional<StoreRecovery>& recovery() const { return _recovery; }

    const PlatformServices& platform() const { return _platform; }
    const DataProtection& dataProtection() const { return *_protection; }

    // Tables, in the schema's creation order.
    const Clients& clients() const { return _clients; }
    const Comptes& comptes() const { return _comptes; }
    const CompteOperateurs& compteOperateurs() const { return _compteOperateurs; }
    const CompteMouvements& compteMouvements() const { return _compteMouvements; }
    const Brouillards& brouillards() const { return _brouillards; }
    const Guichets& guichets() const { return _guichets; }
    const Virements& virements() const { return _virements; }
    const Credits& credits() const { return _credits; }
    const CreditComptes& creditComptes() const { return _creditComptes; }
    const DemandesCredit& demandesCredit() const { return _demandesCredit; }
    const Chequiers& chequiers() const { return _chequiers; }
    const Cheques& cheques() const { return _cheques; }
    const PaysTable& paysTable() const { return _paysTable; }
    const VilleTable& villeTable() const { return _villeTable; }
    const CommuneTable& communeTable() const { return _communeTable; }
    const TypePieceIds& typePieceIds() const { return _typePieceIds; }
    const TypeOperations& typeOperations() const { return _typeOperations; }
    const LienParentes& lienParentes() const { return _lienParentes; }
    const FormeJuridiques& formeJuridiques() const { return _formeJuridiques; }
    const Banques& banques() const { return _banques; }
    const ModeFinancements& modeFinancements() const { return _modeFinancements; }
    const Produits& produits() const { return _produits; }
    const DroitsFraisTable& droitsFraisTable() const { return _droitsFraisTable; }
    const SyncQueue& syncQueue() const { return _syncQueue; }
    const SyncMetadata& syncMetadata() const { return _syncMetadata; }
    const LocalAuth& localAuth() const { return _localAuth; }
    const PendingActions& pendingActions() const { return _pendingActions; }
    std::vector<const TableInfo*> allTables() const;

    // Data-access objects, each made at its first use.
    ClientDao& clientDao();
    CompteDao& compteDao();
    TransactionDao& transactionDao();
    GuichetDao& guichetDao();
    VirementDao& virementDao();
    SyncDao& syncDao();
    AuthDao& authDao();
    CreditDao& creditDao();
    PendingActionDao& pendingActionDao();
    ChequeDao& chequeDao();

    // ---- statements derived from the table descriptions ----

    // Plain insert: fails on a key conflict. Returns the row id.
    template <class R, class C>
    qint64 insert(const Table<R, C>& table, const C& row) {
        return _write(table, row, WriteForm::insert);
    }
    // On a key conflict the old row goes and columns not given take their default or NULL.
    template <class R, class C>
    qint64 insertOrReplace(const Table<R, C>& table, const C& row) {
        return _write(table, row, WriteForm::insertOrReplace);
    }
    // Insert, or on a key conflict update the given columns only.
    template <class R, class C>
    qint64 upsert(const Table<R, C>& table, const C& row) {
        return _write(table, row, WriteForm::upsert);
    }
    // The upsert of every row, in order, in one transaction: all written or none.
    template <class R, class C>
    void batchUpsert(const Table<R, C>& table, const QList<C>& rows);

    // Sets the present columns of the rows matching `where`; returns the number changed.
    template <class R, class C>
    int update(const Table<R, C>& table, const C& values, const Condition& where);
    // Deletes the matching rows (every row without a condition); returns the number deleted.
    int deleteWhere(const TableInfo& table, const std::optional<Condition>& where = std::nullopt);

    template <class R, class C>
    QList<R> select(const Table<R, C>& table, const Query& query = {});
    template <class R, class C>
    std::optional<R> selectOne(const Table<R, C>& table, Query query = {}) {
        query.limit = 1;
        QList<R> rows = select(table, query);
        if (rows.isEmpty()) return std::nullopt;
        return rows.front();
    }
    qint64 count(const TableInfo& table, const std::optional<Condition>& where = std::nullopt);

private:
    struct Salvage;
    void _open();
    void _openFile(const QString& path);
    void _rebuild(const QString& path);
    QString _keepAside(const QString& path);
    Salvage _salvage(const QString& path);
    void _restore(const Salvage& salvage);
    void _checkLength(const QString& path);
    void _requeueInFlight();
    void _migrate();
    void _addOperationKeys();
    void _createTable(const TableInfo& table);
    bool _hasColumn(const TableInfo& table, std::string_view column);
    static void _bindParams(Statement& st, const std::vector<SqlValue>& params, int first = 1);

    template <class R, class C>
    qint64 _write(const Table<R, C>& table, const C& row, WriteForm form);
    // The write of these columns of the table, prepared at its first use and kept for the next
    // rows; the caller resets it after its run.
    Statement& _writeStatement(const TableInfo& table, std::uint64_t present, WriteForm form);

    // The update of these columns where `where` holds, kept the same way.
    Statement& _updateStatement(const TableInfo& table, std::uint64_t present, const Condition& where);

    struct KeptWrite {
        const TableInfo* table;
        std::uint64_t present;
        WriteForm form;
        Statement statement;
        QString where;  // updates only
    };

    const PlatformServices& _platform;
    std::unique_ptr<DataProtection> _protection;
    Connection _connection;
    std::vector<KeptWrite> _writes;  // finalised before the connection closes

    Clients _clients;
    Comptes _comptes;
    CompteOperateurs _compteOperateurs;
    CompteMouvements _compteMouvements;
    Brouillards _brouillards;
    Guichets _guichets;
    Virements _virements;
    Credits _credits;
    CreditComptes _creditComptes;
    DemandesCredit _demandesCredit;
    Chequiers _chequiers;
    Cheques _cheques;
    PaysTable _paysTable;
    VilleTable _villeTable;
    CommuneTable _communeTable;
    TypePieceIds _typePieceIds;
    TypeOperations _typeOperations;
    LienParentes _lienParentes;
    FormeJuridiques _formeJuridiques;
    Banques _banques;
    ModeFinancements _modeFinancements;
    Produits _produits;
    DroitsFraisTable _droitsFraisTable;
    SyncQueue _syncQueue;
    SyncMetadata _syncMetadata;
    LocalAuth _localAuth;
    PendingActions _pendingActions;
    std::optional<StoreRecovery> _recovery;

    std::unique_ptr<ClientDao> _clientDao;
    std::unique_ptr<CompteDao> _compteDao;
    std::unique_ptr<TransactionDao> _transactionDao;
    std::unique_ptr<GuichetDao> _guichetDao;
    std::unique_ptr<VirementDao> _virementDao;
    std::unique_ptr<SyncDao> _syncDao;
    std::unique_ptr<AuthDao> _authDao;
    std::unique_ptr<CreditDao> _creditDao;
    std::unique_ptr<PendingActionDao> _pendingActionDao;
    std::unique_ptr<ChequeDao> _chequeDao;
};

// ---- template definitions ----

template <class R, class C>
qint64 AppDatabase::_write(const Table<R, C>& table, const C& row, WriteForm form) {
    checkIntegrity(table, row, /*inserting=*/true);
    Connection& conn = connection();
    Statement& st = _writeStatement(table, presentMask(row), form);
    const StatementReset done(st);
    bindPresent(st, row);
    st.run();
    return conn.lastInsertRowId();
}

template <class R, class C>
void AppDatabase::batchUpsert(const Table<R, C>& table, const QList<C>& rows) {
    for (const C& row : rows) checkIntegrity(table, row, /*inserting=*/true);
    if (rows.isEmpty()) return;
    Transaction transaction(connection());
    for (const C& row : rows) {
        Statement& st = _writeStatement(table, presentMask(row), WriteForm::upsert);
        const StatementReset done(st);
        bindPresent(st, row);
        st.run();
    }
    transaction.commit();
}

template <class R, class C>
int AppDatabase::update(const Table<R, C>& table, const C& values, const Condition& where) {
    checkIntegrity(table, values, /*inserting=*/false);
    const std::uint64_t mask = presentMask(values);
    if (mask == 0) return 0;
    Connection& conn = connection();
    Statement& st = _updateStatement(table, mask, where);
    const StatementReset done(st);
    const int next = bindPresent(st, values);
    _bindParams(st, where.params, next);
    st.run();
    return conn.changes();
}

template <class R, class C>
QList<R> AppDatabase::select(const Table<R, C>& table, const Query& query) {
    Connection& conn = connection();
    Statement st = conn.prepare(table.selectSql(query));
    std::vector<SqlValue> params = query.where ? query.where->params : std::vector<SqlValue>{};
    if (query.limit) {
        params.emplace_back(*query.limit);
        params.emplace_back(query.offset);
    }
    _bindParams(st, params);
    const std::vector<int> columns = table.resolveColumns(st);
    QList<R> rows;
    while (st.step()) rows.push_back(table.readRow(st, columns));
    return rows;
}

}  // namespace veltra::db
