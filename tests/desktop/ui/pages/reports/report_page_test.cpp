// The reports page: its tabs by role and keys, the signature name, and each tab's reads, screen
// and PDF export against the fake server (exports read back with pdftotext).
#include "report_fixture.h"
#include "ui/pages/reports/report_page.h"
#include "ui/router/router.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTabWidget>

namespace veltra::test {
namespace {

// U+202F, the narrow no-break space, separates thousands in amounts on screen: 1500 is expected as
// "1" + nb + "500 FCFA". A plain space in an expected string would not match.
const QString nb = QString(QChar(0x202F));
const QString journalier = QStringLiteral("/api/v1/reports/controle-journalier");
const QString global = QStringLiteral("/api/v1/reports/controle-global");
const QString listing = QStringLiteral("/api/v1/reports/listing-recettes");
const QString releve = QStringLiteral("/api/v1/reports/releve-compte");
const QString search = QStringLiteral("/api/v1/reports/comptes/search");
const QString mad = QStringLiteral("/api/v1/chequiers/rapport");

// Needs pdftotext on the PATH. "-layout" keeps the columns of a row on one line and "-" sends the
// text to standard output. U+202F becomes a plain space here, so PDF expectations are written "1
// 500 FCFA" while screen expectations use nb.
QString pdfText(const QString& path) {
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    EXPECT_TRUE(p.waitForFinished(20000));
    return QString::fromUtf8(p.readAllStandardOutput()).replace(QChar(0x202F), u' ');
}

Operateur op(std::optional<QString> group, std::optional<QString> title = std::nullopt) {
    Operateur o;
    o.LoginOp = "x";
    o.CodeGroupe = std::move(group);
    o.FonctOperateur = std::move(title);
    return o;
}

// The group code is compared after trimming and ignoring case, and must match whole: "  caissiere
// " passes, "CAISSE_PRINCIPALE" does not. The title is a second way in, matched from its start and
// tolerant of the accent: "Caissière principale" passes, while "chef caissier" fails because the
// word comes second and "caisses" because the stem differs.
TEST(ReportPageRules, OwnCashierTestFoldsNoAccentInTheGroupCode) {
    const struct {
        std::optional<QString> group, title;
        bool cashier;
    } cases[] = {
        {QStringLiteral("  caissiere "), {}, true},
        {QStringLiteral("CAISSIÈRE"), {}, false},          // no accent folding in the code
        {QStringLiteral("CAISSE_PRINCIPALE"), {}, false},  // exact codes only
        {QStringLiteral("AGENT"), QStringLiteral("Caissière principale"), true},
        {QStringLiteral("AGENT"), QStringLiteral("CAISSIER"), true},
        {{}, QStringLiteral("caissier-adjoint"), true},
        {{}, QStringLiteral("caisses"), false},
        {{}, QStringLiteral("chef caissier"), false},
        {{}, {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportPage::_isCashier(op(c.group, c.title)), c.cashier)
            << c.group.value_or("-").toStdString() << " / " << c.title.value_or("-").toStdString();
    // No signed-in operator counts as no cashier. The cheque report opens with its own key or the
    // wildcard; the general reports key does not grant it.
    EXPECT_FALSE(ReportPage::_isCashier(std::nullopt));
    EXPECT_TRUE(ReportPage::_canViewChequeReport({"*"}));
    EXPECT_TRUE(ReportPage::_canViewChequeReport({"cheques:view"}));
    EXPECT_FALSE(ReportPage::_canViewChequeReport({"reports:view"}));
}

// Gives the reads of both control tabs and the cheque-book tab a harmless empty answer, since a
// tab may load as soon as it is shown. The listing, statement and account-search paths get none
// here, so a test that reaches them scripts its own.
struct ReportPageTest : ReportFixture {
    ReportPageTest() {
        answer(journalier, 200, Json::object());
        answer(global, 200, Json::object());
        answer(mad, 200, Json{{"data", Json::array()}, {"current_page", 1}, {"last_page", 1}, {"total", 0}});
        setOnline();
    }
    QString exports() { return QDir(home.path()).filePath("documents/VeltraFinance/exports/"); }
    template <class Tab>
    Tab* openTab(const char* label) {
        // Builds a new page on each call, so the operator must be signed in before it: the tabs
        // depend on role and keys.
        auto* page = show<ReportPage>();
        for (int i = 0; i < page->tabs()->count(); ++i)
            if (page->tabs()->tabText(i) == QString::fromUtf8(label)) page->tabs()->setCurrentIndex(i);
        // If no tab carries the label, the current index does not move and the cast is what
        // reports it, unless the tab already current has the requested type. EXPECT does not stop
        // the test, so the caller then gets null.
        auto* tab = qobject_cast<Tab*>(page->tabs()->currentWidget());
        EXPECT_TRUE(tab) << label;
        return tab;
    }
    QStringList tabLabels() {
        auto* page = show<ReportPage>();
        QStringList labels;
        for (int i = 0; i < page->tabs()->count(); ++i) labels << page->tabs()->tabText(i);
        return labels;
    }
};

TEST_F(ReportPageTest, TabsFollowRoleAndKeysAndTheNameSigns) {
    signIn("awa", QStringLiteral("  Awa "), std::nullopt, "ADMIN", std::nullopt, {"*"});
    EXPECT_EQ(tabLabels(), (QStringList{"Controle Journalier", "Controle Global", "Listing Recettes", "Releve de Compte",
                                        QStringLiteral("Mises à Disposition")}));
    // The first name is trimmed and the missing last name adds no trailing space: "  Awa " signs
    // as "Awa".
    EXPECT_EQ(ReportPage::_cashierName(container), "Awa");
    // Two tabs go for two separate reasons. The cashier group removes "Controle Global", and the
    // lack of a cheque key removes the last tab. The third sign-in confirms it: no group and just
    // "cheques:view" still gives five tabs.
    signIn("binta", std::nullopt, std::nullopt, " caissiere ", std::nullopt, {"reports:view"});
    EXPECT_EQ(tabLabels(), (QStringList{"Controle Journalier", "Listing Recettes", "Releve de Compte"}));
    // With neither first nor last name the login signs; with no operator at all, as at the end of
    // this test, the name is empty.
    EXPECT_EQ(ReportPage::_cashierName(container), "binta");
    signIn("c", "Awa", "Diallo", {}, {}, {"cheques:view"});
    EXPECT_EQ(ReportPage::_cashierName(container), "Awa Diallo");
    EXPECT_EQ(tabLabels().size(), 5);
    container.set(currentOperateurProvider, std::optional<Operateur>());
    EXPECT_EQ(ReportPage::_cashierName(container), "");
}

TEST_F(ReportPageTest, DailyControlShowsAndExportsTheDayOfItsFigures) {
    signIn("awa", "Awa", "Diallo", "ADMIN");
    // The answer mixes forms on purpose: a total as a number and as the string "1500", an
    // unreadable amount "abc", and fields left out. Amounts must survive all of these, so the
    // checks below cover parsing as well as display.
    answer(journalier, 200,
           Json{{"total_operations", 3},
                {"total_debits", "1500"},
                {"total_credits", 1500},
                {"par_type_operation",
                 Json::array({Json{{"CodeTypeOperation", "RET"}, {"nb_operations", 2}, {"total_debits", "abc"}},
                              Json{{"LibelleTypeOperation", "Dépôt"}, {"total_credits", 1500}}})}});
    auto* tab = openTab<ControleJournalierTab>("Controle Journalier");
    // Waiting for the report and for the end of the load keeps the checks from reading a
    // half-updated screen.
    ASSERT_TRUE(waitUntil([&] { return tab->report().has_value() && !tab->isLoading(); }));
    EXPECT_EQ(lastQuery(journalier), "date=2025-03-14");
    EXPECT_EQ(find<QLabel>("controleJournalierTotal")->text(), "Total operations: 3");
    EXPECT_EQ(find<QLabel>("controleJournalierDebits")->text(), "Total debits: 1" + nb + "500 FCFA");
    EXPECT_EQ(find<QLabel>("controleJournalierCredits")->text(), "Total credits: 1" + nb + "500 FCFA");
    auto* types = find<DataTable>("controleJournalierTypes");
    ASSERT_EQ(types->model()->rowCount(), 2);
    EXPECT_EQ(cellText(types, 0, 0), "RET");
    // "abc" reads as zero. A missing amount becomes "0 FCFA" too, but a missing operation count
    // stays blank, as the second row shows.
    EXPECT_EQ(cellText(types, 0, 2), "0 FCFA");
    EXPECT_EQ(cellText(types, 1, 0), QStringLiteral("Dépôt"));
    EXPECT_EQ(cellText(types, 1, 1), "");
    // The answer has no list by desk, and that gives an empty table rather than an error.
    EXPECT_EQ(find<DataTable>("controleJournalierGuichets")->model()->rowCount(), 0);

    // A picked date changes neither the report nor the request until "Charger".
    dialogs->pickedDate = QDate(2025, 3, 1);
    find<QPushButton>("controleJournalierDate")->click();
    // The picker runs from a fixed first day to the clock's today, so a future day cannot be
    // chosen.
    EXPECT_EQ(dialogs->dates.last().firstDate, QDate(2020, 1, 1));
    EXPECT_EQ(dialogs->dates.last().lastDate, QDate(2025, 3, 14));
    EXPECT_EQ(server.count(journalier), 1);
    EXPECT_EQ(find<QLabel>("controleJournalierTotal")->text(), "Total operations: 3");

    // The export is the report shown, under its own day.
    runTask(tab->_saveReport());
    // The picker now holds 1 March, yet the name carries 14 March: the export takes its day from
    // the loaded report, not from the date field.
    const QString file = exports() + "controle_journalier_20250314.pdf";
    ASSERT_TRUE(QFile::exists(file));
    // A finished export is handed to the launcher once, recorded here in place of opening a
    // viewer.
    ASSERT_EQ(launcher->opened.size(), 1);
    const QString text = pdfText(file);
    for (const QString& s : {QStringLiteral("CONTRÔLE JOURNALIER"), QStringLiteral("Date : 14/03/2025"),
                             QStringLiteral("Total opérations : 3"), QStringLiteral("Total débits : 1 500 FCFA"),
                             QStringLiteral("Type d’opération"), QStringLiteral("Regroupement"), QStringLiteral("Awa Diallo")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("Guichet  "));  // no desk rows

    // A failed reload keeps the report shown.
    answer(journalier, 500, Json{{"message", "Panne"}});
    // This is the first request to use the picked day, hence date=2025-03-01 below, while the
    // total on screen still belongs to 14 March.
    find<QPushButton>("controleJournalierCharger")->click();
    ASSERT_TRUE(waitUntil([&] { return message() == "Erreur: Panne"; }));
    ASSERT_TRUE(waitUntil([&] { return !tab->isLoading(); }));
    EXPECT_EQ(lastQuery(journalier), "date=2025-03-01");
    EXPECT_EQ(find<QLabel>("controleJournalierTotal")->text(), "Total operations: 3");
}

TEST_F(ReportPageTest, GlobalControlEnablesItsExportOnceAReportCame) {
    signIn("awa", {}, {}, "ADMIN");
    answer(global, 500, Json{{"message", "Indisponible"}});
    auto* tab = openTab<ControleGlobalTab>("Controle Global");
    // Counting the request matters: isLoading() alone could be false before the load has begun,
    // and the disabled button would then prove nothing about the failure.
    ASSERT_TRUE(waitUntil([&] { return server.count(global) == 1 && !tab->isLoading(); }));
    EXPECT_FALSE(find("controleGlobalSave")->isEnabled());

    // The total is a decimal string, "25000.4"; the PDF is expected to show it without decimals,
    // as "25 000 FCFA".
    answer(global, 200,
           Json{{"total_comptes", 4},
                {"total_soldes", "25000.4"},
                {"par_produit", Json::array({Json{{"CodeProduit", "EP"}, {"nb_comptes", 4}, {"total_soldes", 25000}}})}});
    // Changing the scripted answer sends nothing by itself; the refresh button starts the second
    // read.
    find<QToolButton>("controleGlobalRefresh")->click();
    ASSERT_TRUE(waitUntil([&] { return tab->report().has_value() && !tab->isLoading(); }));
    EXPECT_TRUE(find("controleGlobalSave")->isEnabled());
    EXPECT_TRUE(find<QLabel>("controleGlobalTotals")->text().contains("Total comptes: 4"));
    EXPECT_EQ(cellText(find<DataTable>("controleGlobalTable"), 0, 0), "EP");
    runTask(tab->_saveReport());
    // This report has no day of its own, so the name takes the clock's date and time: 14 March
    // 2025 at 09:05 gives 20250314_0905.
    const QString text = pdfText(exports() + "controle_global_20250314_0905.pdf");
    EXPECT_TRUE(text.contains(QStringLiteral("CONTRÔLE GLOBAL DES COMPTES")));
    EXPECT_TRUE(text.contains("Total soldes : 25 000 FCFA"));
    EXPECT_TRUE(text.contains("Nombre de comptes"));
}

TEST_F(ReportPageTest, ReceiptsListingLoadsOnlyOnChargerForTheLastThirtyDays) {
    signIn("awa", "Awa");
    auto* tab = openTab<ListingRecettesTab>("Listing Recettes");
    // Runs the event loop for a moment so that an unwanted automatic request would have time to
    // reach the server before the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(server.count(listing), 0);
    EXPECT_FALSE(find("listingSave")->isEnabled());
    // Thirty days before 14 March 2025: fourteen days back is 28 February, sixteen more is 12
    // February. section() keeps what follows "Du " on the button.
    EXPECT_EQ(find<QPushButton>("listingStart")->text().section("Du ", 1), "12/02/2025");

    // No picked date stands for a cancelled dialog. The end date must stay at 14 March, which the
    // query after "Charger" confirms.
    dialogs->pickedDate = std::nullopt;
    find<QPushButton>("listingEnd")->click();
    EXPECT_EQ(dialogs->dates.last().lastDate, QDate(2025, 3, 15));  // tomorrow

    // The second receipt has no account, label or amount. It must still make a row, with "0 FCFA"
    // in the amount column.
    answer(listing, 200,
           Json{{"total", 7000},
                {"nb_operations", 2},
                {"recettes", Json::array({Json{{"DateSaisie", "2025-03-01T10:15:00"},
                                               {"CodeCompte", "CO-3"},
                                               {"LibelleOperation", "Depot"},
                                               {"Debit", 7000}},
                                          Json{{"DateSaisie", "2025-03-02T11:00:00"}}})}});
    find<QPushButton>("listingCharger")->click();
    ASSERT_TRUE(waitUntil([&] { return tab->report().has_value() && !tab->isLoading(); }));
    EXPECT_EQ(lastQuery(listing), "date_from=2025-02-12&date_to=2025-03-14");
    EXPECT_EQ(find<QLabel>("listingTotal")->text(), "Total recettes: 7" + nb + "000 FCFA (2 operations)");
    auto* table = find<DataTable>("listingTable");
    ASSERT_EQ(table->model()->rowCount(), 2);
    EXPECT_EQ(cellText(table, 0, 0), "01/03/2025 10:15");
    EXPECT_EQ(cellText(table, 0, 1), "CO-3");
    EXPECT_EQ(cellText(table, 1, 3), "0 FCFA");

    runTask(tab->_saveReport());
    // The file name carries both ends of the loaded range in compact form, 20250212 and 20250314.
    const QString text = pdfText(exports() + "listing_recettes_20250212_20250314.pdf");
    EXPECT_TRUE(text.contains(QStringLiteral("Période : 12/02/2025 au 14/03/2025")));
    EXPECT_TRUE(text.contains(QStringLiteral("Nombre d’opérations : 2")));
    EXPECT_TRUE(text.contains("LISTING DES RECETTES"));
    EXPECT_TRUE(text.contains(QStringLiteral("Libellé")));
}

TEST_F(ReportPageTest, StatementSearchChoiceGenerationAndClear) {
    signIn("awa", "Awa");
    auto* tab = openTab<ReleveCompteTab>("Releve de Compte");
    QLineEdit* field = tab->searchField();

    // Without a chosen account the button warns and asks for a choice; typed text alone is not a
    // selection.
    find<QPushButton>("releveGenerer")->click();
    EXPECT_EQ(message(), "Selectionnez un compte");
    EXPECT_EQ(messageColor(), "#f57c00");

    answer(search, 200,
           Json{{"data", Json::array({Json{{"CodeCompte", "CO-7"}, {"produit", {{"NomProduit", "Epargne"}}}, {"solde", "1200"}},
                                      Json{{"CodeCompte", "CO-8"}, {"titulaire", "Awa Diallo"}}})}});
    // One character must not search. The short wait lets a wrongly started request show up before
    // the count is read; the second character then sends "q=aw".
    QTest::keyClicks(field, "a");
    QTest::qWait(30);
    EXPECT_EQ(server.count(search), 0);
    QTest::keyClicks(field, "w");
    ASSERT_TRUE(waitUntil([&] { return tab->results().size() == 2 && !tab->isSearching(); }));
    EXPECT_EQ(lastQuery(search), "q=aw");
    auto* list = find<QListWidget>("releveResults");
    ASSERT_EQ(list->count(), 2);
    // The row's text lives in a widget set on the item, so it is read through itemWidget() and the
    // label's object name.
    EXPECT_EQ(list->itemWidget(list->item(0))->findChild<QLabel*>("releveResultTitle")->text(), "CO-7");

    // Emitting the signal stands in for a mouse click and needs no visible row geometry.
    emit list->itemClicked(list->item(0));
    // CO-7 came without a holder, so the part before the dash is empty and the text starts with a
    // space. The result list is emptied by the choice.
    EXPECT_EQ(field->text(), " - CO-7 (Epargne)");
    EXPECT_TRUE(tab->results().isEmpty());
    EXPECT_EQ(server.count(search), 1);  // the chosen text starts no search

    answer(releve, 200,
           Json{{"compte", {{"CodeCompte", "CO-7"}, {"Produit", "Epargne"}}},
                {"solde_initial", 1000},
                {"solde_final", "1500"},
                {"periode", {{"date_from", "2025-02-12"}, {"date_to", "2025-03-14"}}},
                {"mouvements",
                 Json::array({Json{
                     {"DateSaisie", "2025-03-01T09:00:00"}, {"CodeTypeOperation", "DEP"}, {"Credit", 500}, {"Solde", 1500}}})}});
    // The same button that warned earlier now sends the request, with the chosen code and the
    // default thirty-day range.
    find<QPushButton>("releveGenerer")->click();
    ASSERT_TRUE(waitUntil([&] { return tab->statement().has_value() && !tab->isLoading(); }));
    EXPECT_EQ(lastQuery(releve), "CodeCompte=CO-7&date_from=2025-02-12&date_to=2025-03-14");
    EXPECT_EQ(find<QLabel>("releveHeadline")->text(), QStringLiteral(" — CO-7 (Epargne)"));
    auto* table = find<DataTable>("releveTable");
    ASSERT_EQ(table->model()->rowCount(), 1);
    EXPECT_EQ(cellText(table, 0, 1), "DEP");
    // The movement has a credit but no debit, and the missing side shows as zero.
    EXPECT_EQ(cellText(table, 0, 2), "0 FCFA");

    runTask(tab->_saveReport());
    // The name joins the account code and the start of the period, here with dashes as the server
    // sent it, unlike the compact dates of the other exports.
    const QString text = pdfText(exports() + "releve_CO-7_2025-02-12.pdf");
    EXPECT_TRUE(text.contains("RELEVE DE COMPTE"));
    EXPECT_TRUE(text.contains("Periode: 2025-02-12 au 2025-03-14"));

    // Typing again keeps the chosen account; the clear button drops it with the statement.
    QTest::keyClicks(field, "x");
    EXPECT_EQ(tab->codeCompte(), std::optional<QString>("CO-7"));
    tab->_clear();
    EXPECT_FALSE(tab->codeCompte().has_value());
    EXPECT_FALSE(tab->statement().has_value());
    EXPECT_EQ(field->text(), "");
}

// The counts and the cashed amount are Json rather than numbers, so a case can pass a number, a
// string, null or unreadable text. The account follows from the code: book(1, ...) belongs to
// "CO-1".
Json book(int code, Json total, Json used, Json left, Json cashed) {
    return Json{{"CodeChequier", code},           {"CodeCompte", "CO-" + std::to_string(code)},
                {"DateSaisie", "2025-02-01"},     {"nomTitulaire", "Awa"},
                {"NumDebut", "0000001"},          {"NumFin", "0000025"},
                {"nb_total", std::move(total)},   {"nb_utilises", std::move(used)},
                {"nb_restants", std::move(left)}, {"montant_encaisse", std::move(cashed)}};
}

TEST_F(ReportPageTest, ChequeBookReportColoursFiltersAndNavigation) {
    signIn("awa", "Awa");
    // The router gets no page factories, since this test reads just the location that a row click
    // leads to.
    container.override(routerProvider, [](Container& c) { return std::make_shared<Router>(c, PageFactories{}); });
    // The rows sit on either side of the colour limits. Used out of total: 20 of 25 is 80 % and
    // red, 13 of 25 is 52 % and orange, 12 of 25 is 48 % and grey. Left: 0 is red, 3 orange, 6
    // green. The fourth row has a zero total and unreadable values.
    answer(mad, 200,
           Json{{"data", Json::array({book(1, 25, 20, 0, 0), book(2, "25", 13, 3, 1500), book(3, 25, 12, 6, nullptr),
                                      book(4, 0, 2, "x", "abc")})},
                {"current_page", 1},
                {"last_page", 1},
                {"total", 1}});
    // The temporary byte array lives until the end of this full expression, long enough because
    // openTab() uses the label only during the call.
    auto* tab = openTab<MadRapportTab>(QStringLiteral("Mises à Disposition").toUtf8().constData());
    ASSERT_TRUE(waitUntil([&] { return tab->rows().size() == 4 && !tab->isLoading(); }));
    EXPECT_EQ(lastQuery(mad), "page=1");
    auto* t = find<DataTable>("madTable");
    EXPECT_EQ(cellText(t, 0, 7), "20");
    EXPECT_EQ(cellColor(t, 0, 7), "#e53935");
    EXPECT_EQ(cellColor(t, 1, 7), "#f57c00");
    EXPECT_EQ(cellText(t, 1, 6), "25");
    EXPECT_EQ(cellColor(t, 2, 7), "#424242");
    // Two used against a total of 0 shows as 0, and the unreadable "x" in the next column reads as
    // 0 too.
    EXPECT_EQ(cellText(t, 3, 7), "0");
    EXPECT_EQ(cellColor(t, 0, 8), "#e53935");
    EXPECT_EQ(cellColor(t, 1, 8), "#f57c00");
    EXPECT_EQ(cellColor(t, 2, 8), "#388e3c");
    EXPECT_EQ(cellText(t, 3, 8), "0");
    // A cashed amount of zero shows a dash on screen instead of "0 FCFA".
    EXPECT_EQ(cellText(t, 0, 9), QStringLiteral("—"));
    EXPECT_EQ(cellText(t, 1, 9), "1" + nb + "500 FCFA");
    // The label follows the server's total, 1, not the four rows sent, and so takes the singular.
    EXPECT_EQ(find<QLabel>("madTotal")->text(), "1 carnet");
    EXPECT_FALSE(find("madPageLabel")->isVisible());

    // An account filter made of blanks counts as no filter: the query below has no CodeCompte.
    find<QLineEdit>("madCodeCompte")->setText("   ");
    dialogs->pickedDate = QDate(2025, 1, 5);
    find<QToolButton>("madDateDebutPick")->click();
    EXPECT_EQ(dialogs->dates.last().firstDate, QDate(2015, 1, 1));
    EXPECT_EQ(find<QLineEdit>("madDateDebut")->text(), "2025-01-05");
    find<QPushButton>("madFiltrer")->click();
    ASSERT_TRUE(waitUntil([&] { return server.count(mad) == 2 && !tab->isLoading(); }));
    EXPECT_EQ(lastQuery(mad), "page=1&date_debut=2025-01-05");

    // Row 1 holds the book with code 2, so the location must end in the code and not in the row
    // number.
    emit t->clicked(t->model()->index(1, 0));
    EXPECT_EQ(container.read(routerProvider).location(), "/chequiers/2");
}

TEST_F(ReportPageTest, ChequeBookExportReadsEveryPageInOrder) {
    signIn("awa", "Awa", "Diallo");
    // Registered directly on the server because answer() gives one fixed reply, while here the
    // reply depends on the page asked for.
    server.on("GET", mad).handle([](const RecordedRequest& r) {
        // Takes the first query parameter, which must be the page: "page=2&CodeCompte=CO-1" gives
        // "page=2", then 2. The books are therefore numbered 11, 21 and 31, which makes the order
        // of the pages visible in the PDF.
        const int p = QString::fromUtf8(r.rawQuery).section('&', 0, 0).section('=', 1).toInt();
        return FakeReply::json(200, Json{{"data", Json::array({book(p * 10 + 1, 25, 1, 24, p == 2 ? Json(0) : Json(100))})},
                                         {"current_page", p},
                                         {"last_page", 3},
                                         {"total", 3}});
    });
    auto* tab = openTab<MadRapportTab>(QStringLiteral("Mises à Disposition").toUtf8().constData());
    ASSERT_TRUE(waitUntil([&] { return tab->rows().size() == 1 && !tab->isLoading(); }));
    EXPECT_EQ(find<QLabel>("madTotal")->text(), "3 carnets");
    EXPECT_TRUE(find("madPageLabel")->isVisible());
    // The surrounding spaces must be gone from the query, which reads CodeCompte=CO-1.
    find<QLineEdit>("madCodeCompte")->setText(" CO-1 ");
    find<QPushButton>("madFiltrer")->click();
    ASSERT_TRUE(waitUntil([&] { return server.count(mad) == 2 && !tab->isLoading(); }));
    // A filter typed but not applied is not the export's: it prints what is shown.
    find<QLineEdit>("madCodeCompte")->setText("CO-9");
    // Forgets the two loads made so far, so the list compared below holds the export's own
    // requests.
    server.clearRequests();
    runTask(tab->_saveReport());
    QStringList pages;
    for (const auto& r : server.requests()) pages << QString::fromUtf8(r.rawQuery);
    // The export starts again from page 1 although that page is already on screen, and goes on to
    // last_page with the applied filter on every request.
    EXPECT_EQ(pages, (QStringList{"page=1&CodeCompte=CO-1", "page=2&CodeCompte=CO-1", "page=3&CodeCompte=CO-1"}));
    QStringList files = QDir(exports()).entryList({"rapport_mad_*.pdf"});
    ASSERT_EQ(files, QStringList{"rapport_mad_20250314_0905.pdf"});
    const QString text = pdfText(exports() + files[0]);
    EXPECT_LT(text.indexOf("CO-11"), text.indexOf("CO-21"));
    EXPECT_LT(text.indexOf("CO-21"), text.indexOf("CO-31"));
    EXPECT_TRUE(text.contains("0 FCFA"));
    EXPECT_TRUE(text.contains(QStringLiteral("Nombre total de chéquiers : 3")));
    EXPECT_TRUE(text.contains("Compte : CO-1"));
    // A filter that was not set leaves no line in the document's heading.
    EXPECT_FALSE(text.contains(QStringLiteral("Date début")));
    EXPECT_TRUE(text.contains(QStringLiteral("RAPPORT DES MISES À DISPOSITION")));
    // Reading three pages for the export must leave the tab as it was: still on page 1 and no
    // longer marked as exporting.
    EXPECT_FALSE(tab->isExporting());
    EXPECT_EQ(tab->page(), 1);
}

TEST_F(ReportPageTest, ChequeBookReportOfflineShowsTheRefusal) {
    signIn("awa", "Awa");
    // The constructor put the fixture online. The provider is invalidated before the tab opens, so
    // the tab's first load already meets the refusal.
    container.invalidate(connectivityServiceProvider);
    auto* tab = openTab<MadRapportTab>(QStringLiteral("Mises à Disposition").toUtf8().constData());
    ASSERT_TRUE(waitUntil([&] { return tab->error().has_value() && !tab->isLoading(); }));
    EXPECT_EQ(find<QLabel>("madErrorText")->text(),
              QStringLiteral("Erreur : Exception: Le rapport MAD nécessite une connexion internet."));
    // With no report loaded there is nothing to export, so the button stays disabled.
    EXPECT_FALSE(find("madSave")->isEnabled());
}

}  // namespace
}  // namespace veltra::test
