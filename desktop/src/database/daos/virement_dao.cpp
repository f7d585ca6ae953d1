/*
 * Pages through stored transfers and writes them singly or in batches.
 */
#include "database/daos/virement_dao.h"

#include "database/app_database.h"

namespace veltra::db {

QList<Virement> VirementDao::getAllVirements(qint64 offset) {
    const Virements& t = _db.virements();
    // No condition is set, so offset 20 returns the 21st to 40th highest codes of the whole table.
    return _db.select(t, {.orderBy = {t.desc("CodeVirement")}, .limit = pageSize, .offset = offset});
}

void VirementDao::upsertVirements(const QList<VirementsCompanion>& rows) { _db.batchUpsert(_db.virements(), rows); }

qint64 VirementDao::insertVirement(const VirementsCompanion& row) { return _db.insertOrReplace(_db.virements(), row); }

}  // namespace veltra::db
