/*
 * Owns a SQLite handle from opening to closing and turns failed opens and scripts into
 * DatabaseError. Both ways of opening go through openFile, which sets the handle up before a
 * Connection takes it over. A move leaves the source with a null handle, so a single object closes
 * the database. Statements from prepare() run on this same handle.
 */
#include "database/sqlite/connection.h"

#include "database/sqlite/database_error.h"
#include "database/sqlite/like_any.h"

#include <sqlite3.h>

#include <string>
#include <utility>

namespace veltra::db {

namespace {
sqlite3* openFile(const QString& path, int flags) {
    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    const int rc = sqlite3_open_v2(file.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, so message and code are copied
        // from it before it is closed. It is null when SQLite could not allocate one.
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close(db);
        throw DatabaseError(message + ": " + file.toStdString(), code);
    }
    // Both settings belong to the connection, not to the file, so they are made at every open.
    sqlite3_extended_result_codes(db, 1);
    installLikeAny(db);
    return db;
}
}  // namespace

Connection Connection::open(const QString& path) {
    return Connection(openFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
}

Connection Connection::openReadOnly(const QString& path) { return Connection(openFile(path, SQLITE_OPEN_READONLY)); }

Connection::~Connection() { close(); }

Connection::Connection(Connection&& other) noexcept : _db(std::exchange(other._db, nullptr)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        // Closes the current database first, as overwriting its handle would leak it.
        close();
        _db = std::exchange(other._db, nullptr);
    }
    return *this;
}

void Connection::close() {
    if (!_db) return;
    // sqlite3_close_v2 defers the close until any statement still alive is finalised.
    sqlite3_close_v2(_db);
    _db = nullptr;
}

void Connection::execute(std::string_view sql) {
    // sqlite3_exec needs a terminated string, which a string_view does not promise.
    const std::string text(sql);
    char* error = nullptr;
    const int rc = sqlite3_exec(_db, text.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw DatabaseError(message, sqlite3_extended_errcode(_db));
    }
}

Statement Connection::prepare(std::string_view sql) { return Statement(_db, sql); }

Statement Connection::prepare(const QString& sql) {
    const QByteArray utf8 = sql.toUtf8();
    return Statement(_db, std::string_view(utf8.constData(), size_t(utf8.size())));
}

qint64 Connection::lastInsertRowId() const { return sqlite3_last_insert_rowid(_db); }

int Connection::changes() const { return sqlite3_changes(_db); }

// SQLite turns autocommit off between BEGIN and the COMMIT or ROLLBACK that ends it.
bool Connection::inTransaction() const { return sqlite3_get_autocommit(_db) == 0; }

int Connection::userVersion() {
    Statement st = prepare(std::string_view("PRAGMA user_version"));
    return st.step() ? int(st.integer(0)) : 0;
}

void Connection::setUserVersion(int version) { execute("PRAGMA user_version = " + std::to_string(version)); }

}  // namespace veltra::db
