/*
 * Drives the main window from start to sign-out through a stack of screens: loading first, then
 * either the refusal text or the routed application. The constructor starts the session restore, a
 * coroutine that fills the container's session providers and then shows the router. Afterwards a
 * timer, a return to the foreground and a token refused by the server can each end the session,
 * and all of them meet in `_forceLogout`. The widget may be destroyed while a coroutine waits, so
 * each one that uses members after a `co_await` checks a QPointer first. The container has to
 * outlive them all.
 */
#include "ui/veltra_app.h"

#include "network/api_client.h"
#include "providers/session_providers.h"
#include "repositories/auth_repository.h"
#include "repositories/guichet_repository.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/spinner.h"
#include "ui/router/router.h"
#include "providers/desktop_providers.h"
#include "ui/theme/app_theme.h"
#include "ui/update_check.h"
#include "ui/drag_scrolling.h"
#include "utils/first_paint.h"

#include <QApplication>
#include <QDebug>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QStackedLayout>
#include <QTranslator>
#include <QVBoxLayout>

namespace veltra {
namespace {

// The plain screen shown while the session is restored: no router, no theme.
QWidget* loadingScreen(QWidget* parent) {
    auto* screen = new QWidget(parent);
    screen->setObjectName(QStringLiteral("loadingScreen"));
    auto* layout = new QVBoxLayout(screen);
    layout->addStretch();
    auto* spinner = new Spinner(screen, 36, QColor(0x14, 0xC5, 0x07));
    spinner->setRunning(true);
    layout->addWidget(spinner, 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    auto* text = new QLabel(QStringLiteral("Chargement..."), screen);
    text->setObjectName(QStringLiteral("loadingText"));
    text->setStyleSheet(QStringLiteral("color: grey;"));
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addStretch();
    return screen;
}

// Shown instead of the application when the server's address is refused.
QWidget* refusalScreen(const QString& message, QWidget* parent) {
    auto* screen = new QWidget(parent);
    screen->setObjectName(QStringLiteral("startRefusal"));
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(48, 48, 48, 48);
    layout->addStretch();
    auto* title = new QLabel(QStringLiteral("Démarrage impossible"), screen);
    title->setObjectName(QStringLiteral("startRefusalTitle"));
    QFont font = title->font();
    font.setBold(true);
    // Relative to the inherited size: 10 pt becomes 14 pt.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    title->setFont(font);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    auto* text = new QLabel(message, screen);
    text->setObjectName(QStringLiteral("startRefusalText"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setMaximumWidth(640);
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addStretch();
    return screen;
}

}  // namespace

void applyAppSettings() {
    // Runs once per process, so that a second window or a later call does not install the
    // translator again.
    static bool applied = false;
    if (applied) return;
    applied = true;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* name : {"qtbase_fr"}) {
        auto* translator = new QTranslator(qApp);
        if (translator->load(QString::fromLatin1(name), dir)) {
            QCoreApplication::installTranslator(translator);
        } else {
            // Without the translation file Qt's own texts stay untranslated and the start goes on.
            delete translator;
        }
    }
    // Null when the running instance is not a QApplication; the theme is then left out.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) AppTheme::theme.apply(*app);
}

VeltraApp::VeltraApp(Container& container, VeltraAppOptions options, QWidget* parent)
    : QWidget(parent), _container(container), _options(options) {
    setObjectName(QStringLiteral("veltraApp"));
    setWindowTitle(QString::fromLatin1(title));
    _stack = new QStackedLayout(this);
    _stack->setContentsMargins(0, 0, 0, 0);
    // Must be added before `initState`, so there is a page to see while the restore waits.
    _stack->addWidget(loadingScreen(this));
    initState();
}

VeltraApp::~VeltraApp() { dispose(); }

void VeltraApp::initState() {
    // A server address that would carry the password in clear: said at once, nothing else starts.
    if (const auto refusal = baseUrlRefusal(_container.read(desktopApiClientProvider).httpClient.baseUrl())) {
        qDebug().noquote() << "START ERROR: " + *refusal;
        _stack->addWidget(refusalScreen(*refusal, this));
        _stack->setCurrentIndex(_stack->count() - 1);
        _isRestoring = false;
        return;
    }
    _lifecycle = connect(qApp, &QGuiApplication::applicationStateChanged, this,
                         [this](Qt::ApplicationState state) { didChangeAppLifecycleState(state); });
    // A token the server no longer takes ends the session as its expiry does.
    QPointer self(this);
    _container.read(desktopApiClientProvider).onSessionRejected = [self] {
        // The zero timer puts the logout off to the next turn of the event loop, after the API
        // client has finished with the call that reported the refusal. With `self` as its context
        // the timer is dropped if the widget goes first.
        if (self)
            QTimer::singleShot(0, self, [self] {
                if (self) self->_endRejectedSession();
            });
    };
    _restoreSession();
    _sessionTimer.setInterval(_options.sessionCheckInterval);
    connect(&_sessionTimer, &QTimer::timeout, this, [this] { _checkSessionExpiry(); });
    _sessionTimer.start();
}

void VeltraApp::dispose() {
    _sessionTimer.stop();
    disconnect(_lifecycle);
    // Called from the destructor, which no exception may leave. The callback is cleared because
    // the client belongs to the container and not to this widget.
    try {
        _container.read(desktopApiClientProvider).onSessionRejected = nullptr;
    } catch (...) {
    }
}

void VeltraApp::didChangeAppLifecycleState(Qt::ApplicationState state) {
    // A session that ran out while the application was in the background is noticed at once, not
    // at the next tick.
    if (state == Qt::ApplicationActive) _checkSessionExpiry();
}

QCoro::Task<> VeltraApp::_restoreSession() {
    QPointer self(this);
    // Taken before the first `co_await`: afterwards `this` may be gone and `_container` must not
    // be read through it.
    Container& container = _container;
    try {
        auto session = co_await container.read(desktopAuthRepositoryProvider).restoreSession();
        if (session) {
            // The token goes to the client before the desk query below, which is already a request
            // of the restored session.
            container.read(desktopApiClientProvider).authToken = session->token;
            container.set(authTokenProvider, std::optional<QString>(session->token));
            container.set(currentOperateurProvider, std::optional<Operateur>(session->operateur));
            container.set(currentAbilitiesProvider, session->abilities);
            // Has its own handler so that a failed desk query leaves the session signed in, just
            // without a desk being set.
            try {
                auto desk = co_await container.read(desktopGuichetRepositoryProvider).getCurrentGuichet();
                if (self) container.set(currentGuichetProvider, std::move(desk));
            } catch (...) {
                // The holder stays as it was.
            }
        }
    } catch (...) {
        // Signed out (or what was already stored stays).
    }
    // Reached after success and failure alike; from here on members are used, so a destroyed
    // widget ends the coroutine.
    if (!self) co_return;
    _isRestoring = false;
    // Comes before the recovery message, so that the message appears over the routed pages and not
    // over the loading screen.
    _showRouted();
    _reportStoreRecovery();
    // Not before the window has been painted: the check's first request starts the network stack.
    afterFirstPaint(this, [this] { _checkForUpdate(); });
}

QString storeRecoveryMessage(const db::StoreRecovery& recovery) {
    QString text = QStringLiteral(
        "La copie locale des données était endommagée : elle a été reconstruite et "
        "l’ancien fichier a été conservé.");
    // An unknown count is not the same as zero: 3 gives "non récupérées : 3.", 0 gives "non
    // récupérées : 0.", and an empty value gives the sentence saying the number is unknown.
    if (recovery.lost)
        text += QStringLiteral(" Opérations en attente non récupérées : %1.").arg(*recovery.lost);
    else
        text += QStringLiteral(" Le nombre d’opérations en attente non récupérées est inconnu.");
    return text;
}

void VeltraApp::_reportStoreRecovery() {
    const auto& recovery = _container.read(databaseProvider).recovery();
    // Empty when the local store did not have to be rebuilt.
    if (!recovery) return;
    qDebug().noquote() << "STORE REBUILT: damaged file kept as " + recovery->keptAs;
    showMessageWithAction(this, storeRecoveryMessage(*recovery), MessageStyle(MessageColors::warning), QStringLiteral("OK"), {},
                          /*persistent=*/true);
}

void VeltraApp::_showRouted() {
    // The style must be in place before the pages are built; the call does nothing if the settings
    // were applied earlier.
    applyAppSettings();
    _routed = new RouterView(_container.read(routerProvider), this);
    _routed->setObjectName(QStringLiteral("routedApp"));
    if (_options.dragScrolling) installDragScrolling(_routed);
    _stack->addWidget(_routed);
    _stack->setCurrentWidget(_routed);
    // Set by `_forceLogout` when the session ended before there was a router view to navigate;
    // used once and cleared.
    if (_expiredNotice) {
        _expiredNotice = false;
        _container.read(routerProvider).go(QStringLiteral("/login?expired=1"));
    }
    emit restored();
}

QCoro::Task<> VeltraApp::_checkSessionExpiry() {
    // One check (and its logout) at a time: a tick or a return to the foreground while the logout
    // is on its way must not log out twice.
    if (_sessionCheckRunning) co_return;
    // Set before the first `co_await`, as a second tick can arrive as soon as this one is
    // suspended.
    _sessionCheckRunning = true;
    QPointer self(this);
    Container& container = _container;
    try {
        // With nobody signed in, the repository is not asked.
        if (container.read(currentOperateurProvider)) {
            const bool expired = co_await container.read(desktopAuthRepositoryProvider).isSessionExpired();
            if (expired && self) co_await _forceLogout();
        }
    } catch (...) {
        // Not shown; the next tick tries again.
        qDebug().noquote() << "SESSION CHECK ERROR: " + errorLogText(std::current_exception());
    }
    // Also reached after an error, since the handler above swallows it; otherwise one failure
    // would end all later checks.
    if (self) _sessionCheckRunning = false;
}

QCoro::Task<> VeltraApp::_endRejectedSession() {
    // Nobody signed in (several requests failing together, or the logout's own answer): nothing to end.
    if (!_container.read(currentOperateurProvider)) co_return;
    qDebug().noquote() << "SESSION REJECTED: the server refused the session's token (401)";
    co_await _forceLogout();
}

QCoro::Task<> VeltraApp::_forceLogout() {
    if (_loggingOut) co_return;  // the expiry and a refused token may meet
    _loggingOut = true;
    QPointer self(this);
    Container& container = _container;
    try {
        // Awaited while the token is still set. A failure is only logged: the local session is
        // cleared below whether or not the logout succeeded.
        co_await container.read(desktopAuthRepositoryProvider).logout();
    } catch (...) {
        qDebug().noquote() << "LOGOUT ERROR: " + errorLogText(std::current_exception());
    }
    // Done through the local reference even if the widget has gone, so that the container does not
    // keep a signed-in state. Clearing the operator also turns later expiry checks into no-ops.
    container.read(desktopApiClientProvider).authToken.reset();
    container.set(authTokenProvider, std::optional<QString>());
    container.set(currentOperateurProvider, std::optional<Operateur>());
    container.set(currentAbilitiesProvider, QStringList());
    if (!self) co_return;
    // Reset only now that the providers are empty; a call arriving earlier returns at the top
    // instead of logging out again.
    _loggingOut = false;
    // Ended while the restore still runs (its desk query was refused): said once the router shows.
    if (_routed)
        container.read(routerProvider).go(QStringLiteral("/login?expired=1"));
    else
        _expiredNotice = true;
}

QCoro::Task<> VeltraApp::_checkForUpdate() {
    // Refers to a static object, so it stays valid while the check is suspended.
    const UpdateCheck& check = registeredUpdateCheck();
    // An empty function means that no check was registered.
    if (!check) co_return;
    try {
        // Gets a QPointer so that the check can tell, after its own waits, whether the window
        // still exists.
        co_await check(_container, QPointer<QWidget>(this));
    } catch (...) {
        // Silent: no network, no feed, no release.
    }
}

}  // namespace veltra
