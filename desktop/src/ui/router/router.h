#pragma once
// Navigation by path: one router per signed-in operator and keys, rebuilt when they change.
#include "models/operateur.h"
#include "providers/container.h"
#include "ui/app_scaffold.h"
#include "ui/router/page_registry.h"
#include "ui/router/route_table.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace veltra {

// The registered pages; a route whose page is missing shows a neutral page.
inline PageFactories defaultPageFactories() { return registeredPages(); }

// One router: the operator and keys captured at creation, the current location and its screen
// (the login page, or the frame holding the page).
class AppRouter : public QObject {
    Q_OBJECT
public:
    AppRouter(Container& container, const PageFactories& factories, std::optional<Operateur> operateur, QStringList abilities);
    ~AppRouter() override;

    // Replaces the current location, after the redirect rules (at most kRedirectLimit in a row).
    void go(const QString& location);

    QString location() const { return _location; }
    QString matchedLocation() const { return _matchedLocation; }
    QWidget* screen() const { return _screen; }
    QWidget* page() const { return _page; }
    AppScaffold* frame() const { return _frame; }

signals:
    void screenChanged(QWidget* screen);

private:
    void _show(const QString& location);
    void _setScreen(QWidget* screen);

    Container& _container;
    const PageFactories& _factories;
    std::optional<Operateur> _operateur;
    QStringList _abilities;
    QString _location;
    QString _matchedLocation;
    QPointer<QWidget> _screen;
    QPointer<QWidget> _page;
    QPointer<AppScaffold> _frame;
    bool _navigating = false;
    std::optional<QString> _pendingLocation;
};

// The graph's router entry: the current AppRouter, replaced when the operator or keys change.
class Router : public QObject {
    Q_OBJECT
public:
    Router(Container& container, PageFactories factories);
    ~Router() override;

    // The current router; a change of operator or keys since the last one builds a new one first.
    AppRouter& current();
    void go(const QString& location) { current().go(location); }
    QString location() { return current().location(); }
    QString matchedLocation() { return current().matchedLocation(); }

signals:
    // A new router replaced the old one (it starts at "/").
    void routerChanged(veltra::AppRouter* router);

private:
    void _markDirty();
    void _rebuild();

    Container& _container;
    PageFactories _factories;
    std::unique_ptr<AppRouter> _router;
    bool _dirty = true;
};

inline const Provider<Router> routerProvider{"routerProvider",
                                             [](Container& c) { return std::make_shared<Router>(c, defaultPageFactories()); }};

// The widget that shows the current router's screen.
class RouterView : public QWidget {
    Q_OBJECT
public:
    explicit RouterView(Router& router, QWidget* parent = nullptr);
    QWidget* screen() const { return _screen; }

private:
    void _follow(AppRouter* router);
    void _place(QWidget* screen);

    QPointer<QWidget> _screen;
};

// The neutral page of a route whose page is not built yet, or of a path that matches no route.
class NeutralPage : public QWidget {
    Q_OBJECT
public:
    NeutralPage(const QString& text, QWidget* parent = nullptr);
};

}  // namespace veltra
