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

#include <QDir>

namespace veltra::db {

AppDatabase::AppDatabase(const PlatformServices& platform)
    : _platform(platform), _protection(std::make_unique<DataProtection>(platform)) {}

AppDatabase::~AppDatabase() { close(); }

void AppDatabase::close() { _connection.close(); }

QString AppDatabase::filePath() const { return QDir(_platform.appSupportDir()).filePath(QLatin1String(fileName)); }

Connection& AppDatabase::connection() {
    if (!_connection.isOpen()) _open();
    return _connection;
}

void AppDatabase::_open() {
    const QString folder = _platform.appSupportDir();
    if (!QDir().mkpath(folder)) throw DatabaseError("The folder cannot be created: " + folder.toStdString());
    Connection connection = Connection::open(QDir(folder).filePath(QLatin1String(fileName)));
    _connection = std::move(connection);
    try {
        // A page cache of 32 MiB instead of 2: searches scan whole tables of 100,000 rows.
        _connection.execute("PRAGMA cache_size = -32768");
        _migrate();
    } catch (...) {
        // Stay closed: the next statement tries to open the file again.
        _connection.close();
        throw;
    }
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
        // A file set back to 5 by an older program after this one upgraded it holds the column already.
        if (from < 6 && !_hasColumn(_demandesCredit, "Progression"))
            _connection.execute(_demandesCredit.addColumnSql("Progression").toStdString());
    }
    _connection.setUserVersion(schemaVersion);
    transaction.commit();
}

std::vector<const TableInfo*> AppDatabase::allTables() const {
    return {&_clients,        &_comptes,         &_compteOperateurs, &_compteMouvements, &_brouillards,
            &_guichets,       &_virements,       &_credits,          &_creditComptes,    &_demandesCredit,
            &_chequiers,      &_cheques,         &_paysTable,        &_villeTable,       &_communeTable,
            &_typePieceIds,   &_typeOperations,  &_lienParentes,     &_formeJuridiques,  &_banques,
            &_modeFinancements, &_produits,      &_droitsFraisTable, &_syncQueue,        &_syncMetadata,
            &_localAuth,      &_pendingActions};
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

#define VELTRA_DB_DAO_ACCESSOR(Type, name, member) \
    Type& AppDatabase::name() {                    \
        if (!member) member = std::make_unique<Type>(*this); \
        return *member;                            \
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
