/*
 * Drives the credit product list and the credit product form through their widgets, with a fake
 * server and a local database behind them. Tests register the server answers first, then open a
 * page by its path, wait until it stops loading, and check widgets, location, messages and
 * recorded requests. A test that does not call setOnline works from the local database alone,
 * which is how the empty, failing and offline cases are reached. The last test needs no page and
 * checks how amounts and rates are turned into text.
 */
#include "ui/pages/credit/credit_form_page.h"
#include "ui/pages/credit/credit_list_page.h"

#include "database/daos/credit_dao.h"
#include "database/mappers/credit_mappers.h"
#include "desktop/ui/pages/credit/credit_pages_fixture.h"

#include "ui/controls/amount_input.h"
#include "ui/pages/credit/credit_widgets.h"

#include <QLineEdit>
#include <QToolButton>

using namespace veltra;
using namespace veltra::test;

namespace {

// The numeric arguments are Json rather than numbers so that a test can pass 12, "1.75" or nullptr
// and check that the pages read all three. Only the deferral has a default, which is 0.
Json credit(const std::string& code, Json taux, Json periode, Json duree, Json montant, Json differe = 0) {
    return Json{
        {"CodeCredit", code}, {"LibelleCredit", "Produit " + code}, {"TauxInteret", taux},      {"PeriodeInteret", periode},
        {"DureePret", duree}, {"MontantMaximum", montant},          {"DiffereMaximum", differe}};
}

struct CreditListTest : CreditPagesFixture {
    // Opens the list and returns once the first load has ended. The checks are EXPECT because
    // ASSERT cannot be used in a function that returns a value; the null test inside the wait
    // keeps a failed opening from being dereferenced.
    CreditListPage* openList(const QStringList& abilities = {"*"}) {
        auto* p = openPage<CreditListPage>("/credits", abilities);
        EXPECT_TRUE(p);
        EXPECT_TRUE(waitUntil([&] { return p && !p->isLoading(); }));
        return p;
    }
    DataTable* table() { return find<DataTable>("creditsTable"); }
};

TEST_F(CreditListTest, ShowsTheProductsOfThePage) {
    setOnline();
    // The last three numbers are the page, the last page and the total. The count label must show
    // the total, 23, and not the three rows sent here.
    answer("GET", ApiEndpoints::credits, 200,
           pageJson(Json::array({credit("PME", 12, "AN", 24, 5000000), credit("AGR", "1.75", "MOIS", "6", nullptr),
                                 Json{{"CodeCredit", "NU"}}}),
                    1, 2, 23));
    openList();
    EXPECT_EQ(find<QLabel>("creditCount")->text(), "23 produits");
    EXPECT_TRUE(find<QPushButton>("newCreditButton")->isVisibleTo(page()));
    EXPECT_EQ(find<QPushButton>("newCreditButton")->text(), "Nouveau Produit");
    EXPECT_EQ(find<QToolButton>("refreshButton")->toolTip(), "Actualiser");
    ASSERT_TRUE(table());
    EXPECT_EQ(headings(table()), QStringList({"Code", "Libelle", "Taux Interet", "Periode", "Duree (mois)", "Montant Max"}));
    // AGR sends its rate and duration as strings and its maximum as null; NU sends nothing but a
    // code. Missing or null numbers must show as zero and missing texts as empty cells. The
    // thousands separator is the narrow no-break space U+202F, so an ordinary space would not
    // match.
    const QList<QStringList> rows{
        {"PME", "Produit PME", "12.0%", "AN", "24", QString::fromUtf8("5\u202F000\u202F000 FCFA")},
        {"AGR", "Produit AGR", "1.75%", "MOIS", "6", "0 FCFA"},
        {"NU", "", "0.0%", "", "0", "0 FCFA"},
    };
    for (int r = 0; r < rows.size(); ++r) {
        QStringList cells;
        for (int c = 0; c < 6; ++c) cells << cellText(table(), r, c);
        EXPECT_EQ(cells, rows[r]);
    }
    // The rate, duration and amount columns are the numeric ones.
    for (int c : {2, 4, 5}) EXPECT_TRUE(alignedRight(table(), 0, c));
    EXPECT_EQ(find<QLabel>("pagePageLabel")->text(), "Page 1 / 2");
    EXPECT_FALSE(find<QAbstractButton>("pagePrevious")->isEnabled());

    // The signal carries a row index, so 1 is the second product, AGR.
    emit table()->rowActivated(1);
    EXPECT_EQ(location(), "/credits/AGR");
}

TEST_F(CreditListTest, CountWordingPagingAndTheNewButtonKey) {
    setOnline();
    // The reply is built from the page asked for, so page 2 returns a product named P2 and proves
    // that the page number was really sent. The total of 1 gives the singular wording, while the
    // last page of 2 keeps the next button usable.
    server.on("GET", ApiEndpoints::credits).handle([](const RecordedRequest& r) {
        const qint64 page = QUrlQuery(QString::fromUtf8(r.rawQuery)).queryItemValue("page").toLongLong();
        return FakeReply::json(200, pageJson(Json::array({credit("P" + std::to_string(page), 5, "AN", 12, 1000)}), page, 2, 1));
    });
    auto* p = openList({"credits:view"});
    EXPECT_EQ(find<QLabel>("creditCount")->text(), "1 produit");
    EXPECT_FALSE(find<QPushButton>("newCreditButton")->isVisibleTo(page()));
    click("pageNext");
    // Waiting for the page number as well as the end of loading keeps the test from going on
    // before the new page is shown.
    ASSERT_TRUE(waitUntil([&] { return !p->isLoading() && p->currentPage() == 2; }));
    EXPECT_FALSE(find<QAbstractButton>("pageNext")->isEnabled());
    EXPECT_EQ(cellText(table(), 0, 0), "P2");
    // Without the creation key a product still opens for change.
    emit table()->rowActivated(0);
    EXPECT_EQ(location(), "/credits/P2");
}

TEST_F(CreditListTest, EmptyAndFailedLoads) {
    // There is no setOnline here, so the list is read from a local database that holds no
    // products. The creation key alone is enough to show the button.
    auto* p = openList({"credits:create"});
    EXPECT_TRUE(find<QPushButton>("newCreditButton")->isVisibleTo(page()));
    EXPECT_TRUE(findText("Aucun produit de financement."));
    // Zero takes the singular, as is usual in French.
    EXPECT_EQ(find<QLabel>("creditCount")->text(), "0 produit");

    // With the table gone the next local read fails, which gives a load error without any server.
    database->connection().execute("DROP TABLE credits");
    click("refreshButton");
    ASSERT_TRUE(waitUntil([&] { return !p->isLoading(); }));
    EXPECT_TRUE(find<QWidget>("errorBlock"));
    EXPECT_FALSE(find<QWidget>("pageBar")->isVisibleTo(p));
    EXPECT_TRUE(message().startsWith("Erreur: "));
    // Creating a product must remain reachable after a failed load.
    click("newCreditButton");
    EXPECT_EQ(location(), "/credits/new");
}

struct CreditFormTest : CreditPagesFixture {
    CreditFormPage* openForm(const QString& path) {
        auto* p = openPage<CreditFormPage>(path);
        EXPECT_TRUE(p);
        EXPECT_TRUE(waitUntil([&] { return p && !p->isLoading(); }));
        return p;
    }
    QLineEdit* field(const char* name) { return find<QLineEdit>(name); }
    // Returns an empty string both for a missing label and for a hidden one, so comparing with ""
    // means that no error is shown to the user.
    QString error(const char* name) {
        auto* l = find<QLabel>(name);
        return l && l->isVisibleTo(page()) ? l->text() : QString();
    }
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the signal is emitted by hand to reach code that listens to it.
    void choosePeriode(const QString& label) {
        auto* combo = find<QComboBox>("periodeCombo");
        const int i = combo->findText(label);
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
};

TEST_F(CreditFormTest, CreatesAProductWithTheBodyInOrder) {
    setOnline();
    auto* p = openForm("/credits/new");
    EXPECT_EQ(find<QLabel>("pageTitle")->text(), "Nouveau Produit de financement");
    EXPECT_EQ(find<QPushButton>("saveButton")->text(), "Enregistrer");
    EXPECT_EQ(find<QComboBox>("periodeCombo")->currentText(), "Annuel");

    // Saving the untouched form shows the errors of all required fields at once.
    click("saveButton");
    EXPECT_EQ(error("codeError"), "Requis");
    EXPECT_EQ(error("libelleError"), "Requis");
    EXPECT_EQ(error("tauxError"), "Nombre requis");
    EXPECT_EQ(error("dureeError"), "Entier requis");

    // Seven keys are typed and only five characters are kept.
    QTest::keyClicks(field("codeField"), "ABCDEFG");
    EXPECT_EQ(field("codeField")->text(), "ABCDE");
    EXPECT_EQ(find<QLabel>("codeCounter")->text(), "5/5");
    field("libelleField")->setText("  Crédit agricole  ");
    // The percent sign makes the rate unreadable, and 12.5 is refused as a duration because whole
    // months are needed.
    field("tauxField")->setText("12,5 %");
    field("dureeField")->setText("12.5");
    click("saveButton");
    EXPECT_EQ(error("codeError"), "");
    EXPECT_EQ(error("tauxError"), "Nombre requis");
    EXPECT_EQ(error("dureeError"), "Entier requis");
    EXPECT_EQ(server.count(ApiEndpoints::credits, "POST"), 0);
    // The decimal comma and the point are both read.
    for (const char* taux : {"7,5", "7.5", " 7,50 "}) {
        // The duration still holds 12.5, so each click validates the rate again but the form as a
        // whole stays invalid and nothing is sent.
        field("tauxField")->setText(taux);
        click("saveButton");
        EXPECT_EQ(error("tauxError"), "") << taux;
    }
    EXPECT_EQ(server.count(ApiEndpoints::credits, "POST"), 0);

    field("tauxField")->setText("12,5");
    field("dureeField")->setText("24");
    choosePeriode("Trimestriel");
    // Keys are typed one by one here to check that the field groups the digits during input.
    QTest::keyClicks(field("montantMaxField"), "1500000");
    EXPECT_EQ(field("montantMaxField")->text(), "1 500 000");
    // An emptied deferral is no error; the body below carries it as 0.
    field("differeMaxField")->setText("");
    // The delay keeps the save running long enough for isSaving and the disabled button to be
    // observed.
    answer("POST", ApiEndpoints::credits, 201, Json{{"data", credit("ABCDE", 12.5, "TRIMESTRE", 24, 1500000)}},
           std::chrono::milliseconds(200));
    click("saveButton");
    ASSERT_TRUE(waitUntil([&] { return p->isSaving(); }));
    EXPECT_FALSE(find<QPushButton>("saveButton")->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return location() == "/credits"; }));
    const auto request = server.lastRequest(ApiEndpoints::credits, "POST");
    ASSERT_TRUE(request);
    // The body is compared as text, which also fixes the order of the keys and the form of the
    // numbers: 24 stays whole while the amount is written 1500000.0. The label has lost its
    // surrounding spaces.
    EXPECT_EQ(
        QString::fromUtf8(request->body),
        QString::fromUtf8(
            R"({"CodeCredit":"ABCDE","LibelleCredit":"Crédit agricole","TauxInteret":12.5,"PeriodeInteret":"TRIMESTRE","DureePret":24,"MontantMaximum":1500000.0,"DiffereMaximum":0})"));
    // A successful creation also leaves the product in the local database.
    EXPECT_TRUE(database->creditDao().getCreditByCode("ABCDE").has_value());
}

TEST_F(CreditFormTest, EditsAStoredProductAndSavesItUnchanged) {
    setOnline();
    // The period and the deferral are null, so the form has to fall back on Annuel and 0.
    answer("GET", ApiEndpoints::credit("PME"), 200, Json{{"data", credit("PME", 8, nullptr, 36, 1234567.89, nullptr)}});
    openForm("/credits/PME");
    EXPECT_EQ(find<QLabel>("pageTitle")->text(), "Modifier Produit de financement");
    EXPECT_EQ(find<QPushButton>("saveButton")->text(), "Modifier");
    EXPECT_FALSE(field("codeField")->isVisibleTo(page()));
    EXPECT_EQ(field("libelleField")->text(), "Produit PME");
    EXPECT_EQ(field("tauxField")->text(), "8.0");
    EXPECT_EQ(find<QComboBox>("periodeCombo")->currentText(), "Annuel");
    EXPECT_EQ(field("dureeField")->text(), "36");
    EXPECT_EQ(field("montantMaxField")->text(), QString::fromUtf8("1\u202F234\u202F567,89"));
    EXPECT_EQ(field("differeMaxField")->text(), "0");

    answer("PUT", ApiEndpoints::credit("PME"), 200, Json{{"data", credit("PME", 8, "AN", 36, 1234567.89)}});
    click("saveButton");
    ASSERT_TRUE(waitUntil([&] { return location() == "/credits"; }));
    // Saving without a change sends the values the form shows, so the null period goes out as AN
    // and the null deferral as 0. The amount must come back from its French text as exactly
    // 1234567.89.
    EXPECT_EQ(server.lastRequest(ApiEndpoints::credit("PME"), "PUT")->json(), Json({{"CodeCredit", "PME"},
                                                                                    {"LibelleCredit", "Produit PME"},
                                                                                    {"TauxInteret", 8.0},
                                                                                    {"PeriodeInteret", "AN"},
                                                                                    {"DureePret", 36},
                                                                                    {"MontantMaximum", 1234567.89},
                                                                                    {"DiffereMaximum", 0}}));
}

TEST_F(CreditFormTest, ARefusedSaveKeepsTheForm) {
    setOnline();
    // This product is sent without the "data" wrapper used in the other tests, and the form must
    // load it all the same.
    answer("GET", ApiEndpoints::credit("AGR"), 200, credit("AGR", "3.5", "SEMESTRE", 6, 200000, 2));
    auto* p = openForm("/credits/AGR");
    EXPECT_EQ(find<QComboBox>("periodeCombo")->currentText(), "Semestriel");
    field("libelleField")->setText("Nouveau libellé");
    // The two messages for one field must reach the user together, joined by a line break.
    answer("PUT", ApiEndpoints::credit("AGR"), 422, Json{{"errors", {{"LibelleCredit", {"Trop long", "Invalide"}}}}});
    click("saveButton");
    ASSERT_TRUE(waitUntil([&] { return !message().isEmpty() && !p->isSaving(); }));
    EXPECT_EQ(message(), "Erreur: Trop long\nInvalide");
    EXPECT_EQ(field("libelleField")->text(), QString::fromUtf8("Nouveau libellé"));
    EXPECT_TRUE(find<QPushButton>("saveButton")->isEnabled());
    EXPECT_EQ(location(), "/credits/AGR");
}

TEST_F(CreditFormTest, OfflineCreationIsRefusedAndAnUnknownProductShowsItsError) {
    auto* p = openForm("/credits/new");
    QTest::keyClicks(field("codeField"), "X1");
    field("libelleField")->setText("X");
    field("tauxField")->setText("1");
    field("dureeField")->setText("1");
    click("saveButton");
    ASSERT_TRUE(waitUntil([&] { return !message().isEmpty() && !p->isSaving(); }));
    EXPECT_EQ(message(), "Erreur: Exception: La creation de produit credit necessite une connexion internet.");

    // A stored product opens offline; its change is refused.
    database->creditDao().upsertCredits({db::creditToRow(Credit::fromJson(credit("LOC", 4, "MOIS", 10, 50000)))});
    auto* edit = openForm("/credits/LOC");
    EXPECT_EQ(field("tauxField")->text(), "4.0");
    EXPECT_EQ(find<QComboBox>("periodeCombo")->currentText(), "Mensuel");
    // The wait below ends on the first non-empty message, so the one left by the refused creation
    // has to go first.
    clearMessage();
    click("saveButton");
    ASSERT_TRUE(waitUntil([&] { return !message().isEmpty() && !edit->isSaving(); }));
    EXPECT_EQ(message(), "Erreur: Exception: La modification de produit credit necessite une connexion internet.");

    // This code is in no local table row, so the form reports the load error and hides its save
    // button.
    openForm("/credits/ZZ");
    auto* error = find<QLabel>("loadError");
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->isVisibleTo(page()));
    EXPECT_EQ(error->text(), "Exception: Credit ZZ introuvable en local");
    EXPECT_FALSE(find<QPushButton>("saveButton")->isVisibleTo(page()));
}

TEST(CreditFormatting, FrenchAmountsAndRates) {
    EXPECT_EQ(CreditFormPage::formatFrenchAmount(0), "0");
    EXPECT_EQ(CreditFormPage::formatFrenchAmount(999), "999");
    EXPECT_EQ(CreditFormPage::formatFrenchAmount(1000), QString::fromUtf8("1\u202F000"));
    // Decimals are written only as far as needed: .5 gives one digit, not two.
    EXPECT_EQ(CreditFormPage::formatFrenchAmount(1500000.5), QString::fromUtf8("1\u202F500\u202F000,5"));
    EXPECT_EQ(CreditFormPage::formatFrenchAmount(12.345), "12,35");
    // Rounding to two decimals carries over to 100, and the empty decimals are then dropped.
    EXPECT_EQ(CreditFormPage::formatFrenchAmount(99.999), "100");
    // The amount field depends on this round trip: the parser must accept the narrow spaces and
    // the comma that the formatter writes.
    EXPECT_EQ(parseAmountInput(CreditFormPage::formatFrenchAmount(1234567.89)), 1234567.89);
    // Unlike the French amounts, a whole rate keeps one decimal.
    EXPECT_EQ(shortestDecimal(12), "12.0");
    EXPECT_EQ(shortestDecimal(0.1), "0.1");
    EXPECT_EQ(shortestDecimal(12.25), "12.25");
}

}  // namespace
