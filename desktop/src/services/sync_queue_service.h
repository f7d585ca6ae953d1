#pragma once
// Replays the credit decisions taken offline: oldest first, one at a time, at most three tries.
#include "models/json.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <memory>

namespace veltra {

namespace db {
class AppDatabase;
}
class ConnectivityService;
class CreditRemoteDataSource;
class PlatformServices;

class SyncQueueService : public QObject {
    Q_OBJECT
public:
    SyncQueueService(db::AppDatabase& database, std::unique_ptr<CreditRemoteDataSource> creditSource,
                     ConnectivityService& connectivity, const PlatformServices& platform);
    ~SyncQueueService() override;

    // Follows the connectivity changes (a change to online starts a flush) and, when the state is
    // online or syncing, flushes at once. Returns without waiting.
    void start();
    // Stops following the changes; a flush under way goes on.
    void stop();
    bool isStarted() const { return bool(_subscription); }

    // Stores one decision as a pending action under a fresh operation key, which every replay
    // sends; starts no flush.
    QCoro::Task<> enqueue(QString actionType, qint64 demandeId, Json payload);

    // The replay pass; while one runs, another request waits for it and then runs once more.
    QCoro::Task<> flushQueue();

private:
    void _startFlush();
    QCoro::Task<> _flushQueue();
    // True when the entry was settled (replayed or marked failed); false when the pass must end.
    QCoro::Task<bool> _processRow(qint64 id, QString actionType, qint64 demandeId, QString payload, QString key);
    QCoro::Task<> _dispatch(const QString& actionType, qint64 demandeId, const Json& payload, const QString& key);

    db::AppDatabase& _database;
    std::unique_ptr<CreditRemoteDataSource> _creditSource;
    ConnectivityService& _connectivity;
    const PlatformServices& _platform;
    QMetaObject::Connection _subscription;
    bool _flushing = false;
    bool _flushAgain = false;
};

}  // namespace veltra
