#pragma once
// Work run on a thread of its own while the caller's event loop keeps running.
#include <QCoroSignal>
#include <QCoroTask>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace veltra {

// Waits `interval` on the calling thread's event loop.
inline QCoro::Task<> yieldToEventLoop(std::chrono::milliseconds interval = std::chrono::milliseconds(0)) {
    // The caller resumes inside the timer's signal: the timer goes later, never during it.
    struct DeleteLater {
        void operator()(QTimer* t) const { t->deleteLater(); }
    };
    const std::unique_ptr<QTimer, DeleteLater> timer(new QTimer);
    timer->setSingleShot(true);
    auto timeout = qCoro(timer.get(), &QTimer::timeout);
    timer->start(interval);
    co_await std::move(timeout);
}

// A thread joined when its owner goes, however the owner's coroutine ends.
class JoiningThread {
public:
    explicit JoiningThread(std::function<void()> work) : _thread(std::move(work)) {}
    ~JoiningThread() {
        if (_thread.joinable()) _thread.join();
    }
    JoiningThread(const JoiningThread&) = delete;
    JoiningThread& operator=(const JoiningThread&) = delete;

private:
    std::thread _thread;
};

// Runs `work` on a thread of its own and gives its result (or throws its exception) back on the
// calling thread. `work` must not touch widgets or the caller's database connection.
template <class T>
QCoro::Task<T> runInBackground(std::function<T()> work) {
    struct State {
        std::atomic<bool> done = false;
        std::optional<T> result;
        std::exception_ptr error;
    };
    auto state = std::make_shared<State>();
    // Copied, not moved: g++ 12 destroys a coroutine parameter moved into a lambda twice.
    JoiningThread thread([state, work] {
        try {
            state->result.emplace(work());
        } catch (...) {
            state->error = std::current_exception();
        }
        state->done.store(true, std::memory_order_release);
    });
    while (!state->done.load(std::memory_order_acquire)) co_await yieldToEventLoop(std::chrono::milliseconds(5));
    if (state->error) std::rethrow_exception(state->error);
    co_return std::move(*state->result);
}

}  // namespace veltra
