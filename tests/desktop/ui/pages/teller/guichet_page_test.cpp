/*
 * Drives GuichetPage against a scripted HTTP server and checks the widgets, the requests sent and
 * the desk held in currentGuichetProvider. The page tests register their replies before open(),
 * which shows the page and returns once the restore request is over; they then act on the widgets
 * or the provider and wait for the effect. When a route has two replies they are used in order, so
 * the second one describes the server after a retry or a refusal. The remaining tests call static
 * functions or look up routes, and need neither the server nor a visible page.
 */
#include "network/http_failure.h"
#include "teller_fixture.h"
#include "ui/pages/teller/guichet_page.h"
#include "ui/router/page_registry.h"
#include "utils/app_exception.h"

#include <QLineEdit>
#include <QPushButton>

namespace veltra::test {
namespace {

using namespace std::chrono_literals;

const QString kCurrent = QStringLiteral("/api/v1/guichets/current");
const QString kOuvrir = QStringLiteral("/api/v1/guichets/ouvrir");

// Serves both as reply payload, wrapped in "data", and as input to Guichet::fromJson. Two desks
// built here differ by IndexGuichet alone, so a test that tells desk 3 from desk 4 does so by that
// index.
Json desk(qint64 index) {
    return Json{
        {"IndexGuichet", index}, {"LoginOp", "akone"}, {"DateOuverture", "2025-03-14T08:00:00"}, {"SoldeOuverture", 50000}};
}
QString situationPath(qint64 index) { return QStringLiteral("/api/v1/guichets/%1/situation").arg(index); }

struct GuichetPageTest : TellerFixture {
    // Showing the page is what triggers the restore request, so replies have to be registered
    // before this call. The wait covers the restore only: the situation of the desk is a separate
    // request that tests wait for themselves.
    GuichetPage* open() {
        page = show<GuichetPage>();
        EXPECT_TRUE(waitUntil([&] { return server.count(kCurrent) == 1 && !isRestoring(); }));
        return page;
    }
    // The widget is looked up on each call and dereferenced directly, so the page has to hide it
    // after the restore rather than delete it.
    bool isRestoring() { return page->findChild<QWidget*>(QStringLiteral("guichetRestoring"))->isVisible(); }
    // Null when no descendant has both this name and this type. The default type suits text();
    // fields, buttons and cards need W spelled out.
    template <class W = QLabel>
    W* child(const char* name) {
        return page->findChild<W*>(QString::fromUtf8(name));
    }
    QString text(const char* name) { return child(name)->text(); }
    // Reads the shared state and not the page, so a test sees whether an action really changed the
    // desk known to the rest of the application.
    std::optional<Guichet> currentDesk() { return container.read(currentGuichetProvider); }

    // Null until open() has run, so child(), text() and isRestoring() can only be used after it.
    GuichetPage* page = nullptr;
};

TEST_F(GuichetPageTest, RestoresTheOpenDeskAndShowsItsSituation) {
    server.on("GET", kCurrent).reply(200, Json{{"data", desk(3)}});
    server.on("GET", situationPath(3))
        .reply(200, Json{{"total_depots", 75000},
                         {"total_retraits", 20000},
                         {"solde_courant", 12500},
                         {"solde_physique_calcule", nullptr},
                         {"nb_operations", 4}});
    open();
    ASSERT_TRUE(currentDesk());
    EXPECT_EQ(currentDesk()->IndexGuichet, 3);
    EXPECT_EQ(text("guichetSubtitle"), QStringLiteral("Guichet #3 est actuellement ouvert."));
    // The card depends on the situation reply, which may come after open() has returned, hence a
    // wait of its own before the labels are read.
    ASSERT_TRUE(waitUntil([&] { return child<QWidget>("situationCard")->isVisible(); }));
    EXPECT_EQ(text("deskOperateur"), QStringLiteral("akone"));
    EXPECT_EQ(text("deskDateOuverture"), QStringLiteral("14/03/2025 08:00"));
    // Labels group thousands with the narrow no-break space U+202F and add the currency, while the
    // input field checked below has a plain space and no currency.
    EXPECT_EQ(text("deskSoldeOuverture"), QStringLiteral("50\u202F000 FCFA"));
    EXPECT_EQ(text("tileTotalDepots"), QStringLiteral("75\u202F000 FCFA"));
    EXPECT_EQ(text("tileTotalRetraits"), QStringLiteral("20\u202F000 FCFA"));
    EXPECT_EQ(text("tileNbOperations"), QStringLiteral("4"));
    // The physical cash falls back on the current balance.
    EXPECT_EQ(child<QLineEdit>("soldePhysiqueField")->text(), QStringLiteral("12 500"));
    EXPECT_TRUE(child<QLineEdit>("soldePhysiqueField")->isReadOnly());
    reviewShot(QStringLiteral("guichet_page.png"));
}

TEST_F(GuichetPageTest, RestoreFailureOffersARetry) {
    // The first GET fails and the retry gets a null "data", which is a successful answer meaning
    // that no desk is open. The two must look different: a failure card first, the opening card
    // second.
    server.on("GET", kCurrent).reply(500, Json{{"message", "down"}}).reply(200, Json{{"data", nullptr}});
    open();
    EXPECT_TRUE(child<QWidget>("guichetFailureCard")->isVisible());
    EXPECT_FALSE(child<QWidget>("guichetOpeningCard")->isVisible());
    QTest::mouseClick(child<QPushButton>("guichetRetryRestore"), Qt::LeftButton);
    // Both conditions are needed: right after the click the indicator may not be showing yet, and
    // once the count reaches 2 the reply may still be on its way.
    ASSERT_TRUE(waitUntil([&] { return server.count(kCurrent) == 2 && !isRestoring(); }));
    EXPECT_FALSE(child<QWidget>("guichetFailureCard")->isVisible());
    EXPECT_TRUE(child<QWidget>("guichetOpeningCard")->isVisible());
    EXPECT_EQ(text("guichetSubtitle"), QStringLiteral("Aucun guichet ouvert. Ouvrez un guichet pour commencer."));
}

// The same button is clicked three times and gets one step further each time: an empty field gives
// a field error, a filled one offline gives a message, and the online attempt sends the POST.
TEST_F(GuichetPageTest, OpeningIsRefusedOfflineAndOpensOnline) {
    server.on("GET", kCurrent).reply(200, Json{{"data", nullptr}});
    server.on("POST", kOuvrir).reply(201, Json{{"data", desk(5)}});
    server.on("GET", situationPath(5)).reply(200, Json{{"solde_physique_calcule", 250000}});
    open();
    auto* field = child<QLineEdit>("soldeOuvertureField");
    QTest::mouseClick(child<QPushButton>("ouvrirGuichetButton"), Qt::LeftButton);
    EXPECT_EQ(text("soldeOuvertureError"), QStringLiteral("Ce champ est requis."));

    QTest::keyClicks(field, QStringLiteral("250000"));
    QTest::mouseClick(child<QPushButton>("ouvrirGuichetButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !message().isEmpty(); }));
    EXPECT_EQ(message(), QStringLiteral("L'ouverture de guichet necessite une connexion internet."));
    // A zero count shows that the refusal comes from the page itself, before any request leaves.
    EXPECT_EQ(server.count(kOuvrir), 0);

    // The amount is not typed again, so the offline refusal must have left 250000 in the field for
    // this attempt to send it.
    setOnline();
    QTest::mouseClick(child<QPushButton>("ouvrirGuichetButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return currentDesk().has_value(); }));
    EXPECT_EQ(server.lastRequest(kOuvrir)->json(), (Json{{"SoldeOuverture", 250000.0}}));
    EXPECT_EQ(message(), QStringLiteral("Guichet ouvert avec succès."));
    EXPECT_TRUE(field->text().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return child<QLineEdit>("soldePhysiqueField")->text() == QStringLiteral("250 000"); }));
}

TEST_F(GuichetPageTest, ClosingSendsTheServersCashAndTheAmountHandedOver) {
    setOnline();
    server.on("GET", kCurrent).reply(200, Json{{"data", desk(3)}});
    // The fraction of 0.004 is there to tell the displayed value, 100 000, from the exact one that
    // has to be sent back when closing.
    server.on("GET", situationPath(3)).reply(200, Json{{"solde_physique_calcule", 100000.004}});
    server.on("PUT", QStringLiteral("/api/v1/guichets/3/fermer")).reply(200, Json{{"data", desk(3)}});
    open();
    ASSERT_TRUE(waitUntil([&] { return child<QLineEdit>("soldePhysiqueField")->text() == QStringLiteral("100 000"); }));
    auto* amount = child<QLineEdit>("montantVerseField");

    // 100000.01 is 0.006 away from the computed 100000.004 and is refused, while 100000 further
    // down is 0.004 away and passes. Equality is therefore judged with a tolerance below one cent,
    // not bit by bit.
    QTest::keyClicks(amount, QStringLiteral("100000.01"));
    QTest::mouseClick(child<QPushButton>("fermerGuichetButton"), Qt::LeftButton);
    EXPECT_EQ(text("montantVerseError"),
              QStringLiteral("Le montant versé doit être égal au solde physique calculé (100\u202F000 FCFA)."));
    EXPECT_EQ(server.count(QStringLiteral("/api/v1/guichets/3/fermer")), 0);

    // keyClicks adds to the existing text, so the refused amount has to be removed first.
    amount->clear();
    QTest::keyClicks(amount, QStringLiteral("100000"));
    QTest::mouseClick(child<QPushButton>("fermerGuichetButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !currentDesk().has_value(); }));
    const Json body = server.lastRequest(QStringLiteral("/api/v1/guichets/3/fermer"))->json();
    // The cash goes back exactly as the server gave it, not as the rounded text of the field; the
    // amount handed over is what the user typed.
    EXPECT_DOUBLE_EQ(body.at("SoldePhysique").get<double>(), 100000.004);
    EXPECT_DOUBLE_EQ(body.at("MontantVerse").get<double>(), 100000.0);
    EXPECT_EQ(message(), QStringLiteral("Guichet fermé avec succès."));
    EXPECT_TRUE(child<QWidget>("guichetOpeningCard")->isVisible());
}

TEST_F(GuichetPageTest, PhysicalCashRefusalReloadsTheSituationThenShowsTheMessage) {
    setOnline();
    server.on("GET", kCurrent).reply(200, Json{{"data", desk(3)}});
    server.on("GET", situationPath(3))
        .reply(200, Json{{"solde_physique_calcule", 80000}})
        .reply(200, Json{{"solde_physique_calcule", 95000}});
    server.on("PUT", QStringLiteral("/api/v1/guichets/3/fermer"))
        .reply(422, Json{{"message", "Le SOLDE PHYSIQUE a change depuis le dernier calcul."}});
    open();
    ASSERT_TRUE(waitUntil([&] { return child<QLineEdit>("soldePhysiqueField")->text() == QStringLiteral("80 000"); }));
    QTest::keyClicks(child<QLineEdit>("montantVerseField"), QStringLiteral("80000"));
    QTest::mouseClick(child<QPushButton>("fermerGuichetButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !message().isEmpty(); }));
    EXPECT_EQ(message(), QStringLiteral("Le SOLDE PHYSIQUE a change depuis le dernier calcul."));
    // Nothing is awaited after the message, so the second situation request must already be
    // complete when the message appears. Showing the message first would make these checks fail or
    // depend on timing.
    EXPECT_EQ(server.count(situationPath(3)), 2);
    EXPECT_EQ(child<QLineEdit>("soldePhysiqueField")->text(), QStringLiteral("95 000"));
    EXPECT_TRUE(currentDesk().has_value());
}

TEST_F(GuichetPageTest, DeskClosedElsewhereClearsTheDesk) {
    setOnline();
    server.on("GET", kCurrent).reply(200, Json{{"data", desk(3)}});
    server.on("GET", situationPath(3)).reply(200, Json{{"solde_physique_calcule", 1000}});
    // A 409 on closing counts as news about the desk: the local one is cleared as if the closing
    // had worked, and the page shows its own wording instead of the server's.
    server.on("PUT", QStringLiteral("/api/v1/guichets/3/fermer")).reply(409, Json{{"message", "Guichet deja ferme"}});
    open();
    ASSERT_TRUE(waitUntil([&] { return !child<QLineEdit>("soldePhysiqueField")->text().isEmpty(); }));
    QTest::keyClicks(child<QLineEdit>("montantVerseField"), QStringLiteral("1000"));
    QTest::mouseClick(child<QPushButton>("fermerGuichetButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !currentDesk().has_value(); }));
    EXPECT_EQ(message(), QStringLiteral("Le guichet etait deja ferme. Etat mis a jour."));
}

TEST_F(GuichetPageTest, SituationOfADeskNoLongerShownIsDropped) {
    server.on("GET", kCurrent).reply(200, Json{{"data", desk(3)}});
    server.on("GET", situationPath(3)).reply(200, Json{{"solde_physique_calcule", 3333}}).delay(400ms);
    server.on("GET", situationPath(4)).reply(200, Json{{"solde_physique_calcule", 4444}});
    open();
    // The desk may only change once the request for desk 3 has reached the server; otherwise no
    // outdated answer would be in flight.
    ASSERT_TRUE(waitUntil([&] { return server.count(situationPath(3)) == 1; }));
    Guichet other = Guichet::fromJson(desk(4));
    // Changing the provider directly makes the page follow a desk it did not open itself, which
    // triggers the situation request for desk 4.
    container.set(currentGuichetProvider, std::optional<Guichet>(other));
    ASSERT_TRUE(waitUntil([&] { return server.count(situationPath(4)) == 1; }, 3s));
    ASSERT_TRUE(waitUntil([&] { return child<QLineEdit>("soldePhysiqueField")->text() == QStringLiteral("4 444"); }));
    QTest::qWait(100);
    EXPECT_EQ(child<QLineEdit>("soldePhysiqueField")->text(), QStringLiteral("4 444"));
}

// Whole amounts have no decimals and others get two, so 1234567.5 becomes "1 234 567.50". The
// minus sign stays outside the grouping: -1500 gives "-1 500".
TEST(GuichetPageStatic, FormatsTheComputedCash) {
    EXPECT_EQ(GuichetPage::formatAmountInput(250000), QStringLiteral("250 000"));
    EXPECT_EQ(GuichetPage::formatAmountInput(1234567.5), QStringLiteral("1 234 567.50"));
    EXPECT_EQ(GuichetPage::formatAmountInput(-1500), QStringLiteral("-1 500"));
    EXPECT_EQ(GuichetPage::formatAmountInput(999), QStringLiteral("999"));
}

TEST(GuichetPageStatic, WordsItsErrors) {
    // A null body becomes empty bytes rather than the JSON text "null", as for a failure where no
    // response arrived.
    auto http = [](std::optional<int> status, Json body, HttpFailure::Kind kind = HttpFailure::Kind::badResponse) {
        return std::make_exception_ptr(HttpFailure(kind, "POST", "/api/v1/guichets/ouvrir", status,
                                                   body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
    };
    const QString connection = QStringLiteral("Impossible de se connecter au serveur. Verifiez votre connexion.");
    struct Case {
        std::exception_ptr error;
        QString expected;
    };
    // A non-empty "message" wins over "errors". When it is empty, the entries of "errors" are
    // joined by line breaks, whether a value is a list or a single string. An AppException keeps
    // its own text, a plain exception mentioning a timeout counts as a connection problem, and the
    // rest gets the general sentence.
    const std::vector<Case> cases{
        {http(422, Json{{"message", "Refus"}, {"errors", {{"a", "x"}}}}), QStringLiteral("Refus")},
        {http(422, Json{{"message", ""}, {"errors", {{"a", Json::array({"un", "deux"})}, {"b", "trois"}}}}),
         QStringLiteral("un\ndeux\ntrois")},
        {http(std::nullopt, nullptr, HttpFailure::Kind::receiveTimeout), connection},
        {http(std::nullopt, nullptr, HttpFailure::Kind::connectionError), connection},
        {std::make_exception_ptr(AppException(QStringLiteral("La fermeture de guichet necessite une connexion internet."))),
         QStringLiteral("La fermeture de guichet necessite une connexion internet.")},
        {std::make_exception_ptr(std::runtime_error("socket timeout")), connection},
        {std::make_exception_ptr(std::runtime_error("boom")), QStringLiteral("Une erreur est survenue. Veuillez reessayer.")},
    };
    for (const Case& c : cases) EXPECT_EQ(GuichetPage::extractErrorMessage(c.error), c.expected);
}

}  // namespace
}  // namespace veltra::test

namespace veltra::test {
namespace {

// A route and its page are registered separately, so a path can match while its page name is
// unknown; both halves are checked for each path.
TEST(TellerPages, TakeTheirPathsInTheRouter) {
    for (const char* path : {"/guichet", "/transactions/depot", "/transactions/retrait"}) {
        const auto match = matchRoute(QString::fromLatin1(path));
        ASSERT_TRUE(match) << path;
        EXPECT_TRUE(registeredPages().contains(QString::fromLatin1(match->route->page))) << path;
    }
}

}  // namespace
}  // namespace veltra::test
