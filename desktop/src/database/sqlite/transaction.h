#pragma once

namespace veltra::db {

class Connection;

// Runs the statements of its scope in one transaction: rolled back unless commit() is reached.
// Inside a transaction that is already open it joins it, and the outer guard decides.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Connection& _connection;
    bool _owner = false;
    bool _done = false;
};

}  // namespace veltra::db
