/*
 * Holds queued actions until their replay is settled, with `status` and `retry_count` deciding
 * which are due. An entry goes from "pending" to "processing", then is deleted when done or
 * becomes "failed" with a higher count; requeueProcessing puts interrupted ones back to "pending".
 */
#include "database/daos/pending_action_dao.h"

#include "database/app_database.h"
#include "network/operation_key.h"

namespace veltra::db {

qint64 PendingActionDao::enqueue(const PendingActionsCompanion& row) { return _db.insert(_db.pendingActions(), row); }

QList<PendingActionRow> PendingActionDao::getPending() {
    const PendingActions& t = _db.pendingActions();
    // An entry with two failed replays is still returned, one with three is not. "processing"
    // entries are left out, so one already on its way is not picked up again.
    return _db.select(
        t, {.where = t.in("status", {SqlValue("pending"), SqlValue("failed")}) && t.lessThan("retry_count", maxRetries),
            .orderBy = {t.asc("created_at")}});
}

int PendingActionDao::markProcessing(qint64 id) {
    const PendingActions& t = _db.pendingActions();
    PendingActionsCompanion values;
    values.status = QStringLiteral("processing");
    return _db.update(t, values, t.eq("id", id));
}

int PendingActionDao::requeueProcessing() {
    const PendingActions& t = _db.pendingActions();
    PendingActionsCompanion values;
    values.status = QStringLiteral("pending");
    return _db.update(t, values, t.eq("status", "processing"));
}

qint64 PendingActionDao::countWaiting() {
    const PendingActions& t = _db.pendingActions();
    // The same entries as getPending, plus those in "processing"; a failed entry that has used up
    // its retries is stored but not counted.
    return _db.count(t, t.eq("status", "pending") || t.eq("status", "processing") ||
                            (t.eq("status", "failed") && t.lessThan("retry_count", maxRetries)));
}

QString PendingActionDao::operationKey(const PendingActionRow& row) {
    if (row.operationKey && !row.operationKey->isEmpty()) return *row.operationKey;
    const PendingActions& t = _db.pendingActions();
    // The key is stored before it is returned, so a later replay that reads the entry again finds
    // the same key. The `row` passed in is not changed and still shows no key.
    const QString key = newOperationKey();
    PendingActionsCompanion values;
    values.operationKey = key;
    _db.update(t, values, t.eq("id", row.id));
    return key;
}

int PendingActionDao::markDone(qint64 id) {
    const PendingActions& t = _db.pendingActions();
    return _db.deleteWhere(t, t.eq("id", id));
}

void PendingActionDao::markFailed(qint64 id, const QString& message) {
    const PendingActions& t = _db.pendingActions();
    // The caller has only the id, so the current count is read first. A count of 2 becomes 3,
    // which takes the entry out of getPending and countWaiting while its row and message stay
    // stored.
    const auto row = _db.selectOne(t, {.where = t.eq("id", id)});
    if (!row) return;
    PendingActionsCompanion values;
    values.status = QStringLiteral("failed");
    values.errorMessage = std::optional<QString>(message);
    values.retryCount = row->retryCount + 1;
    _db.update(t, values, t.eq("id", id));
}

}  // namespace veltra::db
