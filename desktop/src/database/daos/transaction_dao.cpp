/*
 * Pages through stored journal lines, with an optional day filter, and writes them singly or in
 * batches.
 */
#include "database/daos/transaction_dao.h"

#include "database/app_database.h"

namespace veltra::db {

QList<Brouillard> TransactionDao::getBrouillards(const QString& day, qint64 offset) {
    const Brouillards& t = _db.brouillards();
    Query q;
    // The day is a text prefix: "2024-05-03" becomes "2024-05-03%" and matches
    // "2024-05-03T09:15:00". An empty day adds no condition.
    if (!day.isEmpty()) q.where = t.like("DateSaisie", day + u'%');
    q.orderBy = {t.desc("CodeBrouillard")};
    q.limit = pageSize;
    q.offset = offset;
    return _db.select(t, q);
}

void TransactionDao::upsertBrouillards(const QList<BrouillardsCompanion>& rows) { _db.batchUpsert(_db.brouillards(), rows); }

qint64 TransactionDao::insertBrouillard(const BrouillardsCompanion& row) { return _db.insertOrReplace(_db.brouillards(), row); }

}  // namespace veltra::db
