/*
 * Finds and closes a login's open desks, open meaning that `DateFermeture` is null; the lookup and
 * the closing use the same test, so a closed desk is no longer found as the current one.
 */
#include "database/daos/guichet_dao.h"

#include "database/app_database.h"
#include "utils/local_time.h"
#include "utils/platform_services.h"

namespace veltra::db {

std::optional<Guichet> GuichetDao::getCurrentGuichet(const QString& loginOp) {
    const Guichets& t = _db.guichets();
    // Several desks can match at once; the descending order makes the single row taken the one
    // with the highest index.
    return _db.selectOne(t,
                         {.where = t.eq("LoginOp", loginOp) && t.isNull("DateFermeture"), .orderBy = {t.desc("IndexGuichet")}});
}

int GuichetDao::clearOpenGuichets(const QString& loginOp) {
    const Guichets& t = _db.guichets();
    GuichetsCompanion closing;
    closing.dateFermeture = std::optional<QString>(localIsoTimestamp(_db.platform().now()));
    return _db.update(t, closing, t.eq("LoginOp", loginOp) && t.isNull("DateFermeture"));
}

qint64 GuichetDao::insertGuichet(const GuichetsCompanion& row) { return _db.upsert(_db.guichets(), row); }

}  // namespace veltra::db
