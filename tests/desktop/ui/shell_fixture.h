#pragma once
// A graph for the shell's widget tests: the server client on the fake server, a sign-in that posts
// to it, settable desk and connectivity sources, and a router whose pages name themselves.
#include "network/api_client.h"
#include "network/api_endpoints.h"
#include "providers/abstract_providers.h"
#include "providers/session_providers.h"
#include "repositories/auth_repository.h"
#include "support/fake_server.h"
#include "support/wait_until.h"
#include "ui/router/router.h"
#include "ui/shell_sources.h"

#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace veltra::test {

// Posts the login to the server and reads the answer, as the desktop repository does.
class ServerAuthRepository : public AuthRepository {
public:
    explicit ServerAuthRepository(ApiClient& api) : _api(api) {}
    QCoro::Task<LoginResponse> login(LoginRequest request) override {
        auto response = co_await _api.httpClient.post(ApiEndpoints::authLogin, request.toJson());
        co_return LoginResponse::fromJson(response.data);
    }
    QCoro::Task<> logout() override {
        ++logouts;
        co_return;
    }
    QCoro::Task<std::optional<RestoredSession>> restoreSession() override { co_return std::nullopt; }
    QCoro::Task<bool> isSessionExpired() override { co_return false; }
    int logouts = 0;

private:
    ApiClient& _api;
};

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
    for (const char* name : {"DashboardPage", "ClientFormPage", "ClientDetailPage", "CompteDetailPage",
                             "CreditFormPage", "SimulationEcheancierPage", "CoffrePage", "ChequeEncaissementPage",
                             "VirementDetailPage", "DepotPage"}) {
        const QString n = QString::fromLatin1(name);
        f.insert(n, [n](Container&, const RouteParams& p, QWidget* parent) -> QWidget* { return new NamedPage(n, p, parent); });
    }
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

struct ShellFixture : ::testing::Test {
    ShellFixture() {
        using namespace std::chrono_literals;
        api = std::make_shared<ApiClient>(ApiClientOptions{.baseUrl = server.baseUrl(), .connectTimeout = 3s, .receiveTimeout = 3s});
        auth = std::make_shared<ServerAuthRepository>(*api);
        sources = std::make_shared<SettableShellSources>();
        container.override(apiClientProvider, api);
        container.override<AuthRepository>(authRepositoryProvider, auth);
        container.override<ShellSources>(shellSourcesProvider, sources);
        container.override(routerProvider, [](Container& c) { return std::make_shared<Router>(c, testPageFactories()); });
    }
    ~ShellFixture() override {
        view.reset();
        container.dispose();
    }

    // Shows the routed application in a window.
    RouterView& showApp() {
        view = std::make_unique<RouterView>(container.read(routerProvider));
        view->resize(1280, 720);
        view->show();
        return *view;
    }
    Router& router() { return container.read(routerProvider); }
    void signIn(const Operateur& op, const QStringList& abilities) {
        container.set(currentOperateurProvider, std::optional<Operateur>(op));
        container.set(currentAbilitiesProvider, abilities);
    }
    // The page shown now (inside the frame or not).
    QWidget* page() { return router().current().page(); }
    QString pageName() {
        QWidget* p = page();
        return p ? p->property("routePage").toString() : QString();
    }

    FakeServer server;
    Container container;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<ServerAuthRepository> auth;
    std::shared_ptr<SettableShellSources> sources;
    std::unique_ptr<RouterView> view;
};

}  // namespace veltra::test
