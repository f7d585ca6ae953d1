#pragma once
#include "database/tables/local_auth_table.h"

#include <optional>

namespace veltra::db {

class AppDatabase;

// The saved session: at most one row, its token stored protected.
class AuthDao {
public:
    explicit AuthDao(AppDatabase& db) : _db(db) {}

    // The saved session with its token in clear; none when nothing is saved or the token cannot be
    // unprotected (a file of another user or machine).
    std::optional<LocalAuthData> getSavedAuth();
    // Replaces the saved session with this one, saved now. All or nothing: a failure keeps the
    // session saved before.
    void saveAuth(const QString& loginOp, const QString& token, const QString& operateurJson, const QString& abilitiesJson);
    void clearAuth();

private:
    AppDatabase& _db;
};

}  // namespace veltra::db
