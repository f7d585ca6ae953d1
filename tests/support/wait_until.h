#pragma once
#include <QTest>

#include <chrono>
#include <functional>

namespace veltra::test {

// Turns the event loop until `condition` holds or `deadline` passes; returns whether it held.
inline bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline = std::chrono::seconds(5)) {
    return QTest::qWaitFor(condition, int(deadline.count()));
}

}  // namespace veltra::test
