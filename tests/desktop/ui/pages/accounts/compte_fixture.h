#pragma once
// The account pages inside the routed application: the client on the fake server, a real store in
// a temporary home, a connectivity service that does not probe, a fixed clock, and stand-ins for the
// pages of other areas.
#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "support/fake_server.h"
#include "support/wait_until.h"
#include "ui/controls/message_bar.h"
#include "ui/router/router.h"
#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace veltra::test {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A page of another area: names itself.
class StandInPage : public QWidget {
public:
    StandInPage(const QString& name, QWidget* parent) : QWidget(parent) { setObjectName(name); }
};

inline PageFactories compteTestPages() {
    PageFactories f = registeredPages();
    for (const char* name : {"DashboardPage", "LoginPage"}) {
        const QString n = QString::fromLatin1(name);
        f.insert(n, [n](Container&, const RouteParams&, QWidget* parent) -> QWidget* { return new StandInPage(n, parent); });
    }
    return f;
}

struct CompteFixture : ::testing::Test {
    QTemporaryDir home;
    FakeServer server;
    Container container;
    std::shared_ptr<CustomPlatformServices> platform;
    std::shared_ptr<ApiClient> api;
    std::unique_ptr<RouterView> view;

    CompteFixture() {
        using namespace std::chrono_literals;
        AppTheme::theme.apply(*qApp);
        platform = std::make_shared<CustomPlatformServices>(home.path());
        platform->setNow(QDateTime(QDate(2025, 3, 14), QTime(9, 30)));
        api = std::make_shared<ApiClient>(ApiClientOptions{.baseUrl = server.baseUrl(), .connectTimeout = 3s, .receiveTimeout = 3s});
        container.override<PlatformServices>(platformServicesProvider, platform);
        container.override(desktopApiClientProvider, api);
        container.override(apiClientProvider, api);
        container.override<ConnectivityService>(connectivityServiceProvider, [](Container& c) {
            return std::make_shared<ConnectivityService>(c.read(desktopApiClientProvider));
        });
        container.override(routerProvider, [](Container& c) { return std::make_shared<Router>(c, compteTestPages()); });
    }
    ~CompteFixture() override {
        view.reset();
        container.dispose();
    }

    void setOnline() { container.read(connectivityServiceProvider).setOnline(); }

    void signIn(const QStringList& abilities) {
        Operateur op;
        op.LoginOp = QStringLiteral("akone");
        container.set(currentOperateurProvider, std::optional<Operateur>(op));
        container.set(currentAbilitiesProvider, abilities);
    }

    Router& router() { return container.read(routerProvider); }

    // Shows the application at `location` and gives its page.
    template <class Page>
    Page* open(const QString& location) {
        if (!view) {
            view = std::make_unique<RouterView>(router());
            view->resize(1280, 900);
            view->show();
        }
        router().go(location);
        return qobject_cast<Page*>(router().current().page());
    }

    QString location() { return router().location(); }

    QString message() {
        QLabel* bar = currentMessage(view.get());
        return bar && bar->isVisible() ? bar->text() : QString();
    }
    QString messageColor() {
        QLabel* bar = currentMessage(view.get());
        return bar ? bar->property("messageColor").toString() : QString();
    }

    // The dialog of that object name now shown, or null.
    template <class D = QDialog>
    static D* openDialog(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name && w->isVisible()) return qobject_cast<D*>(w);
            if (auto* d = w->findChild<D*>(name); d && d->isVisible()) return d;
        }
        return nullptr;
    }

    // The query parameters of the last request to `path`, as received (still encoded).
    QByteArray lastQuery(const QString& path) {
        auto r = server.lastRequest(path);
        return r ? r->rawQuery : QByteArray("<none>");
    }
};

}  // namespace veltra::test
