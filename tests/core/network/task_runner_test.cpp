/*
 * These tests check that running a coroutine to its end passes on its exception or gives up at a
 * deadline, and that waiting for a condition keeps timers firing.
 */
#include "network/api_client.h"
#include "support/fake_server.h"
#include "support/task_runner.h"
#include "support/wait_until.h"

#include <QCoroTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

namespace veltra {
namespace {

using namespace std::chrono_literals;

// The sleep makes the coroutine suspend first, so the exception has to travel out of a resumed
// coroutine.
QCoro::Task<int> failsLater() {
    co_await QCoro::sleepFor(10ms);
    throw std::logic_error("late failure");
}

TEST(TaskRunner, RethrowsFailuresAndEnforcesTheDeadline) {
    EXPECT_THROW(test::runTask(failsLater()), std::logic_error);

    test::FakeServer server;
    server.setSilent(true);
    // The client's own limits of 60 s lie far beyond the 200 ms deadline, so neither can be what
    // ends the wait.
    ApiClient api{ApiClientOptions{.baseUrl = server.baseUrl(), .connectTimeout = 60s, .receiveTimeout = 60s}};
    EXPECT_THROW(test::runTask(api.httpClient.get("/api/v1/ping"), 200ms), std::runtime_error);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(WaitUntil, TurnsTheEventLoop) {
    bool fired = false;
    QTimer::singleShot(20ms, [&] { fired = true; });
    EXPECT_TRUE(test::waitUntil([&] { return fired; }, 2s));
    EXPECT_FALSE(test::waitUntil([] { return false; }, 50ms));
}

}  // namespace
}  // namespace veltra
