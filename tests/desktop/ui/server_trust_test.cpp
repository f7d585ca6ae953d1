// The shell at the server's trust boundaries: a token the server refuses ends the session as its
// expiry does; a server address that would carry the password in clear stops the program at start;
// an untrusted certificate is said as such.
#include "shell_fixture.h"

#include "database/daos/sync_dao.h"
#include "support/tls_peer.h"
#include "ui/controls/error_presentation.h"

#include <QLabel>

using namespace veltra;
using namespace veltra::test;
using namespace std::chrono_literals;

namespace {

// The wording speaks of 24 hours, yet a refused token shows it too: both endings of a session
// share one message.
const QString expiredText = QStringLiteral("Session expirée après 24h. Veuillez vous reconnecter.");

// A request as a page sends it; its failure is shown as the page would show it.
void pageRequest(ShellFixture& f, const QString& path) {
    // The lambda captures nothing and takes its data as parameters, which the coroutine keeps in
    // its frame: the path stays valid after pageRequest returns, while the fixture is held by
    // reference and must outlive the request. The returned task is dropped, since a QCoro task
    // starts at once and goes on without its handle.
    [](ShellFixture& f, QString path) -> QCoro::Task<> {
        try {
            co_await f.api->httpClient.get(path);
        } catch (...) {
            // page() is read when the failure arrives, so the error goes to the page shown at that
            // moment, which may no longer be the one open when the request was sent.
            showError(f.page(), std::current_exception());
        }
    }(f, path);
}

}  // namespace

struct SessionEndTest : ShellFixture {};

TEST_F(SessionEndTest, ARevokedTokenEndsTheSessionKeepingQueuedWork) {
    const QDateTime login = now;
    seedSession(login);
    // One hour into the session, well short of 24 hours, so the age of the session cannot be what
    // ends it.
    now = login.addSecs(3600);
    database->syncDao().enqueue(QStringLiteral("t_client"), QStringLiteral("create"), QStringLiteral(R"({"Nom":"A"})"));
    connectivity->setOnline();
    // Gives the session a desk, so the later check that the desk survives has something to lose.
    server.on("GET", ApiEndpoints::guichetsCurrent).reply(200, Json{{"data", {{"IndexGuichet", 3}, {"LoginOp", "awa"}}}});
    startApp();
    ASSERT_TRUE(waitUntil([&] { return pageName() == "DashboardPage"; }));
    server.clearRequests();

    // Two requests refused together: one session end.
    server.on("GET", ApiEndpoints::clients).reply(401, Json{{"message", "Unauthenticated."}});
    server.on("GET", ApiEndpoints::comptes).reply(401, Json{{"message", "Unauthenticated."}});
    pageRequest(*this, ApiEndpoints::clients);
    // Neither call waits for its answer, so the second 401 can arrive while the first is already
    // ending the session.
    pageRequest(*this, ApiEndpoints::comptes);
    ASSERT_TRUE(waitUntil([&] { return pageName() == "LoginPage"; }));
    EXPECT_EQ(router().location(), "/login?expired=1");
    ASSERT_TRUE(waitUntil([&] { return messageText() == expiredText; }));
    EXPECT_FALSE(database->authDao().getSavedAuth());
    EXPECT_FALSE(api->authToken);
    EXPECT_FALSE(container.read(authTokenProvider));
    EXPECT_FALSE(container.read(currentOperateurProvider));
    EXPECT_TRUE(container.read(currentAbilitiesProvider).isEmpty());
    EXPECT_EQ(queued().size(), 1);  // the offline work waits for the next sign-in
    EXPECT_TRUE(desk());
    // The revoked token is not sent again, not even to the logout.
    QTest::qWait(100);
    // One logout call or none is accepted; two would mean that each 401 ended the session by
    // itself.
    EXPECT_LE(server.count(ApiEndpoints::authLogout), 1);
    if (const auto logout = server.lastRequest(ApiEndpoints::authLogout)) {
        EXPECT_FALSE(logout->hasHeader("Authorization"));
    }
    EXPECT_EQ(router().location(), "/login?expired=1");
}

TEST_F(SessionEndTest, RefusedAtTheRestoreTheLoginSaysTheSessionExpired) {
    const QDateTime login = now;
    seedSession(login);
    now = login.addSecs(3600);
    connectivity->setOnline();
    server.on("GET", ApiEndpoints::guichetsCurrent).reply(401, Json{{"message", "Unauthenticated."}});
    startApp();
    ASSERT_TRUE(waitRouted());
    // The end of the restore and the redirect may not coincide, so the address gets its own wait.
    ASSERT_TRUE(waitUntil([&] { return router().location() == "/login?expired=1"; }));
    EXPECT_EQ(pageName(), "LoginPage");
    EXPECT_FALSE(database->authDao().getSavedAuth());
    EXPECT_FALSE(container.read(currentOperateurProvider));
}

TEST_F(SessionEndTest, AWrongPasswordIsNoSessionEnd) {
    startApp();
    ASSERT_TRUE(waitUntil([&] { return pageName() == "LoginPage"; }));
    server.on("POST", ApiEndpoints::authLogin).reply(401, Json{{"message", "Identifiants invalides"}});
    find<QLineEdit>("loginIdentifiant")->setText("awa");
    find<QLineEdit>("loginPassword")->setText("faux");
    QTest::keyClick(find<QLineEdit>("loginPassword"), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return messageText() == "Identifiant ou mot de passe incorrect."; }));
    // Leaves time for a late redirect, so the address check below does not pass merely by being
    // early.
    QTest::qWait(50);
    EXPECT_EQ(router().location(), "/login");
}

TEST_F(SessionEndTest, APlainHttpServerAddressStopsTheProgramAtStart) {
    useServer(QUrl(QStringLiteral("http://api.veltrafinance.example")));
    startApp();
    auto* text = find<QLabel>("startRefusalText");
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->isVisible());
    // This check ties the label to baseUrlRefusal and the next pins the wording itself, so a
    // changed text in that function is noticed.
    EXPECT_EQ(text->text(), *baseUrlRefusal(QUrl(QStringLiteral("http://api.veltrafinance.example"))));
    EXPECT_TRUE(text->text().startsWith(QStringLiteral("Adresse du serveur refusée : « http://api.veltrafinance.example »")));
    EXPECT_EQ(find<QLabel>("startRefusalTitle")->text(), "Démarrage impossible");
    QTest::qWait(100);
    EXPECT_FALSE(app->routerView());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(SessionEndTest, AnUntrustedCertificateIsSaidAsSuchAtSignIn) {
    TlsPeer peer;
    if (!peer.ready()) GTEST_SKIP() << "no openssl command to make the certificate";
    useServer(peer.baseUrl());
    startApp();
    ASSERT_TRUE(waitUntil([&] { return pageName() == "LoginPage"; }));
    find<QLineEdit>("loginIdentifiant")->setText("awa");
    find<QLineEdit>("loginPassword")->setText("Mot2passe");
    QTest::keyClick(find<QLineEdit>("loginPassword"), Qt::Key_Return);
    // Accepts whichever message comes first and leaves the exact comparison to the next line, so a
    // wrong text is reported as such and not as a timeout.
    ASSERT_TRUE(waitUntil([&] { return !messageText().isEmpty(); }, std::chrono::seconds(10)));
    EXPECT_EQ(messageText(), "Le certificat de sécurité du serveur n’est pas reconnu : la connexion a été refusée.");
    EXPECT_TRUE(peer.received().isEmpty());
}
