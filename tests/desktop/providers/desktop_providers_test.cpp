#include "providers/desktop_providers.h"

#include "database/daos/pending_action_dao.h"
#include "support/fake_server.h"
#include "support/task_runner.h"
#include "support/wait_until.h"

#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veltra;
using namespace veltra::test;
using namespace std::chrono_literals;

namespace {

struct GraphFixture : ::testing::Test {
    QTemporaryDir home;
    FakeServer server;
    Container container;

    GraphFixture() {
        server.on("GET", "/api/v1/ping").reply(200, Json{{"status", "ok"}});
        const QString root = home.path();
        container.override(platformServicesProvider, [root](Container&) -> std::shared_ptr<PlatformServices> {
            auto platform = std::make_shared<CustomPlatformServices>(root);
            platform->setNow(QDateTime(QDate(2025, 3, 14), QTime(9, 5, 7)));
            return platform;
        });
        const QUrl url = server.baseUrl();
        container.override(desktopApiClientProvider, [url](Container&) {
            ApiClientOptions options;
            options.baseUrl = url;
            return std::make_shared<ApiClient>(options);
        });
        bindDesktopProviders(container);
    }
    ~GraphFixture() override { container.dispose(); }

    ConnectivityService& connectivity() { return container.read(connectivityServiceProvider); }
    void waitOnline() {
        ASSERT_TRUE(waitUntil([&] { return connectivity().state() == ConnectivityState::online; }));
    }
    void addDecision(qint64 id) {
        auto row = db::PendingActionsCompanion::insert("refuser", id, "2025-03-14T09:00:00.000");
        container.read(databaseProvider).pendingActionDao().enqueue(row);
    }
};

}  // namespace

TEST_F(GraphFixture, EntriesAreBuiltAtTheirFirstReadAndBoundOnceEach) {
    EXPECT_FALSE(container.isBuilt(desktopApiClientProvider));
    auto& auth = container.read(desktopAuthRepositoryProvider);
    EXPECT_TRUE(container.isBuilt(desktopApiClientProvider));
    EXPECT_TRUE(container.isBuilt(connectivityServiceProvider));
    EXPECT_FALSE(container.read(databaseProvider).isOpen());  // opened at the first statement
    EXPECT_FALSE(container.isBuilt(syncServiceProvider));
    waitOnline();  // the first probe went out at once
    EXPECT_EQ(server.count("/api/v1/ping"), 1);

    EXPECT_EQ(&container.read(authRepositoryProvider), &auth);
    EXPECT_EQ(&container.read(apiClientProvider), &container.read(desktopApiClientProvider));
    EXPECT_EQ(&container.read(clientRepositoryProvider), &container.read(desktopClientRepositoryProvider));
    EXPECT_EQ(&container.read(compteRepositoryProvider), &container.read(desktopCompteRepositoryProvider));
    EXPECT_EQ(&container.read(transactionRepositoryProvider), &container.read(desktopTransactionRepositoryProvider));
    EXPECT_EQ(&container.read(virementRepositoryProvider), &container.read(desktopVirementRepositoryProvider));
    EXPECT_EQ(&container.read(guichetRepositoryProvider), &container.read(desktopGuichetRepositoryProvider));
    EXPECT_EQ(container.read(currentGuichetProvider), std::nullopt);
}

TEST_F(GraphFixture, ConnectivityStateGivesTheCurrentStateThenEveryChange) {
    waitOnline();
    auto& state = container.read(connectivityStateProvider);
    ASSERT_TRUE(state.value().hasValue());
    EXPECT_EQ(*state.value().value, ConnectivityState::online);
    std::vector<ConnectivityState> seen;
    QObject watcher;
    state.watch(&watcher, [&] { seen.push_back(*state.value().value); });
    connectivity().setSyncing();
    connectivity().setOnline();
    EXPECT_EQ(seen, (std::vector{ConnectivityState::syncing, ConnectivityState::online}));
}

TEST_F(GraphFixture, PendingCountIsKeptUntilInvalidated) {
    auto& db = container.read(databaseProvider);
    db.syncDao().enqueue("t_client", "create", "{}");
    auto* first = &container.read(syncPendingCountProvider);
    ASSERT_TRUE(waitUntil([&] { return first->value().hasValue(); }));
    EXPECT_EQ(*first->value().value, 1);
    db.syncDao().enqueue("t_client", "create", "{}");
    EXPECT_EQ(*container.read(syncPendingCountProvider).value().value, 1);  // not asked again
    container.invalidate(syncPendingCountProvider);
    auto& again = container.read(syncPendingCountProvider);
    ASSERT_TRUE(waitUntil([&] { return again.value().hasValue(); }));
    EXPECT_EQ(*again.value().value, 2);
}

TEST_F(GraphFixture, DecisionsAreReplayedOnlyOnceTheCreditRepositoryIsBuilt) {
    server.on("PUT", "/api/v1/demandes-credit/1/refuser").reply(200, Json{{"id", 1}, {"CodeCompte", "001"}});
    server.on("PUT", "/api/v1/demandes-credit/2/refuser").reply(200, Json{{"id", 2}, {"CodeCompte", "001"}});
    addDecision(1);
    waitOnline();
    container.read(desktopClientRepositoryProvider);
    container.read(syncServiceProvider);
    QTest::qWait(100);
    EXPECT_EQ(server.count("/api/v1/demandes-credit/1/refuser"), 0);

    container.read(desktopCreditRepositoryProvider);
    EXPECT_TRUE(container.isBuilt(syncQueueServiceProvider));
    ASSERT_TRUE(waitUntil([&] { return server.count("/api/v1/demandes-credit/1/refuser") == 1; }));

    // The end of a synchronisation run, back to online, replays again.
    server.on("POST", "/api/v1/sync/push")
        .reply(200, Json{{"results", {{{"status", "synced"}}}},
                         {"summary", {{"total", 1}, {"synced", 1}, {"failed", 0}, {"conflicts", 0}}},
                         {"server_time", "T1"}});
    addDecision(2);
    container.read(databaseProvider).syncDao().enqueue("t_client", "create", "{}");
    runTask(container.read(syncServiceProvider).pushPendingOperations());
    ASSERT_TRUE(waitUntil([&] { return server.count("/api/v1/demandes-credit/2/refuser") == 1; }));
}

TEST_F(GraphFixture, DisposalReleasesInReverseOrder) {
    container.read(desktopCreditRepositoryProvider);
    container.read(connectivityStateProvider);
    std::vector<QString> released;
    QPointer<ConnectivityService> service = &connectivity();
    QPointer<SyncQueueService> queue = &container.read(syncQueueServiceProvider);
    QObject::connect(service, &QObject::destroyed, [&] { released.push_back("connectivity"); });
    QObject::connect(queue, &QObject::destroyed, [&] { released.push_back("queue"); });
    std::weak_ptr<db::AppDatabase> database = container.readShared(databaseProvider);
    bool streamClosed = false;
    QObject::connect(service, &ConnectivityService::streamClosed, [&] { streamClosed = true; });
    container.dispose();
    EXPECT_EQ(released, (std::vector<QString>{"queue", "connectivity"}));
    EXPECT_TRUE(streamClosed);
    EXPECT_TRUE(database.expired());
}
