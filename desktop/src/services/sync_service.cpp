#include "services/sync_service.h"

#include "data_sources/remote/sync_remote_data_source.h"
#include "database/app_database.h"
#include "database/daos/sync_dao.h"
#include "database/daos/client_dao.h"
#include "database/daos/pending_action_dao.h"
#include "database/daos/compte_dao.h"
#include "database/daos/transaction_dao.h"
#include "database/daos/virement_dao.h"
#include "database/tables/client_tables.h"
#include "database/tables/compte_tables.h"
#include "database/tables/guichet_tables.h"
#include "database/tables/virement_tables.h"
#include "database/sqlite/transaction.h"
#include "services/connectivity_service.h"
#include "services/sync_pull_reader.h"
#include "network/operation_key.h"

#include <QStringList>
#include <QUuid>
#include "utils/background.h"

#include <sqlite3.h>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace veltra {
namespace {

// The pull's commit writes most of its pages: it runs on a thread of its own while the event loop
// turns, when SQLite serialises the connection's use (a statement of this thread meanwhile waits
// for the commit's end). Otherwise here.
QCoro::Task<> commitAside(db::Transaction& transaction, db::Connection& connection) {
    if (!sqlite3_db_mutex(connection.handle())) {
        transaction.commit();
        co_return;
    }
    std::function<bool()> work = [&transaction] {
        transaction.commit();
        return true;
    };
    auto committing = runInBackground<bool>(work);
    co_await committing;
}

}  // namespace

SyncService::SyncService(std::unique_ptr<SyncRemoteDataSource> source, db::SyncDao& syncDao, ConnectivityService& connectivity,
                         db::AppDatabase& database)
    : _source(std::move(source)), _syncDao(syncDao), _connectivity(connectivity), _database(database) {}

SyncService::~SyncService() = default;

void SyncService::_begin() {
    _isSyncing = true;
    _connectivity.setSyncing();
}

void SyncService::_end() {
    _isSyncing = false;
    _connectivity.setOnline();
}

namespace {

// The key of a batch: derived from its entries' own keys, so the same batch always goes out under
// the same key.
QString batchKey(const QList<db::SyncQueueData>& entries) {
    static const QUuid space(QStringLiteral("6f1d2c9e-3b7a-4e55-9c0f-2a8d4b61e7c3"));
    QStringList keys;
    for (const auto& entry : entries) keys << entry.operationKey.value_or(QString::number(entry.id));
    return derivedOperationKey(space, keys.join(u','));
}

SyncPushRequest pushRequest(const QList<db::SyncQueueData>& entries) {
    SyncPushRequest request;
    for (const auto& entry : entries) {
        Json data = Json::parse(entry.recordData.toStdString(), nullptr, false);
        if (data.is_discarded() || !data.is_object()) throwTypeError("record_data", "object");
        request.operations.push_back(SyncOperation{entry.tableName_, entry.operation, std::move(data), entry.createdAt});
    }
    return request;
}

}  // namespace

// A batch is marked "sending" before it goes out. When the program ends before the answer is
// settled, the next push sends that same batch first, alone and so under the same key, so that a
// server that applied it answers from its record instead of applying it again; entries queued
// since then follow in a batch of their own.
QCoro::Task<SyncPushResult> SyncService::pushPendingOperations() {
    SyncPushResult result;
    if (_isSyncing)
        result.skipped = SyncSkip::busy;
    else if (!_connectivity.isOnline())
        result.skipped = SyncSkip::offline;
    if (result.skipped != SyncSkip::none) co_return result;
    const auto interrupted = _syncDao.getSendingOperations();
    const auto pending = _syncDao.getPendingOperations();
    if (interrupted.empty() && pending.empty()) co_return result;
    _begin();
    std::exception_ptr error;
    try {
        // Both read before anything is sent: an unreadable entry fails the push with nothing sent.
        SyncPushRequest resend = pushRequest(interrupted);
        SyncPushRequest fresh = pushRequest(pending);
        if (!interrupted.empty()) co_await _pushBatch(interrupted, std::move(resend), batchKey(interrupted), result);
        if (!pending.empty()) {
            {
                db::Transaction transaction(_database.connection());
                for (const auto& entry : pending) _syncDao.markSending(entry.id);
                transaction.commit();
            }
            co_await _pushBatch(pending, std::move(fresh), batchKey(pending), result);
        }
    } catch (...) {
        error = std::current_exception();
    }
    _end();
    if (error) std::rethrow_exception(error);
    co_return result;
}

QCoro::Task<> SyncService::_pushBatch(QList<db::SyncQueueData> entries, SyncPushRequest request, QString key,
                                      SyncPushResult& result) {
    const SyncPushResponse response = co_await _source->push(std::move(request), key);
    const size_t n = std::min(size_t(response.results.size()), size_t(entries.size()));
    result.sent += int(entries.size());
    result.unanswered += int(entries.size() - n);
    // Settled in one transaction: an interruption leaves the batch "sending", to be sent again.
    db::Transaction transaction(_database.connection());
    for (size_t i = 0; i < size_t(entries.size()); ++i) {
        const qint64 id = entries[qsizetype(i)].id;
        if (i >= n) {
            _syncDao.markPending(id);  // no result: goes out again with the next push
            continue;
        }
        const SyncResult& answer = response.results[qsizetype(i)];
        if (answer.status == QLatin1String("synced")) {
            _syncDao.markSynced(id);
        } else {
            _syncDao.markFailed(id);
            ++result.refused;
            if (answer.error && !answer.error->isEmpty()) result.errors << *answer.error;
        }
    }
    _syncDao.setLastSyncTime(response.server_time);
    _syncDao.clearSynced();
    transaction.commit();
}
namespace {

// What the reading thread hands to the writing one: rows in batches, at most a few ahead.
struct PullPipe {
    std::mutex mutex;
    std::condition_variable room;
    std::deque<PullBatch> batches;
    std::optional<SyncPullReader::Checked> checked;
    std::exception_ptr error;
    bool done = false;
    bool cancelled = false;
};

struct PullCancelled {};

constexpr qint64 pullBatchRows = 1000;
constexpr size_t pullBatchesAhead = 4;
// The longest run of writes between two returns to the event loop.
constexpr auto pullWriteSlice = std::chrono::milliseconds(12);

}  // namespace

QCoro::Task<SyncSkip> SyncService::pullServerUpdates() {
    if (_isSyncing) co_return SyncSkip::busy;
    if (!_connectivity.isOnline()) co_return SyncSkip::offline;
    _begin();
    std::exception_ptr error;
    try {
        const std::optional<QString> since = _syncDao.getMetadata(pullCursorKey);
        QByteArray bytes = co_await _source->pullBytes(since);
        auto reading = _readAndWrite(std::move(bytes));
        co_await reading;
    } catch (...) {
        error = std::current_exception();
    }
    _end();
    if (error) std::rethrow_exception(error);
    co_return SyncSkip::none;
}

QCoro::Task<> SyncService::_readAndWrite(QByteArray bytes) {
    // The answer is read and its records mapped on a thread of their own, walked record by record
    // rather than decoded whole; the rows are written here, in slices between which the event
    // loop runs. Checked first: an unreadable answer writes nothing.
    auto pipe = std::make_shared<PullPipe>();
    struct Cancel {
        PullPipe& pipe;
        ~Cancel() {
            {
                const std::lock_guard lock(pipe.mutex);
                pipe.cancelled = true;
            }
            pipe.room.notify_all();
        }
    };
    // The reader thread holds the only copy of the bytes, let go once they are parsed.
    auto answer = std::make_shared<QByteArray>(std::move(bytes));
    JoiningThread reader([pipe, answer] {
        try {
            SyncPullReader r(std::move(*answer));
            const SyncPullReader::Checked checked = r.check();
            {
                const std::lock_guard lock(pipe->mutex);
                pipe->checked = checked;
            }
            r.readRows(pullBatchRows, [&pipe](PullBatch&& batch) {
                std::unique_lock lock(pipe->mutex);
                pipe->room.wait(lock, [&] { return pipe->cancelled || pipe->batches.size() < pullBatchesAhead; });
                if (pipe->cancelled) throw PullCancelled{};
                pipe->batches.push_back(std::move(batch));
            });
        } catch (const PullCancelled&) {
        } catch (...) {
            const std::lock_guard lock(pipe->mutex);
            pipe->error = std::current_exception();
        }
        const std::lock_guard lock(pipe->mutex);
        pipe->done = true;
    });
    const Cancel cancel{*pipe};  // before the reader's join: wakes it when this ends early

    // One transaction for speed, opened at the first row; committed on a failure too, so the
    // records before the failing one stay written.
    std::optional<db::Transaction> transaction;
    auto commitAndThrow = [&](std::exception_ptr e) {
        if (transaction) {
            try {
                transaction->commit();
            } catch (...) {
            }
        }
        std::rethrow_exception(e);
    };
    qint64 written = 0;
    for (;;) {
        const auto sliceStart = std::chrono::steady_clock::now();
        bool more = true;  // rows may be waiting: come back at once
        for (;;) {
            PullBatch batch;
            bool have = false, done = false;
            std::exception_ptr failure;
            qint64 total = 0;
            {
                const std::lock_guard lock(pipe->mutex);
                if (!pipe->batches.empty()) {
                    batch = std::move(pipe->batches.front());
                    pipe->batches.pop_front();
                    have = true;
                } else {
                    done = pipe->done;
                    failure = pipe->error;
                }
                if (pipe->checked) total = pipe->checked->records;
            }
            if (have) {
                pipe->room.notify_one();
                try {
                    if (!transaction) transaction.emplace(_database.connection());
                    _writeBatch(batch);
                } catch (...) {
                    commitAndThrow(std::current_exception());
                }
                written += batch.size();
                if (_pullProgress) _pullProgress(written, total);
                if (std::chrono::steady_clock::now() - sliceStart >= pullWriteSlice) break;
                continue;
            }
            if (done) {
                if (failure) commitAndThrow(failure);
                // The cursor goes in the same commit as the rows that it covers.
                try {
                    _syncDao.setMetadata(pullCursorKey, pipe->checked->serverTime);
                    _syncDao.setLastSyncTime(pipe->checked->serverTime);
                } catch (...) {
                    commitAndThrow(std::current_exception());
                }
                if (transaction) {
                    auto committing = commitAside(*transaction, _database.connection());
                    co_await committing;
                }
                co_return;
            }
            more = false;
            break;
        }
        co_await yieldToEventLoop(std::chrono::milliseconds(more ? 0 : 2));
    }
}

QCoro::Task<SyncFullResult> SyncService::fullSync() {
    SyncFullResult result;
    result.push = co_await pushPendingOperations();
    result.pullSkipped = co_await pullServerUpdates();
    co_return result;
}

QCoro::Task<qint64> SyncService::getPendingCount() {
    co_return _syncDao.countPending() + _database.pendingActionDao().countWaiting();
}

void SyncService::_writeBatch(const PullBatch& batch) {
    for (const auto& row : batch.clients) _database.clientDao().insertClient(row);
    for (const auto& row : batch.comptes) _database.compteDao().insertCompte(row);
    for (const auto& row : batch.brouillards) _database.transactionDao().insertBrouillard(row);
    for (const auto& row : batch.virements) _database.virementDao().insertVirement(row);
}

}  // namespace veltra
