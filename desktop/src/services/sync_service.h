#pragma once
// Push of the offline queue, pull of the server's changes, and the pending count.
#include "database/tables/sync_tables.h"
#include "models/json.h"
#include "models/sync/sync_push_request.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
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
struct PullBatch;

// Why a pass did nothing.
enum class SyncSkip { none, offline, busy };

// What a push did: the entries sent, those the server refused (with its error texts) and those it
// gave no result for (they stay pending).
struct SyncPushResult {
    SyncSkip skipped = SyncSkip::none;
    int sent = 0;
    int refused = 0;
    int unanswered = 0;
    QStringList errors;

    bool allSynced() const { return refused == 0 && unanswered == 0; }
};

struct SyncFullResult {
    SyncPushResult push;
    SyncSkip pullSkipped = SyncSkip::none;
};

class SyncService {
public:
    // The time shown to the user: set by every successful push and pull.
    static inline const QString lastSyncTimeKey = QStringLiteral("last_sync_time");
    // Where the next pull starts: set only by a pull, so that a push never skips changes.
    static inline const QString pullCursorKey = QStringLiteral("last_pull_time");

    SyncService(std::unique_ptr<SyncRemoteDataSource> source, db::SyncDao& syncDao, ConnectivityService& connectivity,
                db::AppDatabase& database);
    ~SyncService();

    QCoro::Task<SyncPushResult> pushPendingOperations();
    // SyncSkip::none when the pull ran.
    QCoro::Task<SyncSkip> pullServerUpdates();
    QCoro::Task<SyncFullResult> fullSync();
    // The queue entries still to reach the server and the credit decisions still to be replayed.
    QCoro::Task<qint64> getPendingCount();

    bool isSyncing() const { return _isSyncing; }

    // Called on this thread as a pull writes its rows: the rows written, the records of the answer.
    void setPullProgress(std::function<void(qint64 written, qint64 total)> progress) { _pullProgress = std::move(progress); }

private:
    // Sends one batch under `key` and settles its entries from the answer.
    QCoro::Task<> _pushBatch(QList<db::SyncQueueData> entries, SyncPushRequest request, QString key, SyncPushResult& result);
    // Reads the answer and writes its rows, then the pull cursor with them.
    QCoro::Task<> _readAndWrite(QByteArray bytes);
    void _writeBatch(const PullBatch& batch);
    void _begin();
    void _end();

    std::unique_ptr<SyncRemoteDataSource> _source;
    db::SyncDao& _syncDao;
    ConnectivityService& _connectivity;
    db::AppDatabase& _database;
    bool _isSyncing = false;
    std::function<void(qint64, qint64)> _pullProgress;
};

}  // namespace veltra
