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
    explicit SyncDao(AppDatabase& db) : _db(db) {}

    // Queues an entry ("pending", created now); returns its number.
    qint64 enqueue(const QString& tableName, const QString& operation, const QString& recordData);
    // The pending entries, oldest number first.
    QList<SyncQueueData> getPendingOperations();
    int markSynced(qint64 id);
    int markFailed(qint64 id);
    int clearSynced();
    qint64 countPending();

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
