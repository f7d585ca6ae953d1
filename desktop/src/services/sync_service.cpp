#include "services/sync_service.h"

#include "data_sources/remote/sync_remote_data_source.h"
#include "database/app_database.h"
#include "database/daos/sync_dao.h"
#include "database/daos/client_dao.h"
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
#include "utils/background.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace veltra {

SyncService::SyncService(std::unique_ptr<SyncRemoteDataSource> source, db::SyncDao& syncDao,
                         ConnectivityService& connectivity, db::AppDatabase& database)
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

QCoro::Task<SyncPushResult> SyncService::pushPendingOperations() {
    SyncPushResult result;
    if (_isSyncing) result.skipped = SyncSkip::busy;
    else if (!_connectivity.isOnline()) result.skipped = SyncSkip::offline;
    if (result.skipped != SyncSkip::none) co_return result;
    const auto pending = _syncDao.getPendingOperations();
    if (pending.empty()) co_return result;
    _begin();
    std::exception_ptr error;
    try {
        SyncPushRequest request;
        for (const auto& entry : pending) {
            Json data = Json::parse(entry.recordData.toStdString(), nullptr, false);
            if (data.is_discarded() || !data.is_object()) throwTypeError("record_data", "object");
            request.operations.push_back(SyncOperation{entry.tableName_, entry.operation, std::move(data), entry.createdAt});
        }
        const SyncPushResponse response = co_await _source->push(std::move(request));
        const size_t n = std::min(size_t(response.results.size()), size_t(pending.size()));
        result.sent = int(pending.size());
        result.unanswered = int(pending.size() - n);
        for (size_t i = 0; i < n; ++i) {
            const SyncResult& answer = response.results[qsizetype(i)];
            if (answer.status == QLatin1String("synced")) {
                _syncDao.markSynced(pending[i].id);
            } else {
                _syncDao.markFailed(pending[i].id);
                ++result.refused;
                if (answer.error && !answer.error->isEmpty()) result.errors << *answer.error;
            }
        }
        _syncDao.setLastSyncTime(response.server_time);
        _syncDao.clearSynced();
    } catch (...) {
        error = std::current_exception();
    }
    _end();
    if (error) std::rethrow_exception(error);
    co_return result;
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
        const QByteArray bytes = co_await _source->pullBytes(since);
        const QString serverTime = co_await _readAndWrite(bytes);
        _syncDao.setMetadata(pullCursorKey, serverTime);
        _syncDao.setLastSyncTime(serverTime);
    } catch (...) {
        error = std::current_exception();
    }
    _end();
    if (error) std::rethrow_exception(error);
    co_return SyncSkip::none;
}

QCoro::Task<QString> SyncService::_readAndWrite(QByteArray bytes) {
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
    JoiningThread reader([pipe, bytes] {
        try {
            SyncPullReader r(bytes);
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
                if (transaction) transaction->commit();
                co_return pipe->checked->serverTime;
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

QCoro::Task<qint64> SyncService::getPendingCount() { co_return _syncDao.countPending(); }

void SyncService::_writeBatch(const PullBatch& batch) {
    for (const auto& row : batch.clients) _database.clientDao().insertClient(row);
    for (const auto& row : batch.comptes) _database.compteDao().insertCompte(row);
    for (const auto& row : batch.brouillards) _database.transactionDao().insertBrouillard(row);
    for (const auto& row : batch.virements) _database.virementDao().insertVirement(row);
}

}  // namespace veltra
