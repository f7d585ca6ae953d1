#pragma once
// The shell on the desktop graph: the server client on the fake server, the database file in a
// temporary home, a settable clock, a connectivity service that does not probe (tests set its
// state), and a router whose pages not built here name themselves.
#include "data_sources/remote/auth_remote_data_source.h"
#include "database/daos/auth_dao.h"
#include "desktop/desktop_fixture.h"
#include "network/api_endpoints.h"
#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "support/fake_server.h"
#include "support/task_runner.h"
#include "support/wait_until.h"
#include "ui/controls/message_bar.h"
#include "ui/router/router.h"
#include "ui/veltra_app.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace veltra::test {

// Stands for a page that a later change builds.
class NamedPage : public QWidget {
public:
    NamedPage(const QString& name, const RouteParams& params, QWidget* parent) : QWidget(parent), params(params) {
        setObjectName(name);
        new QLabel(name, this);
    }
    RouteParams params;
};

inline PageFactories testPageFactories() {
    PageFactories f = defaultPageFactories();
    for (const char* name :
         {"DashboardPage", "ClientFormPage", "ClientDetailPage", "CompteDetailPage", "CreditFormPage", "SimulationEcheancierPage",
          "CoffrePage", "ChequeEncaissementPage", "VirementDetailPage", "DepotPage", "GuichetPage", "ClientListPage"}) {
        const QString n = QString::fromLatin1(name);
        f.insert(n, [n](Container&, const RouteParams& p, QWidget* parent) -> QWidget* { return new NamedPage(n, p, parent); });
    }
    // Left unbuilt whatever the registry holds: the router's neutral page is tested on it.
    f.remove(QStringLiteral("GroupeListPage"));
    return f;
}

inline Operateur makeOperateur(const QString& login, std::optional<QString> group = std::nullopt,
                               std::optional<QString> title = std::nullopt) {
    Operateur op;
    op.LoginOp = login;
    op.CodeGroupe = std::move(group);
    op.FonctOperateur = std::move(title);
    return op;
}

inline Guichet makeGuichet(qint64 index, const QString& login) {
    Guichet g;
    g.IndexGuichet = index;
    g.LoginOp = login;
    return g;
}

template <class T>
std::shared_ptr<T> borrowed(T& object) {
    return std::shared_ptr<T>(&object, [](T*) {});
}

struct ShellFixture : DesktopFixture {
    ~ShellFixture() override {
        app.reset();
        view.reset();
        container.dispose();
    }

    // The graph's machine, client, store and probe are the fixture's; the rest is the desktop graph.
    void buildGraph() {
        if (built) return;
        built = true;
        bindDesktopProviders(container);
        container.override(platformServicesProvider, std::shared_ptr<PlatformServices>(borrowed(platform)));
        container.override(desktopApiClientProvider, borrowed(*api));
        container.override(databaseProvider, borrowed(*database));
        container.override(connectivityServiceProvider, borrowed(*connectivity));
        container.override(routerProvider, [](Container& c) { return std::make_shared<Router>(c, testPageFactories()); });
    }

    // Saves a session as a login made at `at` would.
    void seedSession(const QDateTime& at, const QString& login = "awa", const QStringList& abilities = {"*"}) {
        const QDateTime keep = now;
        now = at;
        Json keys = Json::array();
        for (const QString& k : abilities) keys.push_back(k.toStdString());
        server.on("POST", ApiEndpoints::authLogin)
            .reply(200, Json{{"token", "tok-saved"},
                             {"operateur", {{"LoginOp", login.toStdString()}, {"CodeGroupe", "ADMIN"}}},
                             {"abilities", keys}});
        DesktopAuthRepository repo(std::make_unique<AuthRemoteDataSource>(*api), *database, *connectivity, platform);
        LoginRequest request;
        request.LoginOp = login;
        request.MotPasseOp = "pw";
        runTask(repo.login(request));
        server.clearRequests();
        now = keep;
    }

    // The routed application alone, in a window.
    RouterView& showApp() {
        buildGraph();
        view = std::make_unique<RouterView>(container.read(routerProvider));
        view->resize(1280, 720);
        view->show();
        return *view;
    }
    // The root screen, with its session restore.
    VeltraApp& startApp(std::chrono::milliseconds checkInterval = std::chrono::hours(1), bool dragScrolling = false) {
        buildGraph();
        app = std::make_unique<VeltraApp>(container, VeltraAppOptions{checkInterval, dragScrolling});
        app->resize(1280, 720);
        app->show();
        return *app;
    }
    bool waitRouted() {
        return waitUntil([&] { return !app->isRestoring(); });
    }

    void signIn(const Operateur& op, const QStringList& abilities) {
        container.set(currentOperateurProvider, std::optional<Operateur>(op));
        container.set(currentAbilitiesProvider, abilities);
    }
    void setDesk(std::optional<Guichet> desk) { container.set(currentGuichetProvider, std::move(desk)); }
    std::optional<Guichet> desk() { return container.read(currentGuichetProvider); }

    Router& router() { return container.read(routerProvider); }
    // The page shown now (inside the frame or not).
    QWidget* page() { return router().current().page(); }
    QString pageName() {
        QWidget* p = page();
        return p ? p->property("routePage").toString() : QString();
    }
    QWidget* top() { return app ? static_cast<QWidget*>(app.get()) : view.get(); }
    QString messageText() {
        QLabel* bar = currentMessage(top());
        return bar ? bar->text() : QString();
    }
    QString messageColor() {
        QLabel* bar = currentMessage(top());
        return bar ? bar->property("messageColor").toString() : QString();
    }
    template <class W = QWidget>
    W* find(const char* name) {
        return top()->findChild<W*>(QString::fromLatin1(name));
    }

    Container container;
    std::unique_ptr<RouterView> view;
    std::unique_ptr<VeltraApp> app;
    bool built = false;
};

}  // namespace veltra::test
