#include "database/app_database.h"

#include "database/daos/auth_dao.h"
#include "database/daos/cheque_dao.h"
#include "database/daos/client_dao.h"
#include "database/daos/compte_dao.h"
#include "database/daos/credit_dao.h"
#include "database/daos/guichet_dao.h"
#include "database/daos/pending_action_dao.h"
#include "database/daos/sync_dao.h"
#include "database/daos/transaction_dao.h"
#include "database/daos/virement_dao.h"
#include "utils/data_protection.h"
#include "utils/platform_services.h"
#include "utils/private_files.h"
#include "network/operation_key.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace veltra::db {

namespace {

constexpr QFile::Permissions ownerFileBits = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions groupAndOthers =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// SQLite's verdict on a file that is not a sound database: damaged, or not a database at all.
bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The folder and its missing parents; the folder itself private to the user.
void makePrivateFolder(const QString& folder) {
    const QFileInfo info(QDir::cleanPath(folder));
    try {
        ensurePrivateFolder(info.path(), {info.fileName()});
    } catch (const std::runtime_error&) {
        throw DatabaseError("The folder cannot be created: " + folder.toStdString());
    }
}

// A missing file is made empty (SQLite takes it as a new database) and private; an existing one
// loses what group and others may do, and keeps what its owner may (a read-only file stays so).
// The journals SQLite writes beside it take its permissions.
void makePrivateFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        try {
            writePrivateFile(path, {}, "database file");
        } catch (const std::runtime_error& e) {
            throw DatabaseError(std::string("The database file cannot be created: ") + e.what());
        }
        return;
    }
    const QFile::Permissions current = QFile::permissions(path);
    if ((current & groupAndOthers) != 0) QFile::setPermissions(path, current & ownerFileBits);
}

// The files SQLite keeps beside a database.
constexpr const char* companionSuffixes[] = {"-journal", "-wal", "-shm"};

}  // namespace

// What could be read back from a damaged file.
struct AppDatabase::Salvage {
    QList<SyncQueueData> queue;
    QList<PendingActionRow> actions;
    std::optional<qint64> lost = 0;
};

AppDatabase::AppDatabase(const PlatformServices& platform)
    : _platform(platform), _protection(std::make_unique<DataProtection>(platform)) {}

AppDatabase::~AppDatabase() { close(); }

void AppDatabase::close() {
    _writes.clear();
    _connection.close();
}

QString AppDatabase::filePath() const { return QDir(_platform.appSupportDir()).filePath(QLatin1String(fileName)); }

Connection& AppDatabase::connection() {
    if (!_connection.isOpen()) _open();
    return _connection;
}

void AppDatabase::_open() {
    makePrivateFolder(_platform.appSupportDir());
    const QString path = filePath();
    try {
        _openFile(path);
    } catch (const DatabaseError& e) {
        // A read-only file, a full disk, a locked file: reported as they are. Only a file that
        // SQLite itself finds damaged is set aside.
        if (!isDamage(e.code())) throw;
        _rebuild(path);
    }
}

void AppDatabase::_openFile(const QString& path) {
    makePrivateFile(path);
    _connection = Connection::open(path);
    try {
        // A page cache of 32 MiB instead of 2: searches scan whole tables of 100,000 rows.
        _connection.execute("PRAGMA cache_size = -32768");
        _migrate();
        for (const TableInfo* table : allTables())
            for (const TableInfo::Index& index : table->indexes())
                _connection.execute(table->createIndexSql(index).toStdString());
        _checkLength(path);
        _requeueInFlight();
    } catch (...) {
        // Stay closed: the next statement tries to open the file again.
        close();
        throw;
    }
}

void AppDatabase::_checkLength(const QString& path) {
    // A file cut short still opens; its missing pages would fail later statements one by one.
    Statement count = _connection.prepare(std::string_view("PRAGMA page_count"));
    Statement size = _connection.prepare(std::string_view("PRAGMA page_size"));
    if (!count.step() || !size.step()) return;
    if (QFileInfo(path).size() < count.integer(0) * size.integer(0))
        throw DatabaseError("database disk image is malformed: " + path.toStdString(), SQLITE_CORRUPT);
}

void AppDatabase::_requeueInFlight() {
    // Credit decisions whose replay the previous run did not see through: due again, under the
    // same operation key. Best effort: a store that cannot be written now tries at the next start.
    try {
        pendingActionDao().requeueProcessing();
    } catch (const DatabaseError& e) {
        if (isDamage(e.code())) throw;
    }
}

void AppDatabase::_rebuild(const QString& path) {
    _connection.close();
    const QString aside = _keepAside(path);
    const Salvage salvage = _salvage(aside);
    _openFile(path);
    _restore(salvage);
    _recovery = StoreRecovery{aside, salvage.lost};
}

QString AppDatabase::_keepAside(const QString& path) {
    // The damaged file and its journals move together under a dated name; nothing is deleted.
    const QString stamp = _platform.now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = path + QStringLiteral(".damaged-") + stamp + u'-' + QString::number(n);
    if (!QFile::rename(path, aside))
        throw DatabaseError("The damaged database file cannot be set aside: " + path.toStdString(), SQLITE_CORRUPT);
    for (const char* suffix : companionSuffixes) {
        const QString companion = path + QLatin1String(suffix);
        if (QFileInfo::exists(companion) && !QFile::rename(companion, aside + QLatin1String(suffix)))
            throw DatabaseError("The damaged database's journal cannot be set aside: " + companion.toStdString(), SQLITE_CORRUPT);
    }
    return aside;
}

AppDatabase::Salvage AppDatabase::_salvage(const QString& path) {
    Salvage salvage;
    Connection damaged;
    try {
        damaged = Connection::openReadOnly(path);
        // Lets SQLite read the pages that remain of a truncated file.
        damaged.execute("PRAGMA writable_schema = ON");
    } catch (const DatabaseError&) {
        salvage.lost = std::nullopt;
        return salvage;
    }
    // Reads the rows of `where` one by one, keeping those read before a failure; adds to `lost`
    // the rows that the count gave and the read did not, or makes it unknown.
    auto readRows = [&](const auto& table, const Condition& where, auto& rows) {
        std::optional<qint64> total;
        try {
            Statement count = damaged.prepare(QLatin1String("SELECT COUNT(*) FROM ") + table.quotedName() +
                                              QLatin1String(" WHERE ") + where.sql);
            _bindParams(count, where.params);
            if (count.step()) total = count.integer(0);
        } catch (const DatabaseError&) {
        }
        bool complete = false;
        try {
            // Every column the file has: a file of an older version lacks the newer ones.
            Statement st = damaged.prepare(QLatin1String("SELECT * FROM ") + table.quotedName() + QLatin1String(" WHERE ") +
                                           where.sql + QLatin1String(" ORDER BY id"));
            _bindParams(st, where.params);
            const std::vector<int> columns = table.resolveColumns(st);
            while (st.step()) rows.push_back(table.readRow(st, columns));
            complete = true;
        } catch (const DatabaseError&) {
        }
        if (complete) return;
        if (total && salvage.lost)
            *salvage.lost += std::max<qint64>(0, *total - qint64(rows.size()));
        else
            salvage.lost = std::nullopt;
    };
    readRows(_syncQueue, _syncQueue.in("status", {SqlValue("pending"), SqlValue(SyncDao::sendingStatus)}), salvage.queue);
    readRows(
        _pendingActions,
        _pendingActions.in("status", {SqlValue("pending"), SqlValue("processing")}) ||
            (_pendingActions.eq("status", "failed") && _pendingActions.lessThan("retry_count", PendingActionDao::maxRetries)),
        salvage.actions);
    return salvage;
}

void AppDatabase::_restore(const Salvage& salvage) {
    Transaction transaction(_connection);
    for (const SyncQueueData& row : salvage.queue) {
        SyncQueueCompanion c;
        c.id = row.id;
        c.tableName_ = row.tableName_;
        c.operation = row.operation;
        c.recordData = row.recordData;
        c.createdAt = row.createdAt;
        c.status = row.status;
        c.operationKey = row.operationKey.value_or(newOperationKey());
        insert(_syncQueue, c);
    }
    for (const PendingActionRow& row : salvage.actions) {
        PendingActionsCompanion c;
        c.id = row.id;
        c.actionType = row.actionType;
        c.demandeId = row.demandeId;
        c.payload = row.payload;
        c.createdAt = row.createdAt;
        c.status = row.status == QLatin1String("processing") ? QStringLiteral("pending") : row.status;
        c.errorMessage = row.errorMessage;
        c.retryCount = row.retryCount;
        c.operationKey = row.operationKey;
        insert(_pendingActions, c);
    }
    transaction.commit();
}

void AppDatabase::_addOperationKeys() {
    // The entries already queued get a key each, as a new entry does at its queueing.
    auto addTo = [this](const TableInfo& table) {
        // A table that an earlier step of this upgrade created has the column already.
        Statement info = _connection.prepare(QLatin1String("SELECT 1 FROM pragma_table_info(") + table.quotedName() +
                                             QLatin1String(") WHERE name = 'operation_key'"));
        if (!info.step()) _connection.execute(table.addColumnSql("operation_key").toStdString());
        std::vector<qint64> ids;
        Statement select = _connection.prepare(QLatin1String("SELECT id FROM ") + table.quotedName());
        while (select.step()) ids.push_back(select.integer(0));
        Statement update = _connection.prepare(QLatin1String("UPDATE ") + table.quotedName() +
                                               QLatin1String(" SET operation_key = ?1 WHERE id = ?2"));
        for (const qint64 id : ids) {
            update.reset();
            update.bindText(1, newOperationKey());
            update.bindInteger(2, id);
            update.run();
        }
    };
    addTo(_syncQueue);
    addTo(_pendingActions);
}

void AppDatabase::_createTable(const TableInfo& table) { _connection.execute(table.createTableSql().toStdString()); }

bool AppDatabase::_hasColumn(const TableInfo& table, std::string_view column) {
    Statement info = _connection.prepare(QLatin1String("PRAGMA table_info(") + table.quotedName() + u')');
    const QString name = QString::fromUtf8(column.data(), qsizetype(column.size()));
    while (info.step()) {
        if (info.text(1) == name) return true;
    }
    return false;
}

void AppDatabase::_migrate() {
    // Reading the version is the first read of the file: a damaged or foreign file fails here.
    const int from = _connection.userVersion();
    if (from == schemaVersion) return;

    // Every step and the new version in one transaction: a failure leaves the file as it was.
    Transaction transaction(_connection);
    if (from == 0) {
        for (const TableInfo* table : allTables()) _createTable(*table);
    } else if (from < schemaVersion) {
        if (from < 2) {
            _createTable(_credits);
            _createTable(_creditComptes);
            _createTable(_demandesCredit);
        }
        if (from < 3) _createTable(_pendingActions);
        if (from < 4) _connection.execute(_virements.addColumnSql("CompteSoumis").toStdString());
        if (from < 5) {
            _createTable(_chequiers);
            _createTable(_cheques);
        }
        if (from < 6) _addOperationKeys();
        // A file set back to 6 by an older program after this one upgraded it holds the column already.
        if (from < 7 && !_hasColumn(_demandesCredit, "Progression"))
            _connection.execute(_demandesCredit.addColumnSql("Progression").toStdString());
    }
    _connection.setUserVersion(schemaVersion);
    transaction.commit();
}

std::vector<const TableInfo*> AppDatabase::allTables() const {
    return {&_clients,         &_comptes,    &_compteOperateurs, &_compteMouvements, &_brouillards,      &_guichets,
            &_virements,       &_credits,    &_creditComptes,    &_demandesCredit,   &_chequiers,        &_cheques,
            &_paysTable,       &_villeTable, &_communeTable,     &_typePieceIds,     &_typeOperations,   &_lienParentes,
            &_formeJuridiques, &_banques,    &_modeFinancements, &_produits,         &_droitsFraisTable, &_syncQueue,
            &_syncMetadata,    &_localAuth,  &_pendingActions};
}

Statement& AppDatabase::_writeStatement(const TableInfo& table, std::uint64_t present, WriteForm form) {
    for (KeptWrite& w : _writes) {
        if (w.table == &table && w.present == present && w.form == form && w.where.isNull()) return w.statement;
    }
    // Callers use a handful of column sets; a runaway mix only costs a new preparation.
    constexpr size_t kept = 64;
    if (_writes.size() >= kept) _writes.erase(_writes.begin());
    Statement st = _connection.prepare(table.writeSql(present, form));
    return _writes.emplace_back(KeptWrite{&table, present, form, std::move(st), QString()}).statement;
}

Statement& AppDatabase::_updateStatement(const TableInfo& table, std::uint64_t present, const Condition& where) {
    for (KeptWrite& w : _writes) {
        if (w.table == &table && w.present == present && !w.where.isNull() && w.where == where.sql) return w.statement;
    }
    constexpr size_t kept = 64;
    if (_writes.size() >= kept) _writes.erase(_writes.begin());
    Statement st = _connection.prepare(table.updateSql(present, where));
    QString key = where.sql;
    if (key.isNull()) key = QLatin1String("");
    return _writes.emplace_back(KeptWrite{&table, present, WriteForm::upsert, std::move(st), std::move(key)}).statement;
}

void AppDatabase::_bindParams(Statement& st, const std::vector<SqlValue>& params, int first) {
    for (size_t i = 0; i < params.size(); ++i) st.bind(first + int(i), params[i]);
}

int AppDatabase::deleteWhere(const TableInfo& table, const std::optional<Condition>& where) {
    Connection& conn = connection();
    QString sql = QLatin1String("DELETE FROM ") + table.quotedName();
    if (where) sql += QLatin1String(" WHERE ") + where->sql;
    Statement st = conn.prepare(sql);
    if (where) _bindParams(st, where->params);
    st.run();
    return conn.changes();
}

qint64 AppDatabase::count(const TableInfo& table, const std::optional<Condition>& where) {
    Connection& conn = connection();
    QString sql = QLatin1String("SELECT COUNT(*) FROM ") + table.quotedName();
    if (where) sql += QLatin1String(" WHERE ") + where->sql;
    Statement st = conn.prepare(sql);
    if (where) _bindParams(st, where->params);
    if (!st.step() || st.isNull(0)) return 0;
    return st.integer(0);
}

#define VELTRA_DB_DAO_ACCESSOR(Type, name, member)           \
    Type& AppDatabase::name() {                              \
        if (!member) member = std::make_unique<Type>(*this); \
        return *member;                                      \
    }
VELTRA_DB_DAO_ACCESSOR(ClientDao, clientDao, _clientDao)
VELTRA_DB_DAO_ACCESSOR(CompteDao, compteDao, _compteDao)
VELTRA_DB_DAO_ACCESSOR(TransactionDao, transactionDao, _transactionDao)
VELTRA_DB_DAO_ACCESSOR(GuichetDao, guichetDao, _guichetDao)
VELTRA_DB_DAO_ACCESSOR(VirementDao, virementDao, _virementDao)
VELTRA_DB_DAO_ACCESSOR(SyncDao, syncDao, _syncDao)
VELTRA_DB_DAO_ACCESSOR(AuthDao, authDao, _authDao)
VELTRA_DB_DAO_ACCESSOR(CreditDao, creditDao, _creditDao)
VELTRA_DB_DAO_ACCESSOR(PendingActionDao, pendingActionDao, _pendingActionDao)
VELTRA_DB_DAO_ACCESSOR(ChequeDao, chequeDao, _chequeDao)
#undef VELTRA_DB_DAO_ACCESSOR

}  // namespace veltra::db
