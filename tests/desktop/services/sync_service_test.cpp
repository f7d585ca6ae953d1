/*
 * Drives SyncService against a fake server and a real database, and checks what each push or pull
 * sends, stores and leaves behind. A push takes queued entries, and the answer settles them by
 * their position in the results. A pull checks the whole body, then writes its rows in batches,
 * and moves its cursor only when all of them were read. Both share one running guard and the
 * connectivity state, which have to be restored after a failure too. The tests watch this through
 * recorded requests, table contents and the list of state changes.
 */
#include "services/sync_service.h"

#include "data_sources/remote/sync_remote_data_source.h"
#include "database/daos/client_dao.h"
#include "database/daos/compte_dao.h"
#include "database/daos/sync_dao.h"
#include "database/daos/virement_dao.h"
#include "database/sqlite/connection.h"
#include "desktop/desktop_fixture.h"
#include "support/raw_peer.h"
#include "support/task_runner.h"

#include <QTimer>

using namespace veltra;
using namespace veltra::test;
using namespace std::chrono_literals;

namespace {
// One result per status, in the order of the operations sent. The summary stays at zero whatever
// the statuses are, so the tests that use this answer show that entries are settled from the
// results.
Json pushAnswer(std::vector<std::string> statuses, const char* serverTime) {
    Json results = Json::array();
    for (const auto& s : statuses)
        results.push_back({{"local_id", nullptr}, {"status", s}, {"server_id", nullptr}, {"error", nullptr}});
    return {{"results", results},
            {"summary", {{"total", 0}, {"synced", 0}, {"failed", 0}, {"conflicts", 0}}},
            {"server_time", serverTime}};
}
Json pullAnswer(Json data, const char* serverTime) { return {{"data", data}, {"server_time", serverTime}}; }

struct SyncFixture : DesktopFixture {
    std::unique_ptr<SyncService> sync;
    // Holds the states in the order they were announced. Tests clear it after setOnline(), so that
    // only the changes made by the pass remain.
    std::vector<ConnectivityState> changes;
    SyncFixture() {
        sync = std::make_unique<SyncService>(std::make_unique<SyncRemoteDataSource>(*api), database->syncDao(), *connectivity,
                                             *database);
        QObject::connect(connectivity.get(), &ConnectivityService::stateChanged, connectivity.get(),
                         [this](ConnectivityState s) { changes.push_back(s); });
    }
    db::SyncDao& dao() { return database->syncDao(); }
};
}  // namespace

TEST_F(SyncFixture, OfflineOrEmptyQueueSendsNothing) {
    dao().enqueue("t_client", "create", R"({"Nom":"A"})");
    runTask(sync->pushPendingOperations());
    runTask(sync->pullServerUpdates());
    runTask(sync->fullSync());
    EXPECT_TRUE(server.requests().empty());

    // A failed entry stays in the table but is not pending, so the push below has nothing to send
    // even though it is online.
    dao().markFailed(dao().getPendingOperations().at(0).id);
    connectivity->setOnline();
    changes.clear();
    server.on("GET", "/api/v1/sync/pull").reply(200, pullAnswer(Json::object(), "T1"));
    runTask(sync->pushPendingOperations());
    EXPECT_TRUE(server.requests().empty());
    // With nothing to send, the state does not even pass through syncing, and no sync time is
    // stored.
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(dao().getLastSyncTime());
    runTask(sync->fullSync());  // still pulls
    EXPECT_EQ(server.count("/api/v1/sync/pull"), 1);
    EXPECT_EQ(dao().getLastSyncTime(), "T1");
}

TEST_F(SyncFixture, PushSettlesEntriesByPosition) {
    dao().enqueue("t_client", "create", R"({"Nom":"A"})");
    dao().enqueue("t_compte", "create", R"({"CodeProduit":"P"})");
    dao().enqueue("t_virement", "create", R"({"Montant":5})");
    server.on("POST", "/api/v1/sync/push")
        .reply(200, pushAnswer({"synced", "Synced"}, "T1"))
        .reply(200, pushAnswer({"synced"}, "T2"));
    connectivity->setOnline();
    changes.clear();
    runTask(sync->pushPendingOperations());
    const Json sent = server.requests().at(0).json();
    ASSERT_EQ(sent["operations"].size(), 3u);
    EXPECT_EQ(sent["operations"][0]["table"], "t_client");
    // The queue holds the record as JSON text, but it is sent as an object.
    EXPECT_EQ(sent["operations"][0]["record_data"], (Json{{"Nom", "A"}}));
    EXPECT_EQ(sent["operations"][0]["created_at"], "2025-03-14T09:05:07.250");
    EXPECT_EQ(changes, (std::vector{ConnectivityState::syncing, ConnectivityState::online}));
    EXPECT_EQ(dao().getLastSyncTime(), "T1");
    EXPECT_EQ(database->count(database->syncQueue()), 2);  // the synced one deleted, the failed one kept
    // Only the unanswered t_virement counts; the failed t_compte does not.
    EXPECT_EQ(dao().countPending(), 1);

    runTask(sync->pushPendingOperations());
    const Json second = server.requests().at(1).json();
    // The failed entry is not sent again, so this batch holds one operation.
    ASSERT_EQ(second["operations"].size(), 1u);
    EXPECT_EQ(second["operations"][0]["table"], "t_virement");
    EXPECT_EQ(dao().countPending(), 0);
    EXPECT_FALSE(sync->isSyncing());
}

TEST_F(SyncFixture, FailedPushResetsTheGuardAndKeepsEntries) {
    dao().enqueue("t_client", "delete", R"({"CodeClient":3})");
    // This one reply answers both pushes below.
    server.on("POST", "/api/v1/sync/push").reply(500, Json::object());
    connectivity->setOnline();
    EXPECT_THROW(runTask(sync->pushPendingOperations()), HttpFailure);
    EXPECT_FALSE(sync->isSyncing());
    EXPECT_EQ(connectivity->state(), ConnectivityState::online);
    // Reaching the server a second time shows that the guard was released; a guard still set would
    // have returned without throwing.
    EXPECT_THROW(runTask(sync->pushPendingOperations()), HttpFailure);
    EXPECT_EQ(server.count("/api/v1/sync/push"), 2);
    // A failed request, unlike a failed status in the results, leaves the entry pending.
    EXPECT_EQ(dao().countPending(), 1);
}

// The connection closed after the body: the batch may have been applied. It stays marked and goes
// again alone under the same key; what was queued since goes in a batch of its own.
TEST_F(SyncFixture, InterruptedPushGoesAgainAloneUnderItsKey) {
    RawPeer peer;
    useServer(peer.baseUrl());
    // The fixture's own service was built before useServer(), so a new one is made on the current
    // api.
    sync = std::make_unique<SyncService>(std::make_unique<SyncRemoteDataSource>(*api), dao(), *connectivity, *database);
    dao().enqueue("t_client", "create", R"({"Nom":"A"})");
    dao().enqueue("t_client", "create", R"({"Nom":"B"})");
    // One step per expected request: the first is cut off, the second answers the two re-sent
    // entries, and the third answers the entry queued afterwards.
    peer.then(RawPeer::Action::close)
        .then(RawPeer::Action::answer,
              RawPeer::okAnswer(QByteArray::fromStdString(pushAnswer({"synced", "synced"}, "T1").dump())))
        .then(RawPeer::Action::answer, RawPeer::okAnswer(QByteArray::fromStdString(pushAnswer({"synced"}, "T2").dump())));
    connectivity->setOnline();
    EXPECT_THROW(runTask(sync->pushPendingOperations()), HttpFailure);
    // The outcome on the server is unknown, so both entries stay marked as sending while still
    // counting as pending.
    EXPECT_EQ(dao().getSendingOperations().size(), 2);
    EXPECT_EQ(dao().countPending(), 2);
    dao().enqueue("t_client", "create", R"({"Nom":"C"})");

    // One call sends two requests, the marked batch and then the new entry, which gives 2 + 1 = 3
    // sent.
    const SyncPushResult result = runTask(sync->pushPendingOperations());
    const auto& sent = peer.requests();
    ASSERT_EQ(sent.size(), 3u);  // the interrupted batch went out once before its re-send
    const QByteArray key = sent[0].header("Idempotency-Key");
    EXPECT_FALSE(key.isEmpty());
    EXPECT_EQ(sent[1].header("Idempotency-Key"), key);
    // The repeated key has to go with the same operations, so C must not join this batch.
    EXPECT_EQ(sent[1].json(), sent[0].json());
    EXPECT_EQ(sent[2].json()["operations"].size(), 1u);
    EXPECT_EQ(sent[2].json()["operations"][0]["record_data"], (Json{{"Nom", "C"}}));
    EXPECT_NE(sent[2].header("Idempotency-Key"), key);
    EXPECT_FALSE(sent[2].header("Idempotency-Key").isEmpty());
    EXPECT_EQ(result.sent, 3);
    EXPECT_EQ(dao().countPending(), 0);
    EXPECT_EQ(database->count(database->syncQueue()), 0);
}

TEST_F(SyncFixture, RunningGuardReturnsAtOnce) {
    dao().enqueue("t_client", "create", R"({"Nom":"A"})");
    server.on("POST", "/api/v1/sync/push").reply(200, pushAnswer({"synced"}, "T1")).delay(200ms);
    connectivity->setOnline();
    // A QCoro task runs at once up to its first suspension, so the guard is already set before
    // anything waits on it.
    auto push = sync->pushPendingOperations();
    EXPECT_TRUE(sync->isSyncing());
    runTask(sync->pullServerUpdates());
    runTask(sync->pushPendingOperations());
    runTask(std::move(push));
    // Neither the pull nor the second push sent anything while the first push was waiting.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(SyncFixture, PullWritesTheFourTablesAndIgnoresUnknownOnes) {
    // The stored row has a compteSoumis that the pulled record does not mention, which shows what
    // happens to such a column.
    database->virementDao().insertVirement([] {
        db::VirementsCompanion c;
        c.codeVirement = qint64(9);
        c.compteSoumis = std::optional<QString>("C-1");
        return c;
    }());
    // Besides the four tables, this has an unknown table and a string in place of a record. Both
    // are passed over without failing the pull.
    const Json data = {
        {"t_client", {{{"CodeClient", 12}}, "skipped"}},
        {"t_autre", {{{"x", 1}}}},
        {"t_compte", {{{"CodeCompte", "001"}, {"RetraitMax", 50000}}}},
        {"t_brouillard", {{{"CodeBrouillard", 5}, {"Debit", 10.5}, {"DateSaisie", "2025-03-14"}}}},
        {"t_virement", {{{"CodeVirement", 9}, {"Montant", 100}, {"Statut", "valide"}}}},
    };
    server.on("GET", "/api/v1/sync/pull").reply(200, pullAnswer(data, "T9"));
    connectivity->setOnline();
    runTask(sync->pullServerUpdates());
    const auto client = database->clientDao().getClientById(12);
    ASSERT_TRUE(client);
    // A missing Nom is stored as an empty string, while a missing optional column such as prenoms
    // is stored as no value.
    EXPECT_EQ(client->nom, "");
    EXPECT_FALSE(client->prenoms);
    EXPECT_EQ(client->syncStatus, "synced");
    // An integer is accepted for a real column; the reverse is refused, as the next test shows.
    EXPECT_EQ(database->compteDao().getCompteByCode("001")->retraitMax, 50000.0);
    EXPECT_EQ(database->count(database->brouillards()), 1);
    const auto virements = database->virementDao().getAllVirements(0);
    ASSERT_EQ(virements.size(), 1);
    // The earlier C-1 is gone: a pulled record replaces the stored row and is not merged into it.
    EXPECT_FALSE(virements[0].compteSoumis);
    EXPECT_EQ(virements[0].montant, 100.0);
    EXPECT_EQ(dao().getLastSyncTime(), "T9");
}

TEST_F(SyncFixture, PullRefusesNumbersWrittenAsText) {
    // Covers text for an integer, 12.0 for an integer, text for a real number and a boolean for
    // text. Even a whole value such as 12.0 is refused when it is written as a real number.
    const std::pair<const char*, Json> cases[] = {
        {"t_client", {{"CodeClient", "12"}}},
        {"t_client", {{"CodeClient", 12.0}}},
        {"t_compte", {{"CodeCompte", "001"}, {"RetraitMax", "50000"}}},
        {"t_virement", {{"CodeVirement", 1}, {"Statut", true}}},
    };
    connectivity->setOnline();
    for (const auto& [table, record] : cases) {
        server.on("GET", "/api/v1/sync/pull").reply(200, pullAnswer({{table, Json::array({record})}}, "T1"));
        EXPECT_THROW(runTask(sync->pullServerUpdates()), JsonReadError) << record.dump();
        // The time stays unset although the answer carried one, because a record in it could not
        // be read.
        EXPECT_FALSE(dao().getLastSyncTime());
        EXPECT_FALSE(sync->isSyncing());
    }
}

// The last sync time goes P1, Q1, P1, Q2 over the two runs, as push and pull both write it. The
// second pull still asks from Q1, so it relies on a cursor of its own. Asking from the push time
// could miss changes made on the server between the two.
TEST_F(SyncFixture, PullAsksFromItsOwnCursorNotFromThePushTime) {
    dao().enqueue("t_client", "create", R"({"Nom":"A"})");
    server.on("POST", "/api/v1/sync/push").reply(200, pushAnswer({"synced"}, "P1"));
    server.on("GET", "/api/v1/sync/pull")
        .reply(200, pullAnswer(Json::object(), "Q1"))
        .reply(200, pullAnswer(Json::object(), "Q2"));
    connectivity->setOnline();
    runTask(sync->fullSync());
    EXPECT_EQ(server.lastRequest("/api/v1/sync/pull")->rawQuery, "");  // never pulled: everything
    dao().enqueue("t_client", "create", R"({"Nom":"B"})");
    runTask(sync->fullSync());
    EXPECT_EQ(server.lastRequest("/api/v1/sync/pull")->rawQuery, "last_sync=Q1");
    EXPECT_EQ(dao().getLastSyncTime(), "Q2");
}

// Several bodies put the fault after a readable client. The client count stays at zero, so the
// whole structure is checked before the first row is written.
TEST_F(SyncFixture, UnreadablePullAnswersWriteNothing) {
    const std::pair<int, QByteArray> answers[] = {
        {200, R"({"data": {"t_client": [{"CodeClient": 1}]}})"},                                      // no server_time
        {200, R"({"data": {"t_client": [{"CodeClient": 1}], "t_compte": {}}, "server_time": "T"})"},  // not a list
        {200, R"({"data": [], "server_time": "T"})"},
        {200, R"({"data": {"t_client": [{"CodeClient": 1}]}, "server_time": 5})"},
        {200, R"({"data": {"t_client": [{"CodeClient": 1}]}, "server_time": "T")"},  // cut short
        {200, R"(["data"])"},
    };
    connectivity->setOnline();
    for (const auto& [status, body] : answers) {
        // Sent as raw text, since a cut-off body cannot be built from a Json value.
        server.on("GET", "/api/v1/sync/pull").replyText(status, body, "application/json");
        EXPECT_THROW(runTask(sync->pullServerUpdates()), JsonReadError) << body.toStdString();
        EXPECT_EQ(database->count(database->clients()), 0) << body.toStdString();
        EXPECT_FALSE(dao().getLastSyncTime());
    }
}

TEST_F(SyncFixture, PullKeepsTheRecordsBeforeAFailingOne) {
    // The structure is sound here and only one value is unreadable, so the fault appears while
    // rows are being written. Clients 1 and 2 are stored, the array {1, 2} is skipped, "3" stops
    // the pull, and client 4 is not reached.
    const Json data = {{"t_client",
                        {{{"CodeClient", 1}, {"Nom", "A"}, {"Extra", {{"nested", {1, 2}}}}},
                         {1, 2},
                         {{"CodeClient", 2}, {"Nom", "B"}},
                         {{"CodeClient", "3"}},
                         {{"CodeClient", 4}}}}};
    server.on("GET", "/api/v1/sync/pull").reply(200, pullAnswer(data, "T1"));
    connectivity->setOnline();
    EXPECT_THROW(runTask(sync->pullServerUpdates()), JsonReadError);
    EXPECT_TRUE(database->clientDao().getClientById(1));
    EXPECT_EQ(database->clientDao().getClientById(2)->nom, "B");
    EXPECT_FALSE(database->clientDao().getClientById(4));
    EXPECT_FALSE(dao().getLastSyncTime());
    // With the cursor unset, the next pull asks for everything again and so gets the rows that
    // were not reached.
    EXPECT_FALSE(dao().getMetadata(SyncService::pullCursorKey));
    EXPECT_EQ(connectivity->state(), ConnectivityState::online);
}

TEST_F(SyncFixture, PullWritesInSlicesWithProgressAndRefusesASecondPull) {
    // Enough rows for the write to need more than one batch, which the progress check below
    // depends on.
    constexpr int n = 5000;
    Json clients = Json::array();
    for (int i = 1; i <= n; ++i) clients.push_back({{"CodeClient", i}, {"Nom", "Nom " + std::to_string(i)}});
    server.on("GET", "/api/v1/sync/pull").reply(200, pullAnswer({{"t_client", clients}, {"t_autre", {{{"x", 1}}}}}, "T1"));
    connectivity->setOnline();

    std::vector<std::pair<qint64, qint64>> progress;
    int ticksDuringPull = 0;
    // The callback holds references to locals of this test, so no pull may run once the test body
    // has returned.
    sync->setPullProgress([&](qint64 written, qint64 total) { progress.emplace_back(written, total); });
    QTimer ticker;
    // A timer of 0 ms fires whenever the event loop gets a turn, and only the turns during the
    // pull are counted.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (sync->isSyncing()) ++ticksDuringPull;
    });
    ticker.start(0);

    // The pull is started but not awaited, so it is still running when the next line asks for
    // another.
    auto pull = sync->pullServerUpdates();
    EXPECT_EQ(runTask(sync->pullServerUpdates()), SyncSkip::busy);  // refused while the first runs
    EXPECT_EQ(runTask(std::move(pull)), SyncSkip::none);
    ticker.stop();

    EXPECT_EQ(database->count(database->clients()), n);
    EXPECT_EQ(database->clientDao().getClientById(n)->nom, "Nom 5000");
    // Committed to the file once the pull has ended: another connection reads every row.
    db::Connection other = db::Connection::openReadOnly(database->filePath());
    db::Statement stored = other.prepare(std::string_view("SELECT COUNT(*) FROM clients"));
    ASSERT_TRUE(stored.step());
    EXPECT_EQ(stored.integer(0), n);
    // The last batch must not leave a transaction open on the service's own connection.
    EXPECT_FALSE(database->connection().inTransaction());
    ASSERT_GE(progress.size(), 2u);  // in several batches
    // Each report has to be above the one before, so no batch is reported twice or without new
    // rows.
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i].first, progress[i - 1].first);
    // Ends at 5000 of 5001: the object in t_autre is part of the total but is not written, so
    // written need not reach total.
    EXPECT_EQ(progress.back(), std::make_pair(qint64(n), qint64(n + 1)));  // every object counted
    EXPECT_GT(ticksDuringPull, 0);                                         // the event loop ran meanwhile
    // The refused pull did not reach the server.
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(dao().getLastSyncTime(), "T1");
}
