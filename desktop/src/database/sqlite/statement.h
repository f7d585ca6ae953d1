#pragma once
#include "database/sqlite/sql_value.h"

#include <QString>

#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace veltra::db {

// One prepared statement. Parameters are numbered from 1; columns from 0.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Texts are copied by SQLite unless `borrowed` is set, in which case the caller keeps them
    // alive until the next step() or reset().
    void bind(int index, const SqlValue& value, bool borrowed = false);
    void bindNull(int index);
    void bindInteger(int index, qint64 value);
    void bindReal(int index, double value);
    void bindText(int index, const QString& value, bool borrowed = false);
    // UTF-8 text, borrowed: the bytes stay alive until the next step() or reset().
    void bindUtf8(int index, std::string_view value);

    // Runs to the next result row: true when one is ready, false when the statement is done.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    // Ready to run again, with every parameter cleared.
    void reset();

    int columnCount() const;
    // Index of the result column with this name, or -1.
    int columnIndex(const QString& name) const;

    bool isNull(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;
    SqlValue value(int column) const;

    sqlite3_stmt* handle() const { return _stmt; }

private:
    [[noreturn]] void _fail(int rc) const;

    sqlite3* _db = nullptr;
    sqlite3_stmt* _stmt = nullptr;
};

// Resets a statement kept for reuse when its run ends, however it ends.
class StatementReset {
public:
    explicit StatementReset(Statement& statement) : _statement(statement) {}
    ~StatementReset() { _statement.reset(); }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    Statement& _statement;
};

}  // namespace veltra::db
