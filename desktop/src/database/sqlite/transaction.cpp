#include "database/sqlite/transaction.h"

#include "database/sqlite/connection.h"

namespace veltra::db {

Transaction::Transaction(Connection& connection) : _connection(connection) {
    if (_connection.inTransaction()) return;
    _connection.execute("BEGIN IMMEDIATE");
    _owner = true;
}

Transaction::~Transaction() {
    if (!_owner || _done) return;
    // SQLite may already have rolled back by itself (a full disk, an I/O error).
    if (_connection.isOpen() && _connection.inTransaction()) {
        try {
            _connection.execute("ROLLBACK");
        } catch (...) {
        }
    }
}

void Transaction::commit() {
    if (!_owner || _done) return;
    _connection.execute("COMMIT");
    _done = true;
}

}  // namespace veltra::db
