#pragma once
// Push of the offline queue, pull of the server's changes, and the pending count.
#include "models/json.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace veltra {

namespace db {
class AppDatabase;
}
class ConnectivityService;
namespace db {
class SyncDao;
}
class SyncRemoteDataSource;

class SyncService {
public:
    // The time shown to the user: set by every successful push and pull.
    static inline const QString lastSyncTimeKey = QStringLiteral("last_sync_time");
    // Where the next pull starts: set only by a pull, so that a push never skips changes.
    static inline const QString pullCursorKey = QStringLiteral("last_pull_time");

    SyncService(std::unique_ptr<SyncRemoteDataSource> source, db::SyncDao& syncDao, ConnectivityService& connectivity,
                db::AppDatabase& database);
    ~SyncService();

    QCoro::Task<> pushPendingOperations();
    QCoro::Task<> pullServerUpdates();
    QCoro::Task<> fullSync();
    QCoro::Task<qint64> getPendingCount();

    bool isSyncing() const { return _isSyncing; }

private:
    // Writes one pulled record into its local table; unknown table names are ignored.
    void _upsertRecord(const std::string& tableName, const Json& record);
    void _begin();
    void _end();

    std::unique_ptr<SyncRemoteDataSource> _source;
    db::SyncDao& _syncDao;
    ConnectivityService& _connectivity;
    db::AppDatabase& _database;
    bool _isSyncing = false;
};

}  // namespace veltra
