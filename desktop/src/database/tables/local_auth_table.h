#pragma once
// The saved session (`local_auth`): at most one row. The token column holds the protected token;
// it is left out of every text form.
#include "database/tables/table.h"

namespace veltra::db {

#define VELTRA_DB_LOCAL_AUTH_COLUMNS(X)                                 \
    X(id, "id", Integer, NotNull, nullptr, "PRIMARY KEY AUTOINCREMENT") \
    X(loginOp, "login_op", Text, NotNull)                               \
    X(token, "token", Text, NotNull | Secret)                           \
    X(operateurJson, "operateur_json", Text, NotNull)                   \
    X(abilitiesJson, "abilities_json", Text, NotNull)                   \
    X(savedAt, "saved_at", Text, NotNull)

VELTRA_DB_ROW(LocalAuthData, VELTRA_DB_LOCAL_AUTH_COLUMNS)
VELTRA_DB_COMPANION(
    LocalAuthCompanion, LocalAuthData, VELTRA_DB_LOCAL_AUTH_COLUMNS,
    static LocalAuthCompanion insert(QString loginOp, QString token, QString operateurJson, QString abilitiesJson,
                                     QString savedAt) {
        LocalAuthCompanion c;
        c.loginOp = std::move(loginOp);
        c.token = std::move(token);
        c.operateurJson = std::move(operateurJson);
        c.abilitiesJson = std::move(abilitiesJson);
        c.savedAt = std::move(savedAt);
        return c;
    })

class LocalAuth final : public Table<LocalAuthData, LocalAuthCompanion> {
public:
    LocalAuth() : Table("local_auth", {"id"}) {}
};

}  // namespace veltra::db
