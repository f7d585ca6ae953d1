/*
 * Declares the page widget with its read-only view of the last run. The private members split into
 * state, set by _run and its helpers, and widget pointers that _render updates from that state.
 */
#pragma once
// Where the operator sends the offline changes to the server and fetches the server's changes.
#include "providers/async_value.h"
#include "providers/container.h"
#include "services/connectivity_service.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace veltra {

class Spinner;

class SyncPage : public QWidget {
    Q_OBJECT
public:
    enum class ResultKind { success, warning, error };

    SyncPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);

    bool isSyncing() const { return _isSyncing; }
    const std::optional<QString>& lastResult() const { return _lastResult; }
    ResultKind lastResultKind() const { return _lastResultKind; }
    const std::optional<QString>& lastSyncTime() const { return _lastSyncTime; }

private:
    enum class Action { full, push, pull };

    void _loadLastSyncTime();
    void _watchPendingCount();
    QCoro::Task<> _fullSync() { return _run(Action::full); }
    QCoro::Task<> _pushSync() { return _run(Action::push); }
    QCoro::Task<> _pullSync() { return _run(Action::pull); }
    QCoro::Task<> _run(Action action);
    void _render();

    Container& _container;
    bool _isSyncing = false;
    // Empty before the first run and while one is in progress.
    std::optional<QString> _lastResult;
    ResultKind _lastResultKind = ResultKind::success;
    std::optional<QString> _lastSyncTime;
    // Shared holders keep the watched values alive for the page; either is null when its provider
    // could not be read.
    std::shared_ptr<AsyncValueHolder<ConnectivityState>> _connectivity;
    std::shared_ptr<AsyncValueHolder<qint64>> _pendingCount;

    // Raw pointers without initial values: the constructor assigns them before the first _render,
    // and the Qt parents delete the widgets.
    QLabel* _stateIcon;
    QLabel* _stateLine;
    QLabel* _pendingValue;
    Spinner* _pendingSpinner;
    QLabel* _lastTime;
    QWidget* _progress;
    Spinner* _progressSpinner;
    QLabel* _progressText;
    QWidget* _buttons;
    QPushButton* _full;
    QPushButton* _push;
    QPushButton* _pull;
    QWidget* _resultBox;
    QLabel* _resultIcon;
    QLabel* _resultText;
};

}  // namespace veltra
