/*
 * Keeps the shared load state and the page's StateView in step around the awaiting coroutine in
 * the header. A load that is not superseded goes through _begin and then _succeeded or _failed,
 * each reporting through _changed. cancel and expectLoad alter the same state from outside the
 * coroutine, and shownBefore remembers the face to go back to.
 */
#include "ui/controls/page_loader.h"

#include <QLabel>

namespace veltra {

PageLoader::PageLoader(QWidget* page, StateView* view, Options options)
    : _page(page), _view(view), _options(std::move(options)) {}

// Raising the generation first makes a coroutine still awaiting its answer return false without
// touching the page. The face is put back only when a load was under way.
void PageLoader::cancel() {
    ++_state->generation;
    if (!_state->loading) return;
    _state->loading = false;
    if (_view && _state->shownBefore) {
        switch (*_state->shownBefore) {
        case StateView::State::content: _view->showContent(); break;
        case StateView::State::empty: _view->showEmpty(_view->emptyText()->text()); break;
        case StateView::State::error: _view->showError(_view->errorText()->text()); break;
        case StateView::State::idle:
        case StateView::State::loading: _view->showIdle(); break;
        }
    }
    _changed(_state);
}

// Leaves the generation alone. The face is recorded before showLoading replaces it; _begin then
// finds loading already set and keeps this record, so content shown before the wait is still what
// a failed load can return to.
void PageLoader::expectLoad() {
    if (_state->loading) return;
    _state->shownBefore = _view ? std::optional(_view->state()) : std::nullopt;
    _state->loading = true;
    _state->error.reset();
    if (_view) _view->showLoading();
    _changed(_state);
}

quint64 PageLoader::_begin(const std::shared_ptr<State>& state, StateView* view) {
    const quint64 generation = ++state->generation;
    if (!state->loading) state->shownBefore = view ? std::optional(view->state()) : std::nullopt;
    state->loading = true;
    state->error.reset();
    if (view) view->showLoading();
    _changed(state);
    return generation;
}

void PageLoader::_succeeded(const std::shared_ptr<State>& state, StateView* view) {
    // The page chose its face while taking the answer (empty or content); else its content.
    if (view && view->state() == StateView::State::loading) view->showContent();
    _changed(state);
}

void PageLoader::_failed(const std::shared_ptr<State>& state, QWidget* page, StateView* view, const Options& options,
                         const std::exception_ptr& error) {
    state->loading = false;
    state->error = errorText(error);
    if (options.presentErrors) {
        if (page->isVisible()) {
            showError(page, error);
        } else {
            // A failure that comes while the page is being built is shown once it is on screen.
            QPointer<QWidget> target(page);
            QTimer::singleShot(0, page, [target, error] { showError(target.data(), error); });
        }
    } else {
        qDebug().noquote() << "ERROR: " + errorLogText(error);
    }
    if (view) {
        if (options.errorFace) {
            view->showError(options.errorDetail ? options.errorDetail(error) : errorText(error));
        } else {
            const auto before = state->shownBefore.value_or(StateView::State::idle);
            if (before == StateView::State::content)
                view->showContent();
            else if (before == StateView::State::empty)
                view->showEmpty(view->emptyText()->text());
            else
                view->showIdle();
        }
    }
    _changed(state);
}

// Exceptions stop here: _succeeded runs inside _run's try block, so one escaping from the listener
// would turn an applied answer into a failed load.
void PageLoader::_changed(const std::shared_ptr<State>& state) {
    if (!state->onChanged) return;
    try {
        state->onChanged();
    } catch (...) {
        qDebug().noquote() << "ERROR: " + errorLogText(std::current_exception());
    }
}

}  // namespace veltra
