/*
 * Wraps a prepared SQLite statement: compile, bind, step through the rows, read columns, then
 * reset for another run. The object owns the statement handle and finalises it once, while the
 * connection handle is only borrowed for error details. Failures in compiling, binding and
 * stepping are thrown as DatabaseError. Column readers are meaningful only after step() has
 * returned true, and they refer to the current row.
 */
#include "database/sqlite/statement.h"

#include "database/sqlite/database_error.h"

#include <sqlite3.h>

#include <utility>

namespace veltra::db {

Statement::Statement(sqlite3* db, std::string_view sql) : _db(db) {
    // The length is passed explicitly, so the text needs no terminator. Only the first statement
    // in it is compiled.
    const int rc = sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &_stmt, nullptr);
    if (rc != SQLITE_OK) {
        // Message and code are taken before the finalise call, while they still describe this
        // failure.
        const std::string message = sqlite3_errmsg(db);
        const int code = sqlite3_extended_errcode(db);
        sqlite3_finalize(_stmt);
        _stmt = nullptr;
        throw DatabaseError(message, code);
    }
}

Statement::~Statement() {
    if (_stmt) sqlite3_finalize(_stmt);
}

Statement::Statement(Statement&& other) noexcept
    : _db(std::exchange(other._db, nullptr)), _stmt(std::exchange(other._stmt, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    // Without this check, assigning a statement to itself would finalise the handle it goes on
    // using.
    if (this != &other) {
        if (_stmt) sqlite3_finalize(_stmt);
        _db = std::exchange(other._db, nullptr);
        _stmt = std::exchange(other._stmt, nullptr);
    }
    return *this;
}

void Statement::_fail(int rc) const {
    // The connection's message describes the latest failure; fall back to the code's text.
    const char* message = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
    throw DatabaseError(message ? message : sqlite3_errstr(rc), _db ? sqlite3_extended_errcode(_db) : rc);
}

// Picks the bind call from the type the value holds; `borrowed` matters for texts only.
void Statement::bind(int index, const SqlValue& value, bool borrowed) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                bindNull(index);
            else if constexpr (std::is_same_v<T, qint64>)
                bindInteger(index, v);
            else if constexpr (std::is_same_v<T, double>)
                bindReal(index, v);
            else
                bindText(index, v, borrowed);
        },
        value.variant());
}

void Statement::bindNull(int index) {
    if (int rc = sqlite3_bind_null(_stmt, index); rc != SQLITE_OK) _fail(rc);
}

void Statement::bindInteger(int index, qint64 value) {
    if (int rc = sqlite3_bind_int64(_stmt, index, value); rc != SQLITE_OK) _fail(rc);
}

void Statement::bindReal(int index, double value) {
    if (int rc = sqlite3_bind_double(_stmt, index, value); rc != SQLITE_OK) _fail(rc);
}

void Statement::bindText(int index, const QString& value, bool borrowed) {
    // A null QString is still a text: bind it as the empty text, never as NULL.
    static const char16_t empty[1] = {0};
    // SQLite binds NULL when given a null pointer, hence the static buffer.
    const void* data = value.isNull() ? static_cast<const void*>(empty) : static_cast<const void*>(value.utf16());
    // The length is in bytes, not characters: "abc" passes 6. SQLITE_TRANSIENT has SQLite copy the
    // text during the call, while SQLITE_STATIC keeps the caller's pointer.
    const int rc = sqlite3_bind_text16(_stmt, index, data, int(value.size() * sizeof(char16_t)),
                                       borrowed ? SQLITE_STATIC : SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) _fail(rc);
}

void Statement::bindUtf8(int index, std::string_view value) {
    // Never a null pointer: an empty text stays a text.
    const char* data = value.data() ? value.data() : "";
    if (int rc = sqlite3_bind_text64(_stmt, index, data, value.size(), SQLITE_STATIC, SQLITE_UTF8); rc != SQLITE_OK) _fail(rc);
}

bool Statement::step() {
    const int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    _fail(rc);
}

void Statement::run() {
    // Steps to the end so that the statement completes; rows it might return are discarded.
    while (step()) {
    }
}

void Statement::reset() {
    // The code returned here repeats the failure of the last step(), which has already been
    // thrown, so it is not checked.
    sqlite3_reset(_stmt);
    // sqlite3_reset keeps the bindings. Clearing them drops pointers to borrowed texts, and a
    // parameter not bound again reads as NULL.
    sqlite3_clear_bindings(_stmt);
}

int Statement::columnCount() const { return sqlite3_column_count(_stmt); }

int Statement::columnIndex(const QString& name) const {
    const QByteArray wanted = name.toUtf8();
    const int n = columnCount();
    for (int i = 0; i < n; ++i) {
        // The comparison is case-sensitive, and the first of several columns with the same name
        // wins.
        if (const char* c = sqlite3_column_name(_stmt, i); c && wanted == c) return i;
    }
    return -1;
}

bool Statement::isNull(int column) const { return sqlite3_column_type(_stmt, column) == SQLITE_NULL; }

qint64 Statement::integer(int column) const { return sqlite3_column_int64(_stmt, column); }

double Statement::real(int column) const { return sqlite3_column_double(_stmt, column); }

QString Statement::text(int column) const {
    // The text call comes first because it may convert the value to UTF-16; the byte count then
    // measures that form.
    const void* data = sqlite3_column_text16(_stmt, column);
    const int bytes = sqlite3_column_bytes16(_stmt, column);
    // A NULL column reads as an empty text, so callers that must tell the two apart use isNull()
    // or value().
    if (!data) return QStringLiteral("");
    // Copies the characters, as SQLite's buffer lasts only until the next step, reset or
    // conversion. 6 bytes make 3 characters.
    return QString(reinterpret_cast<const QChar*>(data), bytes / int(sizeof(char16_t)));
}

SqlValue Statement::value(int column) const {
    // The type is read before the value, since a conversion by a column reader can make it
    // unreliable.
    switch (sqlite3_column_type(_stmt, column)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return integer(column);
    case SQLITE_FLOAT: return real(column);
    // Takes blobs as well as texts, as SqlValue has no blob type.
    default: return text(column);
    }
}

}  // namespace veltra::db
