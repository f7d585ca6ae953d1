/*
 * Assembles a complete VeltraApp for a test. buildGraph() replaces the container's providers with
 * objects the fixture owns, startApp() creates and shows the window on that container, and the
 * helpers below read the resulting page and message. Sessions are saved through the same database
 * the app's repository uses, so seedSession() belongs before startApp() when the app is to find
 * one. The message helpers and find() need a started app.
 */
#pragma once
// The root screen on a real saved-session store: the desktop sign-in repository over a database file
// in a temporary home, a settable clock, the fake server, a desk repository the test scripts, and a
// router whose pages name themselves.
#include "data_sources/remote/auth_remote_data_source.h"
#include "database/daos/auth_dao.h"
#include "desktop/desktop_fixture.h"
#include "repositories/desktop_auth_repository.h"
#include "repositories/guichet_repository.h"
#include "shell_fixture.h"
#include "support/task_runner.h"
#include "ui/controls/message_bar.h"
#include "ui/veltra_app.h"
#include "utils/app_exception.h"

#include <QCoroTimer>
#include <QLineEdit>

namespace veltra::test {

// The call is counted before the wait, so a pending or failing query counts too. `fail` and
// `current` are read after the delay, which lets a test change the outcome while the query is
// under way.
class ScriptedGuichetRepository : public GuichetRepository {
public:
    QCoro::Task<std::optional<Guichet>> getCurrentGuichet() override {
        ++calls;
        if (delay.count() > 0) co_await QCoro::sleepFor(delay);
        if (fail) throw AppException("desk query failed");
        co_return current;
    }
    // Neither method is a coroutine, so the exception leaves at the call itself and not when the
    // task is awaited.
    QCoro::Task<Guichet> ouvrirGuichet(double) override { throw AppException("not scripted"); }
    QCoro::Task<Guichet> fermerGuichet(qint64, double, double) override { throw AppException("not scripted"); }

    std::optional<Guichet> current;
    bool fail = false;
    std::chrono::milliseconds delay{0};
    int calls = 0;
};

struct AppFixture : DesktopFixture {
    // The app refers to the container and must go first. The container is then disposed while the
    // base fixture's api and database still exist, since base members are destroyed after this
    // body.
    ~AppFixture() override {
        app.reset();
        container.dispose();
    }

    // Saves a session as a login made at `at` would.
    void seedSession(const QDateTime& at, const QString& login = "awa", const QStringList& abilities = {"*"}) {
        // The clock is moved to `at` for the login, so the saved session bears that time, and is
        // put back afterwards.
        const QDateTime keep = now;
        Json keys = Json::array();
        for (const QString& k : abilities) keys.push_back(k.toStdString());
        now = at;
        server.on("POST", ApiEndpoints::authLogin)
            .reply(200, Json{{"token", "tok-saved"},
                             {"operateur", {{"LoginOp", login.toStdString()}, {"CodeGroupe", "ADMIN"}}},
                             {"abilities", keys}});
        // A separate repository performs the login. What the app's own repository later knows of
        // the session must therefore come from the database, not from memory.
        DesktopAuthRepository repo(std::make_unique<AuthRemoteDataSource>(*api), *database, *connectivity, platform);
        LoginRequest request;
        request.LoginOp = login;
        request.MotPasseOp = "pw";
        runTask(repo.login(request));
        // Drops the login from the record so that a test counts just the requests of the app.
        server.clearRequests();
        now = keep;
    }

    void buildGraph() {
        // Lets a test build the graph early to adjust it and still call startApp(), which then
        // keeps the overrides in place.
        if (built) return;
        built = true;
        auth = std::make_shared<DesktopAuthRepository>(std::make_unique<AuthRemoteDataSource>(*api), *database,
                                                       *connectivity, platform);
        // The empty deleter makes this a borrowed pointer: the fixture's `api` remains the owner,
        // and a normal deleter would free the client twice.
        container.override(apiClientProvider, std::shared_ptr<ApiClient>(api.get(), [](ApiClient*) {}));
        container.override<AuthRepository>(authRepositoryProvider, auth);
        container.override<GuichetRepository>(guichetRepositoryProvider, guichets);
        container.override<ShellSources>(shellSourcesProvider, sources);
        container.override(routerProvider, [](Container& c) { return std::make_shared<Router>(c, testPageFactories()); });
    }

    // The default interval of one hour is far longer than a test, so periodic work stays out
    // unless a test passes a shorter one.
    VeltraApp& startApp(std::chrono::milliseconds checkInterval = std::chrono::hours(1)) {
        buildGraph();
        app = std::make_unique<VeltraApp>(container, VeltraAppOptions{checkInterval, false});
        app->resize(1280, 720);
        app->show();
        return *app;
    }
    bool waitRouted() { return waitUntil([&] { return !app->isRestoring(); }); }

    Router& router() { return container.read(routerProvider); }
    QWidget* page() { return router().current().page(); }
    // Empty when no page is shown, so it can be polled before the first route is in place.
    QString pageName() {
        QWidget* p = page();
        return p ? p->property("routePage").toString() : QString();
    }
    QString messageText() {
        QLabel* bar = currentMessage(app.get());
        return bar ? bar->text() : QString();
    }
    QString messageColor() {
        QLabel* bar = currentMessage(app.get());
        return bar ? bar->property("messageColor").toString() : QString();
    }
    template <class W = QWidget>
    W* find(const char* name) {
        return app->findChild<W*>(QString::fromLatin1(name));
    }

    std::shared_ptr<DesktopAuthRepository> auth;
    std::shared_ptr<ScriptedGuichetRepository> guichets = std::make_shared<ScriptedGuichetRepository>();
    std::shared_ptr<SettableShellSources> sources = std::make_shared<SettableShellSources>();
    Container container;
    std::unique_ptr<VeltraApp> app;
    bool built = false;
};

}  // namespace veltra::test
