/*
 * Keeps one AppRouter for the current operator and abilities, and places its screen in a widget.
 * Router watches both session values, replaces the AppRouter when they change and sends the new
 * one to "/". Within an AppRouter, go applies the redirects, _show builds the page, and _setScreen
 * announces a new screen, which RouterView then puts in its layout. Replaced routers, screens and
 * pages are deleted through the event loop, since one of them may still be on the call stack.
 */
#include "ui/router/router.h"

#include "providers/session_providers.h"
#include "ui/app_scaffold.h"

#include <QDebug>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace veltra {

AppRouter::AppRouter(Container& container, const PageFactories& factories, std::optional<Operateur> operateur,
                     QStringList abilities)
    : _container(container), _factories(factories), _operateur(std::move(operateur)), _abilities(std::move(abilities)) {}

AppRouter::~AppRouter() {
    // The screen may be handling the event that replaced this router.
    if (_screen) {
        _screen->hide();
        _screen->deleteLater();
    }
}

void AppRouter::go(const QString& location) {
    if (_navigating) {
        // A page asked to navigate while being built: go there once this navigation is done.
        _pendingLocation = location;
        return;
    }
    QString target = location.isEmpty() ? QStringLiteral("/") : location;
    int redirects = 0;
    bool looped = false;
    // Five redirects are followed; a sixth counts as a loop.
    while (auto next = redirectFor(matchedLocationOf(target), _operateur, _abilities)) {
        if (++redirects > kRedirectLimit) {
            looped = true;
            break;
        }
        target = *next;
    }
    if (looped) {
        qDebug().noquote() << "Router: too many redirects from" << location;
        target = location;
    }
    // The whole string is compared, so going from "/clients" to "/clients?page=2" builds the page
    // again.
    if (target == _location && _screen && !looped) return;
    _navigating = true;
    // An empty target makes _show display the redirect message. It also stores that empty
    // location, which is why the requested one is put back afterwards.
    _show(looped ? QString() : target);
    _navigating = false;
    if (looped) _location = location;
    // The pending location is cleared before the nested call, which may set a new one. Only the
    // last request made during a navigation is kept.
    if (auto pending = std::exchange(_pendingLocation, std::nullopt)) go(*pending);
}

void AppRouter::_show(const QString& target) {
    auto match = target.isEmpty() ? std::nullopt : matchRoute(target);
    _location = target;
    _matchedLocation = matchedLocationOf(target);
    // Without a match the message still appears inside the frame, so the navigation around it
    // remains.
    const bool insideFrame = !match || match->route->insideFrame;

    QWidget* page = nullptr;
    QWidget* parent = nullptr;
    if (insideFrame) {
        // The frame is reused from page to page, and created again only after a frameless screen
        // has replaced it.
        if (!_frame) _frame = new AppScaffold(_container);
        parent = _frame;
    }
    if (!match) {
        page = new NeutralPage(target.isEmpty() ? QStringLiteral("Trop de redirections.") : QStringLiteral("Page introuvable."),
                               parent);
    } else if (auto f = _factories.find(QString::fromLatin1(match->route->page)); f != _factories.end()) {
        try {
            page = (*f)(_container, match->params, parent);
        } catch (const std::exception& e) {
            qDebug().noquote() << "ERROR: " << e.what();
            page = nullptr;
        }
        if (!page) page = new NeutralPage(QStringLiteral("Cette page n’a pas pu être ouverte."), parent);
    } else {
        page = new NeutralPage(QStringLiteral("Cette page n’est pas encore disponible."), parent);
    }
    page->setProperty("routePage", QString::fromLatin1(match ? match->route->page : ""));

    // A page that is itself the screen, such as the login page, is left to _setScreen. From
    // "/clients" to "/comptes" the screen is the frame, so the old page is retired here.
    if (_page && _page != _screen) {
        _page->hide();
        _page->deleteLater();
    }
    _page = page;
    if (insideFrame) {
        _frame->setPage(page, _matchedLocation);
        _setScreen(_frame);
    } else {
        _setScreen(page);
    }
}

void AppRouter::_setScreen(QWidget* screen) {
    if (_screen == screen) return;
    if (_screen) {
        _screen->hide();
        _screen->deleteLater();
        // Forgets the frame at once, since the deferred deletion would leave the pointer set and
        // the next framed page would reuse a dying frame.
        if (_screen == _frame) _frame = nullptr;
    }
    _screen = screen;
    emit screenChanged(screen);
}

Router::Router(Container& container, PageFactories factories) : _container(container), _factories(std::move(factories)) {
    container.state(currentOperateurProvider).watch(this, [this] { _markDirty(); });
    container.state(currentAbilitiesProvider).watch(this, [this] { _markDirty(); });
}

Router::~Router() = default;

AppRouter& Router::current() {
    // A caller does not wait for the timer set by _markDirty: the rebuild happens now, and the
    // timer then finds nothing to do.
    if (_dirty || !_router) _rebuild();
    return *_router;
}

void Router::_markDirty() {
    if (_dirty) return;
    _dirty = true;
    // Several holders change together (login, logouts): one rebuild once they are all set.
    QTimer::singleShot(0, this, [this] {
        if (_dirty) _rebuild();
    });
}

void Router::_rebuild() {
    _dirty = false;
    // Deferred so that the old router outlives any of its calls still running; its destructor then
    // retires its screen.
    if (_router) _router.release()->deleteLater();
    _router = std::make_unique<AppRouter>(_container, _factories, _container.read(currentOperateurProvider),
                                          _container.read(currentAbilitiesProvider));
    AppRouter* router = _router.get();
    // Announced before the first navigation, so that listeners are connected when screenChanged
    // brings the first screen.
    emit routerChanged(router);
    router->go(QStringLiteral("/"));
}

RouterView::RouterView(Router& router, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    connect(&router, &Router::routerChanged, this, &RouterView::_follow);
    _follow(&router.current());
}

void RouterView::_follow(AppRouter* router) {
    connect(router, &AppRouter::screenChanged, this, &RouterView::_place);
    _place(router->screen());
}

void RouterView::_place(QWidget* screen) {
    // A router that has not navigated yet has no screen; the previous one then stays until
    // screenChanged arrives.
    if (!screen || screen == _screen) return;
    if (_screen) {
        layout()->removeWidget(_screen);
        // Hidden but not deleted here: the AppRouter that made the screen disposes of it.
        _screen->hide();
    }
    _screen = screen;
    screen->setParent(this);
    layout()->addWidget(screen);
    // Needed because setParent hides the widget.
    screen->show();
}

NeutralPage::NeutralPage(const QString& text, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("neutralPage"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("neutralPageText"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #64748B; font-size: 13pt;"));
    // Equal stretches above and below keep the text at mid-height.
    layout->addStretch();
    layout->addWidget(label);
    layout->addStretch();
}

}  // namespace veltra
