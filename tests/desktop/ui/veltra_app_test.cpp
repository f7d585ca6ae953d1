#include "shell_fixture.h"

#include "ui/update_check.h"
#include "utils/app_exception.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLocale>

using namespace veltra;
using namespace veltra::test;
using namespace std::chrono_literals;

namespace {

int updateChecks = 0;
const UpdateCheckRegistration countChecks{[](Container&, QPointer<QWidget> root) -> QCoro::Task<> {
    ++updateChecks;
    throw AppException("feed unreachable");  // swallowed by the root
    co_return;
}};

const QString expiredText = QStringLiteral("Session expirée après 24h. Veuillez vous reconnecter.");

}  // namespace

struct RootTest : ShellFixture {};

TEST_F(RootTest, NoSavedSessionEndsOnTheLoginPageWithoutMessage) {
    const int checksBefore = updateChecks;
    startApp(50ms);
    ASSERT_TRUE(waitRouted());
    ASSERT_TRUE(waitUntil([&] { return pageName() == "LoginPage"; }));
    EXPECT_EQ(router().location(), "/login");
    EXPECT_EQ(server.count(ApiEndpoints::guichetsCurrent), 0);
    // French of France, with the toolkit's own French texts.
    EXPECT_EQ(QLocale().name(), "fr_FR");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annuler");
    EXPECT_EQ(app->windowTitle(), "Veltra Finance");
    EXPECT_TRUE(waitUntil([&] { return updateChecks == checksBefore + 1; }));
    QTest::qWait(200);  // several ticks of the expiry check: nobody signed in, nothing happens
    EXPECT_EQ(messageText(), "");
    EXPECT_EQ(updateChecks, checksBefore + 1);
    EXPECT_EQ(server.count(ApiEndpoints::authLogin), 0);
}

TEST_F(RootTest, LoadingScreenUntilTheRestoreEnds) {
    const QDateTime login = now;
    seedSession(login);
    now = login.addSecs(3600);
    server.on("GET", ApiEndpoints::guichetsCurrent)
        .reply(200, Json{{"data", {{"IndexGuichet", 4}, {"LoginOp", "awa"}}}})
        .delay(150ms);
    startApp();
    EXPECT_TRUE(app->isRestoring());
    auto* loading = find<QLabel>("loadingText");
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->text(), "Chargement...");
    EXPECT_TRUE(loading->isVisible());
    EXPECT_FALSE(app->routerView());

    ASSERT_TRUE(waitRouted());
    ASSERT_TRUE(waitUntil([&] { return pageName() == "DashboardPage"; }));
    EXPECT_FALSE(loading->isVisible());
    EXPECT_EQ(api->authToken, "tok-saved");
    EXPECT_EQ(container.read(authTokenProvider), "tok-saved");
    EXPECT_EQ(container.read(currentOperateurProvider)->LoginOp, "awa");
    EXPECT_EQ(container.read(currentAbilitiesProvider), QStringList{"*"});
    ASSERT_TRUE(desk());
    EXPECT_EQ(desk()->IndexGuichet, 4);
}

TEST_F(RootTest, TimerForcesTheLogoutOnceTheSessionTurns24Hours) {
    const QDateTime login = now;
    seedSession(login);
    now = login.addSecs(23 * 3600);
    server.on("GET", ApiEndpoints::guichetsCurrent).reply(200, Json{{"data", {{"IndexGuichet", 2}, {"LoginOp", "awa"}}}});
    connectivity->setOnline();
    // A slow logout answer: the timer ticks several times while it is on its way.
    server.on("POST", ApiEndpoints::authLogout).reply(200, Json{{"message", "ok"}}).delay(300ms);
    startApp(50ms);
    ASSERT_TRUE(waitUntil([&] { return pageName() == "DashboardPage"; }));
    QTest::qWait(150);  // ticks while the session is younger than 24 hours
    EXPECT_EQ(pageName(), "DashboardPage");

    now = login.addSecs(24 * 3600);
    ASSERT_TRUE(waitUntil([&] { return pageName() == "LoginPage"; }));
    EXPECT_EQ(router().location(), "/login?expired=1");
    EXPECT_EQ(server.count(ApiEndpoints::authLogout, "POST"), 1);
    EXPECT_FALSE(database->authDao().getSavedAuth());
    EXPECT_FALSE(api->authToken);
    EXPECT_FALSE(container.read(authTokenProvider));
    EXPECT_FALSE(container.read(currentOperateurProvider));
    EXPECT_TRUE(container.read(currentAbilitiesProvider).isEmpty());
    EXPECT_TRUE(desk());  // the forced logout leaves the desk alone
    ASSERT_TRUE(waitUntil([&] { return messageText() == expiredText; }));
    EXPECT_EQ(messageColor(), "#f57c00");
    EXPECT_TRUE(waitUntil([&] { return messageText().isEmpty(); }, 7s));
}

TEST_F(RootTest, ReturnToTheForegroundAloneForcesTheLogout) {
    const QDateTime login = now;
    seedSession(login);
    now = login.addSecs(3600);
    // The desk query fails (unscripted: 404) and nothing is stored: the holder stays empty.
    startApp();  // the timer would wait an hour
    ASSERT_TRUE(waitUntil([&] { return pageName() == "DashboardPage"; }));
    EXPECT_FALSE(desk());
    // The window's own activation at start is a return to the foreground too: let it pass first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.get()));
    QTest::qWait(20);

    now = login.addSecs(30 * 3600);
    app->didChangeAppLifecycleState(Qt::ApplicationInactive);
    app->didChangeAppLifecycleState(Qt::ApplicationHidden);
    QTest::qWait(50);
    EXPECT_EQ(pageName(), "DashboardPage");
    app->didChangeAppLifecycleState(Qt::ApplicationActive);
    ASSERT_TRUE(waitUntil([&] { return router().location() == "/login?expired=1"; }));
    EXPECT_EQ(server.count(ApiEndpoints::authLogout), 0);  // offline: no server call
    EXPECT_FALSE(database->authDao().getSavedAuth());
}

TEST_F(RootTest, SessionOlderThan24HoursAtStartIsDroppedWithoutMessage) {
    const QDateTime login = now;
    seedSession(login);
    now = login.addSecs(24 * 3600);
    startApp(50ms);
    ASSERT_TRUE(waitUntil([&] { return pageName() == "LoginPage"; }));
    EXPECT_EQ(router().location(), "/login");
    EXPECT_FALSE(database->authDao().getSavedAuth());
    EXPECT_FALSE(api->authToken);
    QTest::qWait(150);
    EXPECT_EQ(messageText(), "");
}

// A local file damaged between two runs: the start tells the user, in French, that the local copy
// was rebuilt, and sign-in works on the new store.
TEST_F(RootTest, DamagedStoreIsRebuiltAndTheUserIsTold) {
    seedSession(now.addSecs(-60));
    database->close();
    {
        QFile f(database->filePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(8192, '\x5A'));
    }
    startApp();
    ASSERT_TRUE(waitRouted());
    ASSERT_TRUE(waitUntil([&] { return pageName() == "LoginPage"; }));
    EXPECT_EQ(messageText(), QStringLiteral("La copie locale des données était endommagée : elle a été reconstruite et "
                                            "l’ancien fichier a été conservé. Le nombre d’opérations en attente non "
                                            "récupérées est inconnu."));
    ASSERT_TRUE(database->recovery());
    EXPECT_TRUE(QFile::exists(database->recovery()->keptAs));
    seedSession(now);  // a sign-in through the repository, saved in the new store
    EXPECT_TRUE(database->authDao().getSavedAuth());
}
