#pragma once
// The one way a page loads: each load bumps a generation, awaits the page's task, and hands the
// result back only while the page lives and only when no later load has started (a slow answer
// never lands over a newer one). It drives the page's StateView, and catches, logs and presents
// (showError) every failure: no exception leaves it, so a slot may start it and forget it.
//
//     QCoro::Task<> JournalPage::_loadBrouillards() {
//         const QString day = _formatDateParam(_selectedDay);   // the request's inputs, taken now
//         auto loading = _loader.load([&repository, day] { return repository.getBrouillards(day, 1); },
//                                     [this](auto answer) { _lines = answer.data; });
//         co_await loading;
//     }
//
// Call load() in a statement of its own, never inside `co_await`: g++ 12 destroys lambdas passed
// in a co_await expression twice.
#include "ui/controls/error_presentation.h"
#include "ui/controls/state_view.h"

#include <QCoroTask>
#include <QDebug>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace veltra {

struct PageLoadOptions {
    // showError with the failure, as the pages do.
    bool presentErrors = true;
    // On failure the view shows its error face; otherwise it goes back to what it showed before the
    // load (the previous figures stay on screen).
    bool errorFace = true;
    // The error face's text for a failure; the failure's own text by default.
    std::function<QString(const std::exception_ptr&)> errorDetail = {};
};

// A failure leaves the figures shown (the message says it).
inline PageLoadOptions keepShownOnFailure() {
    PageLoadOptions options;
    options.errorFace = false;
    return options;
}
// The page presents its failures itself (through `onFailure`); they are still logged.
inline PageLoadOptions ownErrorPresentation() {
    PageLoadOptions options;
    options.presentErrors = false;
    return options;
}

class PageLoader {
public:
    using Options = PageLoadOptions;

    explicit PageLoader(QWidget* page, StateView* view = nullptr, Options options = {});
    PageLoader(const PageLoader&) = delete;
    PageLoader& operator=(const PageLoader&) = delete;

    bool isLoading() const { return _state->loading; }
    // The text of the latest load's failure; none once a load succeeded or while one runs.
    const std::optional<QString>& error() const { return _state->error; }
    quint64 generation() const { return _state->generation; }
    // Called when loading or the error changes (the page redraws what depends on them).
    void setOnChanged(std::function<void()> onChanged) { _state->onChanged = std::move(onChanged); }
    // Drops the answer of the load under way, if any.
    void cancel();
    // A load is about to start (from the event loop): loading until it ends.
    void expectLoad();

    // `start()` gives the task; `apply(result)` (or `apply()` for a task without result) takes a
    // successful answer. Completes with true when `apply` ran.
    template <class Start, class Apply>
    QCoro::Task<bool> load(Start start, Apply apply) {
        return load(std::move(start), std::move(apply), [](const std::exception_ptr&) {});
    }
    // The same; `onFailure(error)` runs after a failure of the latest load, while the page lives.
    template <class Start, class Apply, class OnFailure>
    QCoro::Task<bool> load(Start start, Apply apply, OnFailure onFailure) {
        return _run(_state, QPointer<QWidget>(_page), QPointer<StateView>(_view), _options, std::move(start), std::move(apply),
                    std::move(onFailure));
    }

private:
    struct State {
        quint64 generation = 0;
        bool loading = false;
        std::optional<QString> error;
        std::optional<StateView::State> shownBefore;
        std::function<void()> onChanged;
    };

    static quint64 _begin(const std::shared_ptr<State>& state, StateView* view);
    static void _succeeded(const std::shared_ptr<State>& state, StateView* view);
    static void _failed(const std::shared_ptr<State>& state, QWidget* page, StateView* view, const Options& options,
                        const std::exception_ptr& error);
    static void _changed(const std::shared_ptr<State>& state);

    template <class T>
    struct TaskValue;
    template <class T>
    struct TaskValue<QCoro::Task<T>> {
        using type = T;
    };

    // A coroutine of its own, holding copies only: it may outlive the page and this loader.
    template <class Start, class Apply, class OnFailure>
    static QCoro::Task<bool> _run(std::shared_ptr<State> state, QPointer<QWidget> page, QPointer<StateView> view, Options options,
                                  Start start, Apply apply, OnFailure onFailure) {
        using Value = typename TaskValue<std::decay_t<decltype(start())>>::type;
        const quint64 generation = _begin(state, view);
        std::exception_ptr failure;
        try {
            if constexpr (std::is_void_v<Value>) {
                co_await start();
                if (!page || generation != state->generation) co_return false;
                state->loading = false;
                apply();
            } else {
                Value value = co_await start();
                if (!page || generation != state->generation) co_return false;
                state->loading = false;
                apply(std::move(value));
            }
            _succeeded(state, view);
            co_return true;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!page || generation != state->generation) {
            qDebug().noquote() << "ERROR: " + errorLogText(failure);
            co_return false;
        }
        _failed(state, page, view, options, failure);
        try {
            onFailure(failure);
        } catch (...) {
            qDebug().noquote() << "ERROR: " + errorLogText(std::current_exception());
        }
        co_return false;
    }

    QPointer<QWidget> _page;
    QPointer<StateView> _view;
    Options _options;
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace veltra
