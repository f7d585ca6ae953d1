/*
 * Exercises the replay of queued credit decisions against a fake server: the order of sending, the
 * limit on tries, the handling of a lost connection and the key that goes with each request. Tests
 * put rows into the pending actions table, build the queue with makeQueue(), and then either call
 * start(), which reacts to the connection state, or run a single pass with flushQueue(). Results
 * are read from the requests the server recorded and from the rows left in the table. An accepted
 * decision loses its row, while a failed one keeps it with a status and a count.
 */
#include "services/sync_queue_service.h"

#include "data_sources/remote/credit_remote_data_source.h"
#include "data_sources/remote/sync_remote_data_source.h"
#include "database/daos/pending_action_dao.h"
#include "services/sync_service.h"
#include "desktop/desktop_fixture.h"
#include "support/task_runner.h"
#include "support/wait_until.h"

using namespace veltra;
using namespace veltra::test;

namespace {
const Json demande = {{"id", 7}, {"CodeCompte", "001"}, {"Statut", "approuve"}};

struct SyncQueueFixture : DesktopFixture {
    std::unique_ptr<SyncQueueService> queue;
    // Built on demand, so a test can choose its server, rows and connection state before the queue
    // exists.
    void makeQueue() {
        queue = std::make_unique<SyncQueueService>(*database, std::make_unique<CreditRemoteDataSource>(*api), *connectivity,
                                                   platform);
    }
    // Writes the row directly, which lets a test choose createdAt and also store actions or
    // payloads that cannot be replayed.
    qint64 add(const QString& type, qint64 id, const QString& createdAt, const QString& payload = "{}") {
        auto row = db::PendingActionsCompanion::insert(type, id, createdAt);
        row.payload = payload;
        return database->pendingActionDao().enqueue(row);
    }
    // Empty once the row has been deleted, so callers dereference it only for entries they expect
    // to remain.
    std::optional<db::PendingActionRow> row(qint64 id) {
        return database->selectOne(database->pendingActions(), {.where = database->pendingActions().eq("id", id)});
    }
    // The queue was built on the fixture's database and connectivity, so it has to go before them.
    ~SyncQueueFixture() override { queue.reset(); }
};
}  // namespace

TEST_F(SyncQueueFixture, StartedOnlineReplaysOldestFirstAndDeletesAccepted) {
    server.on("PUT", "/api/v1/demandes-credit/2/refuser").reply(200, demande);
    server.on("PUT", "/api/v1/demandes-credit/1/approuver").reply(200, demande);
    // The newer decision is added first, so sending by insertion order would fail the checks
    // below; createdAt decides.
    add("refuser", 2, "2025-03-14T09:00:00.000", R"({"observations":"non"})");
    add("approve", 1, "2025-03-13T09:00:00.000", R"({"codeCredit":"PME"})");
    connectivity->setOnline();
    makeQueue();
    queue->start();
    ASSERT_TRUE(waitUntil([&] { return database->count(database->pendingActions()) == 0; }));
    EXPECT_EQ(server.requests()[0].path, "/api/v1/demandes-credit/1/approuver");
    // The payload is translated on its way out: codeCredit becomes CodeCredit, and observations
    // becomes ObservationsOp.
    EXPECT_EQ(server.requests()[0].json(), (Json{{"CodeCredit", "PME"}}));
    EXPECT_EQ(server.requests()[1].json(), (Json{{"ObservationsOp", "non"}}));
    EXPECT_EQ(database->count(database->pendingActions()), 0);
}

TEST_F(SyncQueueFixture, StartedOfflineWaitsForTheChangeToOnline) {
    server.on("PUT", "/api/v1/demandes-credit/3/renvoyer").reply(200, demande);
    add("renvoyer", 3, "2025-03-13T09:00:00.000");
    makeQueue();
    queue->start();
    QTest::qWait(50);
    EXPECT_TRUE(server.requests().empty());
    connectivity->setSyncing();  // a change to syncing starts nothing
    QTest::qWait(50);
    EXPECT_TRUE(server.requests().empty());
    connectivity->setOnline();
    ASSERT_TRUE(waitUntil([&] { return database->count(database->pendingActions()) == 0; }));
    // The row has the default payload {}, and the missing observations go out as an empty string.
    EXPECT_EQ(server.requests().at(0).json(), (Json{{"ObservationsOp", ""}}));  // no target step
}

TEST_F(SyncQueueFixture, FailedReplaysAreCountedAndStopAfterThree) {
    server.on("PUT", "/api/v1/demandes-credit/4/refuser").reply(500, Json{{"message", "x"}});
    const qint64 refused = add("refuser", 4, "2025-03-13T09:00:00.000", R"({"observations":"a"})");
    // This action and the approval without a codeCredit fail before a request is made, yet each
    // failure counts as a try.
    const qint64 unknown = add("annuler", 5, "2025-03-13T10:00:00.000");
    const qint64 noCode = add("approve", 6, "2025-03-13T11:00:00.000");
    makeQueue();
    // The first three passes use up the tries, and the fourth finds nothing left to send. Hence
    // three requests, all for entry 4.
    for (int pass = 1; pass <= 4; ++pass) runTask(queue->flushQueue());
    EXPECT_EQ(server.count("/api/v1/demandes-credit/4/refuser"), 3);
    EXPECT_EQ(server.requests().size(), 3u);
    for (qint64 id : {refused, unknown, noCode}) {
        EXPECT_EQ(row(id)->status, "failed");
        EXPECT_EQ(row(id)->retryCount, 3);
    }
    EXPECT_EQ(row(unknown)->errorMessage, "Exception: Action inconnue: annuler");
    // Spent entries stay in the table as failed but are no longer offered for replay.
    EXPECT_TRUE(database->pendingActionDao().getPending().isEmpty());
}

// A refused connection says nothing about the decision itself, so it uses up none of the three
// tries, and both entries wait for a later pass.
TEST_F(SyncQueueFixture, ConnectionFailureIsNotATryAndEndsThePass) {
    useServer(FakeServer::refusingUrl());
    const qint64 first = add("refuser", 8, "2025-03-13T09:00:00.000", R"({"observations":"a"})");
    const qint64 second = add("refuser", 9, "2025-03-13T10:00:00.000", R"({"observations":"b"})");
    makeQueue();
    runTask(queue->flushQueue());
    EXPECT_EQ(row(first)->status, "pending");
    EXPECT_EQ(row(first)->retryCount, 0);
    EXPECT_EQ(row(second)->status, "pending");
    EXPECT_EQ(database->pendingActionDao().getPending().size(), 2);
}

TEST_F(SyncQueueFixture, EnqueueStoresTheDecisionWithoutFlushing) {
    connectivity->setOnline();
    makeQueue();
    runTask(queue->enqueue("approve", 12, Json{{"codeCredit", "PME"}}));
    const auto pending = database->pendingActionDao().getPending();
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0].payload, R"({"codeCredit":"PME"})");
    // The exact time can be expected because the fixture's clock is fixed.
    EXPECT_EQ(pending[0].createdAt, "2025-03-14T09:05:07.250");
    EXPECT_EQ(pending[0].status, "pending");
    // Lets the event loop run, so that a request sent late would show up.
    QTest::qWait(30);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(SyncQueueFixture, AChangeToOnlineDuringAPassNeverSendsAnEntryTwice) {
    using namespace std::chrono_literals;
    // The delay keeps each request open long enough for the state to change during the pass.
    server.on("PUT", "/api/v1/demandes-credit/1/refuser").reply(200, demande).delay(150ms);
    server.on("PUT", "/api/v1/demandes-credit/2/refuser").reply(200, demande).delay(150ms);
    add("refuser", 1, "2025-03-13T09:00:00.000");
    add("refuser", 2, "2025-03-13T10:00:00.000");
    connectivity->setOnline();
    makeQueue();
    queue->start();
    QTest::qWait(50);  // the first entry is on its way
    connectivity->setSyncing();
    connectivity->setOnline();  // as at the end of a synchronisation run
    ASSERT_TRUE(waitUntil([&] { return database->count(database->pendingActions()) == 0; }));
    // Longer than the 150 ms delay, so a second pass would have time to reach the server and be
    // counted.
    QTest::qWait(200);
    EXPECT_EQ(server.count("/api/v1/demandes-credit/1/refuser"), 1);
    EXPECT_EQ(server.count("/api/v1/demandes-credit/2/refuser"), 1);
}

// A decision keeps the key it was queued with: a failed replay, a run ended during the replay
// (left "processing") and the next start all send it under that key, and it stays counted.
TEST_F(SyncQueueFixture, ReplayKeepsItsKeyAcrossTriesAndRestarts) {
    // The replies are used in order: the first replay fails with 500 and the second is accepted.
    server.on("PUT", "/api/v1/demandes-credit/8/refuser").reply(500, Json{{"message", "x"}}).reply(200, demande);
    makeQueue();
    runTask(queue->enqueue("refuser", 8, Json{{"observations", "non"}}));
    const auto queued = database->pendingActionDao().getPending();
    ASSERT_EQ(queued.size(), 1);
    const qint64 id = queued[0].id;
    const QString key = queued[0].operationKey.value_or(QString());
    ASSERT_FALSE(key.isEmpty());
    runTask(queue->flushQueue());
    EXPECT_EQ(row(id)->status, "failed");

    database->pendingActionDao().markProcessing(id);  // the run ends during the next replay
    // The queue refers to the old database and is dropped before that is replaced. The new
    // database object is built before the old one is destroyed.
    queue.reset();
    database = std::make_unique<db::AppDatabase>(platform);
    SyncService sync(std::make_unique<SyncRemoteDataSource>(*api), database->syncDao(), *connectivity, *database);
    // Nothing was put into the sync queue here, so the 1 is the decision itself.
    EXPECT_EQ(runTask(sync.getPendingCount()), 1);
    EXPECT_EQ(row(id)->status, "pending");
    // Only the 500 counted as a try; the interrupted replay did not.
    EXPECT_EQ(row(id)->retryCount, 1);
    EXPECT_EQ(row(id)->operationKey, key);

    makeQueue();
    runTask(queue->flushQueue());
    EXPECT_EQ(database->count(database->pendingActions()), 0);
    ASSERT_EQ(server.requests().size(), 2u);
    // Both requests, one from before the restart and one from after it, have to carry the stored
    // key.
    for (const auto& request : server.requests()) EXPECT_EQ(request.header("Idempotency-Key"), key.toLatin1());
}
