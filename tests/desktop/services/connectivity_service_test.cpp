/*
 * Drives a connectivity monitor against a local fake HTTP server, where probes of /api/v1/ping set
 * the state and stateChanged reports the transitions. The fixture points an ApiClient at the
 * server, builds the service on that client and appends each published state to changes. Ping
 * replies are scripted before monitoring starts, and results are awaited with waitUntil because
 * answers arrive asynchronously. The setters are also exercised alone, without probes.
 */
#include "services/connectivity_service.h"

#include "network/api_client.h"
#include "support/fake_server.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

using namespace veltra;
using namespace std::chrono_literals;
using veltra::test::FakeServer;
using veltra::test::waitUntil;

namespace {
struct ConnectivityFixture : ::testing::Test {
    FakeServer server;
    std::unique_ptr<ApiClient> api;
    std::vector<ConnectivityState> changes;

    // With the default of 10 s a test meets just the immediate first probe; tests that need
    // repeated ones pass 40 to 60 ms. Each call replaces api, so call it once per test.
    std::unique_ptr<ConnectivityService> make(std::chrono::milliseconds interval = 10s) {
        ApiClientOptions options;
        options.baseUrl = server.baseUrl();
        api = std::make_unique<ApiClient>(options);
        auto service = std::make_unique<ConnectivityService>(*api, interval);
        // With the service as its own context object, the connection ends when the service is
        // destroyed.
        QObject::connect(service.get(), &ConnectivityService::stateChanged, service.get(),
                         [this](ConnectivityState s) { changes.push_back(s); });
        return service;
    }
};
}  // namespace

TEST(ConnectivityState, TextForm) {
    EXPECT_EQ(toString(ConnectivityState::online), "ConnectivityState.online");
    EXPECT_EQ(toString(ConnectivityState::offline), "ConnectivityState.offline");
    EXPECT_EQ(toString(ConnectivityState::syncing), "ConnectivityState.syncing");
}

TEST_F(ConnectivityFixture, ProbesAtOnceAndPublishesOnlyChanges) {
    server.on("GET", "/api/v1/ping").reply(200, Json::object());
    auto service = make(60ms);
    EXPECT_EQ(service->state(), ConnectivityState::offline);
    EXPECT_FALSE(service->isOnline());
    service->startMonitoring();
    ASSERT_TRUE(waitUntil([&] { return service->state() == ConnectivityState::online; }));
    ASSERT_TRUE(waitUntil([&] { return server.count("/api/v1/ping") >= 3; }));
    EXPECT_EQ(changes, std::vector{ConnectivityState::online});
}

TEST_F(ConnectivityFixture, ProbesDoNotWaitForSlowAnswers) {
    // Requests leave every 50 ms but answers take 400 ms, so the third request arrives near 100
    // ms, with no answer back yet. Waiting for each answer would leave the count at one.
    server.on("GET", "/api/v1/ping").reply(200, Json::object()).delay(400ms);
    auto service = make(50ms);
    service->startMonitoring();
    ASSERT_TRUE(waitUntil([&] { return server.count("/api/v1/ping") >= 3; }));
    EXPECT_EQ(service->state(), ConnectivityState::offline);
    ASSERT_TRUE(waitUntil([&] { return service->state() == ConnectivityState::online; }));
}

TEST_F(ConnectivityFixture, FailedProbesGoOfflineAndCarryTheToken) {
    server.on("GET", "/api/v1/ping").reply(200, Json::object()).reply(503, Json::object());
    auto service = make(60ms);
    // Set before monitoring starts, because the first probe leaves at once and front() below
    // inspects that very request.
    api->authToken = QStringLiteral("tok-1");
    service->startMonitoring();
    ASSERT_TRUE(waitUntil([&] { return changes.size() == 2; }));
    EXPECT_EQ(changes, (std::vector{ConnectivityState::online, ConnectivityState::offline}));
    EXPECT_EQ(server.requests().front().header("Authorization"), "Bearer tok-1");
}

TEST_F(ConnectivityFixture, UnauthorisedProbeClearsTheTokenAndGoesOffline) {
    server.on("GET", "/api/v1/ping").reply(401, Json::object());
    auto service = make();
    // Offline is also the starting state, so without this step the wait below would succeed before
    // any probe was answered.
    service->setOnline();
    api->authToken = QStringLiteral("tok-1");
    service->startMonitoring();
    ASSERT_TRUE(waitUntil([&] { return service->state() == ConnectivityState::offline; }));
    EXPECT_FALSE(api->authToken.has_value());
}

TEST_F(ConnectivityFixture, SettersPublishOnlyChanges) {
    auto service = make();
    service->setSyncing();
    EXPECT_TRUE(service->isOnline());
    service->setSyncing();
    service->setOnline();
    service->setOnline();
    EXPECT_EQ(changes, (std::vector{ConnectivityState::syncing, ConnectivityState::online}));
}

TEST_F(ConnectivityFixture, DisposeStopsProbingAndClosesTheStream) {
    server.on("GET", "/api/v1/ping").reply(200, Json::object());
    auto service = make(40ms);
    bool closed = false;
    QObject::connect(service.get(), &ConnectivityService::streamClosed, service.get(), [&] { closed = true; });
    service->startMonitoring();
    ASSERT_TRUE(waitUntil([&] { return service->state() == ConnectivityState::online; }));
    service->dispose();
    EXPECT_TRUE(closed);
    // Counted after dispose. The 150 ms wait spans more than three 40 ms intervals, so a timer
    // still running would exceed the allowance of one.
    const int probes = server.count("/api/v1/ping");
    QTest::qWait(150);
    EXPECT_LE(server.count("/api/v1/ping"), probes + 1);  // at most one already in flight
    EXPECT_EQ(service->state(), ConnectivityState::online);
    // After dispose a setter publishes nothing, so changes still holds just the first online.
    service->setSyncing();
    EXPECT_EQ(changes, std::vector{ConnectivityState::online});
}
