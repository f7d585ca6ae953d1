/*
 * Keeps the queue of writes to be sent and a key-value table of synchronisation metadata. A queue
 * entry starts as "pending", is "sending" while its batch is on the way, and ends as "synced" or
 * "failed", or returns to "pending". The status setters share one update by id, and the reads pick
 * entries by status.
 */
#include "database/daos/sync_dao.h"

#include "database/app_database.h"
#include "network/operation_key.h"
#include "utils/local_time.h"
#include "utils/platform_services.h"

namespace veltra::db {

qint64 SyncDao::enqueue(const QString& tableName, const QString& operation, const QString& recordData) {
    auto row = SyncQueueCompanion::insert(tableName, operation, recordData, localIsoTimestamp(_db.platform().now()));
    // The key is set before the insert, so it is stored with the entry and stays the same however
    // often the entry is sent.
    row.operationKey = newOperationKey();
    return _db.insert(_db.syncQueue(), row);
}

QList<SyncQueueData> SyncDao::getPendingOperations() {
    const SyncQueue& t = _db.syncQueue();
    return _db.select(t, {.where = t.eq("status", "pending"), .orderBy = {t.asc("id")}});
}

// The update matches on the id alone and does not look at the previous status, so the caller is
// the one who keeps the steps in order.
int SyncDao::_setStatus(qint64 id, const QString& status) {
    const SyncQueue& t = _db.syncQueue();
    SyncQueueCompanion values;
    values.status = status;
    return _db.update(t, values, t.eq("id", id));
}

int SyncDao::markSynced(qint64 id) { return _setStatus(id, QStringLiteral("synced")); }

// A failed entry stays in the table, but the pending and sending reads and countPending pass over
// it, and clearSynced does not remove it; markPending would make it due again.
int SyncDao::markFailed(qint64 id) { return _setStatus(id, QStringLiteral("failed")); }

int SyncDao::markSending(qint64 id) { return _setStatus(id, QLatin1String(sendingStatus)); }

int SyncDao::markPending(qint64 id) { return _setStatus(id, QStringLiteral("pending")); }

QList<SyncQueueData> SyncDao::getSendingOperations() {
    const SyncQueue& t = _db.syncQueue();
    // Ascending ids give back the order in which the entries were queued.
    return _db.select(t, {.where = t.eq("status", sendingStatus), .orderBy = {t.asc("id")}});
}

int SyncDao::clearSynced() { return _db.deleteWhere(_db.syncQueue(), _db.syncQueue().eq("status", "synced")); }

qint64 SyncDao::countPending() {
    const SyncQueue& t = _db.syncQueue();
    // "sending" is counted too, because such an entry has no settled answer yet: 3 pending and 2
    // sending give 5.
    return _db.count(t, t.in("status", {SqlValue("pending"), SqlValue(sendingStatus)}));
}

QList<SyncQueueData> SyncDao::getQueued(const QString& tableName, const QString& operation) {
    const SyncQueue& t = _db.syncQueue();
    const Condition queued = t.in("status", {SqlValue("pending"), SqlValue(sendingStatus)});
    return _db.select(
        t, {.where = queued && t.eq("table_name", tableName) && t.eq("operation", operation), .orderBy = {t.desc("id")}});
}

std::optional<QString> SyncDao::getMetadata(const QString& key) {
    const SyncMetadata& t = _db.syncMetadata();
    const auto row = _db.selectOne(t, {.where = t.eq("key", key)});
    // A key that was never stored gives none, which is how a caller can tell that no
    // synchronisation time has been recorded.
    if (!row) return std::nullopt;
    return row->value_;
}

void SyncDao::setMetadata(const QString& key, const QString& value) {
    _db.insertOrReplace(_db.syncMetadata(), SyncMetadataCompanion::insert(key, value));
}

std::optional<QString> SyncDao::getLastSyncTime() { return getMetadata(QLatin1String(lastSyncTimeKey)); }

void SyncDao::setLastSyncTime(const QString& serverTime) { setMetadata(QLatin1String(lastSyncTimeKey), serverTime); }

}  // namespace veltra::db
