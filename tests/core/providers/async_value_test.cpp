/*
 * Takes an asynchronous provider through loading, one answer kept for later reads, and a new run
 * after invalidation that ends in an error. The recipe and the test share two globals, which the
 * test resets first.
 */
#include "providers/async_value.h"

#include "support/wait_until.h"

#include <QTimer>
#include <qcorotimer.h>
#include <gtest/gtest.h>

using namespace veltra;

namespace {
int asked = 0;
bool failNext = false;
// The timer makes the coroutine suspend, so the loading state can be seen. The answer shows which
// run gave it: the first returns 40 + 1 = 41.
QCoro::Task<qint64> slowCount(Container&) {
    ++asked;
    QTimer timer;
    timer.start(10);
    co_await timer;
    if (failNext) throw std::runtime_error("boom");
    co_return 40 + asked;
}
const AsyncProvider<qint64> countProvider{"countProvider", futureRecipe<qint64>(slowCount)};
}  // namespace

TEST(AsyncValue, FutureEntryLoadsOnceThenKeepsItsAnswerUntilInvalidated) {
    asked = 0;
    failNext = false;
    Container c;
    auto& holder = c.read(countProvider);
    EXPECT_TRUE(holder.value().isLoading());
    int notified = 0;
    holder.watch(&holder.notifier, [&] { ++notified; });
    ASSERT_TRUE(test::waitUntil([&] { return holder.value().hasValue(); }));
    EXPECT_EQ(*holder.value().value, 41);
    EXPECT_EQ(notified, 1);
    c.read(countProvider);
    EXPECT_EQ(asked, 1);

    // Must be set before the new run gets past its timer, where the flag is read.
    failNext = true;
    c.invalidate(countProvider);
    auto& again = c.read(countProvider);
    EXPECT_TRUE(again.value().isLoading());
    ASSERT_TRUE(test::waitUntil([&] { return !again.value().isLoading(); }));
    EXPECT_TRUE(again.value().hasError());
    EXPECT_EQ(asked, 2);
}
