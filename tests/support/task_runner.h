#pragma once
#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace veltra::test {

namespace detail {

template <class T>
struct TaskState {
    bool done = false;
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    QEventLoop* loop = nullptr;
};

// Takes everything by value: a task that outlives the deadline still writes only into its own state.
template <class T>
QCoro::Task<> catchInto(QCoro::Task<T> task, std::shared_ptr<TaskState<T>> state) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            state->value.emplace(co_await std::move(task));
        }
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
    if (state->loop) state->loop->quit();
}

template <class T>
void waitForState(QCoro::Task<T> task, const std::shared_ptr<TaskState<T>>& state, std::chrono::milliseconds deadline) {
    auto wrapper = catchInto(std::move(task), state);
    if (!state->done) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(deadline);
        state->loop = &loop;
        loop.exec();
        state->loop = nullptr;
    }
    if (!state->done) throw std::runtime_error("task did not finish before the deadline");
    if (state->error) std::rethrow_exception(state->error);
}

}  // namespace detail

// Runs the task to its end while the event loop turns; rethrows its failure. A task still running
// after `deadline` fails the caller instead of hanging the test.
template <class T>
T runTask(QCoro::Task<T> task, std::chrono::milliseconds deadline = std::chrono::seconds(20)) {
    auto state = std::make_shared<detail::TaskState<T>>();
    detail::waitForState(std::move(task), state, deadline);
    return std::move(*state->value);
}

inline void runTask(QCoro::Task<void> task, std::chrono::milliseconds deadline = std::chrono::seconds(20)) {
    auto state = std::make_shared<detail::TaskState<void>>();
    detail::waitForState(std::move(task), state, deadline);
}

}  // namespace veltra::test
