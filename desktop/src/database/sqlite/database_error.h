#pragma once
#include <stdexcept>
#include <string>

namespace veltra::db {

// A failure of the local store. `code` is SQLite's extended result code, or 0 when the failure
// did not come from SQLite (a folder that cannot be created, a row that cannot be read).
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string& message, int code = 0) : std::runtime_error(message), _code(code) {}
    int code() const { return _code; }

private:
    int _code;
};

// A partial row refused before any statement ran: the message names the table and, for each
// refused column, its field name and the reason.
class InvalidDataError : public DatabaseError {
public:
    explicit InvalidDataError(const std::string& message) : DatabaseError(message) {}
};

}  // namespace veltra::db
