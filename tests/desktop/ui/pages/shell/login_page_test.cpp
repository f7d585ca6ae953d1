/*
 * Drives the login page inside the running app shell against a fake HTTP server, and checks what a
 * sign-in leaves in the API client, the provider container, the local database and the message
 * bar. A test prepares its server answers first where it needs them, brings the page up with
 * openLogin, fills both fields with type, then submits by click or Return and waits on the event
 * loop for the outcome. The shell fixture supplies the server, the container and the database, so
 * the same objects show both what a successful login stores and that a failed one stores nothing.
 */
#include "desktop/ui/shell_fixture.h"

#include "database/daos/guichet_dao.h"
#include "ui/pages/shell/login_page.h"

#include <QLabel>
#include <QPushButton>

using namespace veltra;
using namespace veltra::test;
using namespace std::chrono_literals;

struct LoginTest : ShellFixture {
    // Returns void because ASSERT_TRUE needs it. A failed wait ends this helper, not the test that
    // called it.
    void openLogin(bool dragScrolling = false) {
        startApp(std::chrono::hours(1), dragScrolling);
        ASSERT_TRUE(waitUntil([&] { return pageName() == "LoginPage"; }));
    }
    QLineEdit* identifiant() { return find<QLineEdit>("loginIdentifiant"); }
    QLineEdit* password() { return find<QLineEdit>("loginPassword"); }
    QPushButton* submit() { return find<QPushButton>("loginSubmit"); }
    // Clears both fields first because key clicks add to what is already there; that lets a test
    // call this again with new values.
    void type(const QString& id, const QString& pw) {
        identifiant()->clear();
        password()->clear();
        QTest::keyClicks(identifiant(), id);
        QTest::keyClicks(password(), pw);
    }
};

TEST_F(LoginTest, SignsInWithTheTrimmedIdentifierAndLandsOnTheDashboard) {
    // Puts another operator's desk in place before the login, so that its absence at the end shows
    // the sign-in dropped it.
    setDesk(makeGuichet(9, "someone-else"));
    // The 200 ms delay keeps the login pending while the second Return and the click arrive below.
    server.on("POST", ApiEndpoints::authLogin)
        .reply(200, Json{{"token", "tok-1"},
                         {"operateur", {{"LoginOp", "admin"}, {"CodeGroupe", "ADMIN"}}},
                         {"abilities", {"clients:view"}}})
        .delay(200ms);
    openLogin();
    // The keyboard starts in the identifier; Tab leads to the password.
    ASSERT_TRUE(waitUntil([&] { return identifiant()->hasFocus(); }));
    QTest::keyClick(identifiant(), Qt::Key_Tab);
    EXPECT_TRUE(password()->hasFocus());

    // The two values are treated differently: "  admin " goes out as "admin", while " secret "
    // keeps its spaces because they may belong to the password.
    type("  admin ", " secret ");
    QTest::keyClick(password(), Qt::Key_Return);
    // Checked without waiting: the button must be disabled by the time the key event returns, or
    // the next two submits would go through.
    EXPECT_FALSE(submit()->isEnabled());
    QTest::keyClick(password(), Qt::Key_Return);  // a login is under way: ignored
    QTest::mouseClick(submit(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return pageName() == "DashboardPage"; }));
    // Three submits, one request. The assertion also guards the dereference of lastRequest on the
    // next line.
    ASSERT_EQ(server.count(ApiEndpoints::authLogin), 1);
    EXPECT_EQ(server.lastRequest(ApiEndpoints::authLogin)->json(), (Json{{"LoginOp", "admin"}, {"MotPasseOp", " secret "}}));
    EXPECT_EQ(api->authToken, "tok-1");
    EXPECT_EQ(container.read(authTokenProvider), "tok-1");
    EXPECT_EQ(container.read(currentOperateurProvider)->LoginOp, "admin");
    EXPECT_EQ(container.read(currentAbilitiesProvider), QStringList{"clients:view"});
    EXPECT_FALSE(desk());  // another operator's desk is not this one's
    const auto saved = database->authDao().getSavedAuth();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->token, "tok-1");
}

TEST_F(LoginTest, SigningInLoadsTheCashiersOpenDeskAsARestartDoes) {
    server.on("POST", ApiEndpoints::authLogin)
        .reply(200, Json{{"token", "tok-2"},
                         {"operateur", {{"LoginOp", "caisse1"}, {"CodeGroupe", "CAISSE"}}},
                         {"abilities", {"guichet:open"}}});
    // The desk is fetched from the server during sign-in. It must then reach both the running
    // state and the local database, which are checked separately at the end.
    server.on("GET", ApiEndpoints::guichetsCurrent)
        .reply(200, Json{{"data", {{"IndexGuichet", 7}, {"LoginOp", "caisse1"}, {"SoldeOuverture", 50000}}}});
    openLogin();
    type("caisse1", "pw");
    QTest::mouseClick(submit(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return pageName() == "DashboardPage"; }));
    EXPECT_EQ(server.count(ApiEndpoints::guichetsCurrent, "GET"), 1);
    // The bearer header shows that the new token was in place before the desk was requested.
    EXPECT_EQ(server.lastRequest(ApiEndpoints::guichetsCurrent)->header("Authorization"), "Bearer tok-2");
    ASSERT_TRUE(desk());
    EXPECT_EQ(desk()->IndexGuichet, 7);
    EXPECT_TRUE(database->guichetDao().getCurrentGuichet("caisse1"));
}

TEST_F(LoginTest, FailuresAreWordedAndStoreNothing) {
    struct Case {
        int status;
        QByteArray body;
        QString message;
    };
    // The 422 rows fix the order of preference: field errors first, then the message, then a
    // general sentence. In the second row the list gives two lines and the single string a third,
    // and the message "x" is dropped. A 401 does not quote the server, and a 500 does so when its
    // body holds a message.
    const Case cases[] = {
        {401, R"({"message":"Unauthenticated."})", "Identifiant ou mot de passe incorrect."},
        {422, R"({"errors":{"LoginOp":["Trop court","Inconnu"],"MotPasseOp":"Requis"},"message":"x"})",
         "Trop court\nInconnu\nRequis"},
        {422, R"({"errors":{}})", "Erreur de validation."},
        {422, R"({"errors":{},"message":"Compte bloqué"})", "Compte bloqué"},
        {500, R"({"message":"Serveur indisponible"})", "Serveur indisponible"},
        {500, "<html>oops</html>", "Le serveur a rencontré une erreur (code 500). Réessayez plus tard."},
    };
    int index = 0;
    // The handler reads index by reference, so one registration serves the whole table; index is
    // declared outside the loop for that reason.
    server.on("POST", ApiEndpoints::authLogin).handle([&](const RecordedRequest&) {
        const Case& c = cases[index];
        return c.body.startsWith('<') ? FakeReply::text(c.status, c.body, "text/html")
                                      : FakeReply::text(c.status, c.body, "application/json");
    });
    openLogin(true);  // clicks pass through the drag-scrolling areas
    for (index = 0; index < int(std::size(cases)); ++index) {
        // Without this the message from the previous round would satisfy the wait below at once.
        hideMessage(top());
        type("admin", "bad");
        QTest::mouseClick(submit(), Qt::LeftButton);
        // Waits for the button as well as the message, since the next round's click needs it
        // enabled.
        ASSERT_TRUE(waitUntil([&] { return !messageText().isEmpty() && submit()->isEnabled(); })) << index;
        EXPECT_EQ(messageText(), cases[index].message) << index;
        EXPECT_EQ(messageColor(), "#e53935");
    }
    EXPECT_EQ(pageName(), "LoginPage");
    EXPECT_FALSE(container.read(currentOperateurProvider));
    EXPECT_FALSE(api->authToken);
    EXPECT_FALSE(database->authDao().getSavedAuth());
}

TEST_F(LoginTest, NoServerSaysSo) {
    // Comes before openLogin, so the app is started with an address that refuses connections.
    useServer(FakeServer::refusingUrl());
    openLogin();
    type("admin", "pw");
    QTest::mouseClick(submit(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !messageText().isEmpty(); }));
    EXPECT_EQ(messageText(), QStringLiteral("Impossible de se connecter au serveur. Vérifiez votre connexion."));
    EXPECT_TRUE(submit()->isEnabled());

    // The wording goes by the kind of failure.
    for (auto kind : {HttpFailure::Kind::connectionTimeout, HttpFailure::Kind::sendTimeout, HttpFailure::Kind::receiveTimeout,
                      HttpFailure::Kind::connectionError}) {
        // Calls the wording function directly with a constructed failure, so no request or real
        // timeout is needed.
        EXPECT_EQ(LoginPage::_extractErrorMessage(std::make_exception_ptr(HttpFailure(kind, "POST", "/api/v1/auth/login"))),
                  QStringLiteral("Impossible de se connecter au serveur. Vérifiez votre connexion."));
    }
}

TEST_F(LoginTest, ValidationOnSubmitAndTheExpiryMessage) {
    openLogin();
    // A blank identifier counts as missing, unlike a blank password, so just one of the two labels
    // shows.
    type("   ", "   ");
    QTest::mouseClick(submit(), Qt::LeftButton);
    auto* idError = find<QLabel>("loginIdentifiantError");
    auto* pwError = find<QLabel>("loginPasswordError");
    EXPECT_TRUE(idError->isVisible());
    EXPECT_EQ(idError->text(), "Identifiant requis");
    EXPECT_FALSE(pwError->isVisible());  // spaces count as a password
    type("admin", "");
    QTest::keyClick(password(), Qt::Key_Return);
    EXPECT_FALSE(idError->isVisible());
    EXPECT_TRUE(pwError->isVisible());
    EXPECT_EQ(pwError->text(), "Mot de passe requis");
    // Gives a request sent by mistake time to reach the server before the count is read.
    QTest::qWait(50);
    EXPECT_EQ(server.count(ApiEndpoints::authLogin), 0);

    // The eye shows and hides the password.
    EXPECT_EQ(password()->echoMode(), QLineEdit::Password);
    password()->findChild<QAction*>("loginTogglePassword")->trigger();
    EXPECT_EQ(password()->echoMode(), QLineEdit::Normal);

    // Field errors stay in their labels and leave the message bar empty, so the wait below can be
    // met by the expiry message alone.
    EXPECT_EQ(messageText(), "");
    router().go("/login?expired=1");
    ASSERT_TRUE(waitUntil([&] { return !messageText().isEmpty(); }));
    EXPECT_EQ(messageText(), QStringLiteral("Session expirée après 24h. Veuillez vous reconnecter."));
    EXPECT_EQ(messageColor(), "#f57c00");
}
