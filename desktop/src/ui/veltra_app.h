#pragma once
// The root screen: restores the saved session behind a loading screen, then shows the routed
// application; checks the session's age every 900 seconds and on every return to the foreground,
// and ends the session when the server refuses its token. A refused server address shows a
// message instead, and nothing starts.
#include "providers/container.h"

#include <QCoroTask>
#include <QTimer>
#include <QWidget>

#include <chrono>

class QStackedLayout;

namespace veltra {

namespace db {
struct StoreRecovery;
}

class RouterView;

struct VeltraAppOptions {
    std::chrono::milliseconds sessionCheckInterval = std::chrono::seconds(900);
    // Lists and scrolling areas can be dragged with the mouse.
    bool dragScrolling = true;
};

class VeltraApp : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* title = "Veltra Finance";

    explicit VeltraApp(Container& container, VeltraAppOptions options = {}, QWidget* parent = nullptr);
    ~VeltraApp() override;

    bool isRestoring() const { return _isRestoring; }
    // The routed application; null while restoring.
    RouterView* routerView() const { return _routed; }

    // The application's life-cycle: a return to the foreground checks the session.
    void didChangeAppLifecycleState(Qt::ApplicationState state);

signals:
    // The restore has ended and the routed application shows.
    void restored();

private:
    void initState();
    void dispose();
    QCoro::Task<> _restoreSession();
    QCoro::Task<> _checkSessionExpiry();
    QCoro::Task<> _forceLogout();
    // The server refused the session's token (401): the forced logout, once.
    QCoro::Task<> _endRejectedSession();
    QCoro::Task<> _checkForUpdate();
    void _showRouted();
    void _reportStoreRecovery();

    Container& _container;
    VeltraAppOptions _options;
    bool _isRestoring = true;
    bool _sessionCheckRunning = false;
    bool _loggingOut = false;
    bool _expiredNotice = false;
    QTimer _sessionTimer;
    QStackedLayout* _stack;
    RouterView* _routed = nullptr;
    QMetaObject::Connection _lifecycle;
};

// What the user is told when the local store was found damaged and rebuilt at start.
QString storeRecoveryMessage(const db::StoreRecovery& recovery);

// Fixes the application-wide settings of the routed application: French of France as the locale,
// the toolkit's French texts, the theme. Idempotent.
void applyAppSettings();

}  // namespace veltra
