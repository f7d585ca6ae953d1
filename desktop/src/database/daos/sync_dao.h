#pragma once
#include "database/tables/sync_tables.h"

#include <QList>

#include <optional>

namespace veltra::db {

class AppDatabase;

// The queue of offline writes and the synchronisation metadata.
class SyncDao {
public:
    static constexpr const char* lastSyncTimeKey = "last_sync_time";
    static constexpr const char* sendingStatus = "sending";
    explicit SyncDao(AppDatabase& db) : _db(db) {}

    // Queues an entry ("pending", created now, under a fresh operation key); returns its number.
    qint64 enqueue(const QString& tableName, const QString& operation, const QString& recordData);
    // The pending entries, oldest number first.
    QList<SyncQueueData> getPendingOperations();
    // The entries of a batch whose send was interrupted ("sending"), oldest number first.
    QList<SyncQueueData> getSendingOperations();
    int markSynced(qint64 id);
    int markFailed(qint64 id);
    // Part of a batch on its way: it goes out again, in that batch, until the answer is settled.
    int markSending(qint64 id);
    // A "sending" entry the server gave no result for: pending again.
    int markPending(qint64 id);
    int clearSynced();
    // The entries still to reach the server: "pending" and "sending".
    qint64 countPending();
    // Those of them for `operation` on `tableName` (the creations of customers...), newest first.
    QList<SyncQueueData> getQueued(const QString& tableName, const QString& operation);

    // The value under `key` (by default the last synchronisation time), or none.
    std::optional<QString> getMetadata(const QString& key = QLatin1String(lastSyncTimeKey));
    void setMetadata(const QString& key, const QString& value);
    std::optional<QString> getLastSyncTime();
    void setLastSyncTime(const QString& serverTime);

private:
    int _setStatus(qint64 id, const QString& status);
    AppDatabase& _db;
};

}  // namespace veltra::db
