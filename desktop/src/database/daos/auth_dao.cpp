#include "database/daos/auth_dao.h"

#include "database/app_database.h"
#include "utils/data_protection.h"
#include "utils/local_time.h"
#include "utils/platform_services.h"

namespace veltra::db {

std::optional<LocalAuthData> AuthDao::getSavedAuth() {
    auto row = _db.selectOne(_db.localAuth());
    if (!row) return std::nullopt;
    auto token = _db.dataProtection().unprotect(row->token);
    if (!token) return std::nullopt;
    row->token = *token;
    return row;
}

void AuthDao::saveAuth(const QString& loginOp, const QString& token, const QString& operateurJson, const QString& abilitiesJson) {
    const QString savedAt = localIsoTimestamp(_db.platform().now());
    const auto row =
        LocalAuthCompanion::insert(loginOp, _db.dataProtection().protect(token), operateurJson, abilitiesJson, savedAt);
    Transaction transaction(_db.connection());
    _db.deleteWhere(_db.localAuth());
    _db.insert(_db.localAuth(), row);
    transaction.commit();
}

void AuthDao::clearAuth() { _db.deleteWhere(_db.localAuth()); }

}  // namespace veltra::db
