/*
 * Checks what SyncService tells its caller about a pass, both when it did nothing and when the
 * server settled only part of a push. The test goes from offline to online on one queue, so the
 * entry queued offline is part of the later push. It then holds a push open with a delayed answer
 * and calls the service again meanwhile.
 */
#include "services/sync_service.h"

#include "data_sources/remote/sync_remote_data_source.h"
#include "database/daos/sync_dao.h"
#include "desktop/desktop_fixture.h"
#include "network/api_endpoints.h"
#include "support/task_runner.h"

#include <QCoroTimer>

using namespace veltra;
using namespace veltra::test;
using namespace std::chrono_literals;

namespace {
struct PushResultFixture : DesktopFixture {
    std::unique_ptr<SyncService> sync = std::make_unique<SyncService>(std::make_unique<SyncRemoteDataSource>(*api),
                                                                      database->syncDao(), *connectivity, *database);
};
}  // namespace

TEST_F(PushResultFixture, SaysWhyAPassDidNothingAndWhatThePushSettled) {
    // This entry stays queued through the offline calls and goes out later with B and C, which
    // makes three operations.
    database->syncDao().enqueue("t_client", "create", R"({"Nom":"A"})");
    EXPECT_EQ(runTask(sync->pushPendingOperations()).skipped, SyncSkip::offline);
    EXPECT_EQ(runTask(sync->pullServerUpdates()), SyncSkip::offline);
    const SyncFullResult offline = runTask(sync->fullSync());
    EXPECT_EQ(offline.push.skipped, SyncSkip::offline);
    EXPECT_EQ(offline.pullSkipped, SyncSkip::offline);

    connectivity->setOnline();
    database->syncDao().enqueue("t_client", "create", R"({"Nom":"B"})");
    database->syncDao().enqueue("t_client", "create", R"({"Nom":"C"})");
    // Two results answer three operations: the first is synced, the second refused, and the third
    // gets no answer.
    Json results = Json::array({{{"status", "synced"}}, {{"status", "failed"}, {"error", "Nom en double"}}});
    server.on("POST", ApiEndpoints::syncPush)
        .reply(200, Json{{"results", results},
                         {"summary", {{"total", 3}, {"synced", 1}, {"failed", 1}, {"conflicts", 0}}},
                         {"server_time", "T1"}})
        .delay(150ms);

    // A second pass while the first runs returns at once and says so.
    auto first = sync->pushPendingOperations();
    // The service is a parameter, not a capture: the lambda object is gone after this statement,
    // while the coroutine frame keeps its parameters until it ends.
    auto second = [](SyncService& s) -> QCoro::Task<std::pair<SyncSkip, SyncSkip>> {
        // 30 ms falls well within the 150 ms the server holds back its answer.
        co_await QCoro::sleepFor(30ms);
        QCoro::Task<SyncPushResult> push = s.pushPendingOperations();
        const SyncPushResult p = co_await std::move(push);
        QCoro::Task<SyncSkip> pull = s.pullServerUpdates();
        const SyncSkip q = co_await std::move(pull);
        co_return std::pair{p.skipped, q};
    }(*sync);
    const auto during = runTask(std::move(second));
    EXPECT_EQ(during.first, SyncSkip::busy);
    EXPECT_EQ(during.second, SyncSkip::busy);

    const SyncPushResult done = runTask(std::move(first));
    EXPECT_EQ(done.skipped, SyncSkip::none);
    EXPECT_EQ(done.sent, 3);
    EXPECT_EQ(done.refused, 1);
    EXPECT_EQ(done.unanswered, 1);
    EXPECT_EQ(done.errors, QStringList{"Nom en double"});
    EXPECT_FALSE(done.allSynced());
    // Only the unanswered entry is still pending; the refused one no longer counts.
    EXPECT_EQ(database->syncDao().countPending(), 1);
}
