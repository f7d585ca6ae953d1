#pragma once
#include "database/sqlite/statement.h"

#include <QString>

#include <string_view>

struct sqlite3;

namespace veltra::db {

// One open SQLite database file. Closed on destruction.
class Connection {
public:
    // Opens the file, creating it when missing. Throws DatabaseError with SQLite's message.
    static Connection open(const QString& path);
    // Opens an existing file for reading only.
    static Connection openReadOnly(const QString& path);

    Connection() = default;
    ~Connection();
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const { return _db != nullptr; }
    void close();

    // Runs SQL without parameters (one or more statements).
    void execute(std::string_view sql);
    Statement prepare(std::string_view sql);
    Statement prepare(const QString& sql);

    qint64 lastInsertRowId() const;
    int changes() const;
    bool inTransaction() const;

    int userVersion();
    void setUserVersion(int version);

    sqlite3* handle() const { return _db; }

private:
    explicit Connection(sqlite3* db) : _db(db) {}
    sqlite3* _db = nullptr;
};

}  // namespace veltra::db
