/*
 * Drives the account detail page through its buttons and dialogs, with a fake server behind it and
 * a recording exporter in place of the real one. The fixture opens the page and waits for its
 * first load; its helpers then click and compare the number of movement requests before and after
 * to know when a reload has landed. Server replies are set up before the page opens online,
 * because opening it already sends requests. The tests cover display, paging, the period filter,
 * export, closing an account, and the fallback to stored rows.
 */
#include "compte_fixture.h"
#include "ui/controls/data_table.h"
#include "database/daos/compte_dao.h"
#include "database/mappers/compte_mappers.h"
#include "ui/pages/accounts/compte_detail_page.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QDir>
#include <QPushButton>
#include <QToolButton>

namespace veltra::test {
namespace {

// Used both to register replies and to count requests. The account path is the beginning of the
// two others, yet it is counted apart: a movements reload must leave its count unchanged.
const QString kCompte = QStringLiteral("/api/v1/comptes/001-CO-1");
const QString kMouvements = QStringLiteral("/api/v1/comptes/001-CO-1/mouvements");
const QString kFermer = QStringLiteral("/api/v1/comptes/001-CO-1/fermer");

// The account as the server sends it, in mixed forms on purpose for the display checks: an amount
// as text, one as a number, one null, an empty phone and a balance with decimals. A null closing
// date means an open account; a date makes it a closed one.
Json compte(Json dateFermeture = nullptr) {
    return Json{{"data",
                 {{"CodeCompte", "001-CO-1"},
                  {"CodeProduit", "CO"},
                  {"TypeClient", "INDIVIDUEL"},
                  {"DateOuverture", "2024-02-05T10:00:00"},
                  {"DateFermeture", dateFermeture},
                  {"GsmCompte", ""},
                  {"RetraitMax", "500000"},
                  {"DepotMin", 5000},
                  {"MaxiDecouvert", nullptr},
                  {"DateSaisie", "2024-02-05"},
                  {"DateModif", "2024-03-01T08:00:00"},
                  {"Operateur", "akone"},
                  {"solde", 1234567.4},
                  {"titulaire", "Kouassi Yao"},
                  {"produit", {{"CodeProduit", "CO"}, {"NomProduit", "Compte courant"}}}}}};
}

// The label and amounts are Json so that callers can pass null, text or a number. The operation
// code is the same for all rows and is what the table shows when the label is null.
Json mouvement(int code, const char* date, Json libelle, Json debit, Json credit, Json solde) {
    return Json{{"CodeMouvement", code},
                {"DateSaisie", date},
                {"CodeTypeOperation", "RET"},
                {"LibelleTypeOperation", libelle},
                {"Debit", debit},
                {"Credit", credit},
                {"Solde", solde}};
}

// Page 2 holds one movement and any other page two, newest first, so the number of rows alone
// tells which page is on screen. The last page number is only reported, not used to limit the
// rows.
Json mouvementsPage(int current, int last) {
    Json rows = Json::array();
    if (current == 2) {
        rows.push_back(mouvement(7, "2024-03-02T09:15:00", "Depot especes", nullptr, "25000", 175000));
    } else {
        rows.push_back(mouvement(9, "2024-03-04T16:45:00", nullptr, 10000, 0, 165000));
        rows.push_back(mouvement(8, "2024-03-03T11:00:00", "Regularisation", 500, 700, 175000));
    }
    return Json{{"data", rows}, {"current_page", current}, {"last_page", last}};
}

// What one export call received, kept for the test to compare.
struct Exported {
    QString code, produit, titulaire;
    QList<Json> rows;
    Json solde;
};

struct CompteDetailPageTest : CompteFixture {
    CompteDetailPageTest() {
        // Replaced in the constructor, before a test body can open a page, so no page is given the
        // real exporter.
        container.override<HistoriqueMouvementsExporter>(historiqueMouvementsExporterProvider, [this](Container&) {
            auto e = std::make_shared<HistoriqueMouvementsExporter>();
            // Records its arguments and ends without suspending, so no file or dialog is involved.
            // The parameter page hides the fixture's member of the same name: the check below is
            // on the widget passed by the caller.
            e->exportHistoriqueMouvements = [this](QString code, QWidget* page, QList<Json> rows, QString produit, Json solde,
                                                   QString titulaire) -> QCoro::Task<> {
                EXPECT_TRUE(page);
                exports.push_back(Exported{code, produit, titulaire, rows, solde});
                co_return;
            };
            return e;
        });
    }
    // May be called several times in a test; each call signs in again and makes page point to the
    // newly opened one. With online false the connection is left as the fixture set it.
    CompteDetailPage* show(const QStringList& abilities = {"*"}, bool online = true) {
        // Signing in comes before opening, since the abilities decide which buttons the page
        // shows.
        signIn(abilities);
        if (online) setOnline();
        page = open<CompteDetailPage>(QStringLiteral("/comptes/001-CO-1"));
        EXPECT_TRUE(page);
        // The check above does not stop the function, so the wait tests page again before using
        // it. Callers read the table right after, so they count on this wait to cover the first
        // movements too.
        EXPECT_TRUE(waitUntil([&] { return page && !page->isLoading(); }));
        return page;
    }
    // Finds a widget by object name and type under the page, or null. Most callers use the result
    // directly, so a name changed in the page must be changed here as well.
    template <class W = QWidget>
    W* child(const QString& name) {
        return page->findChild<W*>(name);
    }
    // The object name of each value is this prefix followed by the label as displayed, accents and
    // spaces included.
    QString info(const QString& label) { return child<QLabel>(QStringLiteral("compteInfo_") + label)->text(); }
    DataTable* table() { return child<DataTable>(QStringLiteral("compteDetailMouvements")); }
    int tableRows() { return table()->tableModel()->rowCount(); }
    // Looked up by the common base class, so push buttons and tool buttons are both found.
    QAbstractButton* button(const char* name) { return child<QAbstractButton>(QString::fromLatin1(name)); }
    void waitMouvements() {
        ASSERT_TRUE(waitUntil([&] { return !page->isLoadingMouvements(); }));
    }
    // Opens the date picker with `button`, checks its range and chooses `date` (none: cancel).
    void pick(const char* name, QDate first, QDate last, QDate initial, std::optional<QDate> date) {
        // Taken before the click, so that the request caused by this choice can be told from
        // earlier ones.
        const int before = server.count(kMouvements);
        QTest::mouseClick(button(name), Qt::LeftButton);
        QDialog* dialog = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (dialog = openDialog(QStringLiteral("datePickerDialog"))) != nullptr; }));
        auto* calendar = dialog->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
        // The three dates are checked before anything is selected, since selecting would change
        // the last of them.
        EXPECT_EQ(calendar->minimumDate(), first);
        EXPECT_EQ(calendar->maximumDate(), last);
        EXPECT_EQ(calendar->selectedDate(), initial);
        if (date) {
            calendar->setSelectedDate(*date);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("datePickerOk")), Qt::LeftButton);
        } else {
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("datePickerCancel")), Qt::LeftButton);
        }
        ASSERT_TRUE(waitUntil([&] { return !openDialog(QStringLiteral("datePickerDialog")); }));
        if (date) {
            // Both conditions are needed: right after the click the page may not be loading yet,
            // and once the request is counted its answer may not have landed.
            ASSERT_TRUE(waitUntil([&] { return server.count(kMouvements) == before + 1 && !page->isLoadingMouvements(); }));
        } else {
            // That no request is sent cannot be waited for, so a short fixed time is given for one
            // to show up.
            QTest::qWait(50);
            EXPECT_EQ(server.count(kMouvements), before);
        }
    }
    // For clicks that cause exactly one movements request. A failed ASSERT leaves only this
    // helper, not the test that called it, and requires it to return void.
    void clickAndWait(QAbstractButton* b) {
        const int before = server.count(kMouvements);
        QTest::mouseClick(b, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return server.count(kMouvements) == before + 1 && !page->isLoadingMouvements(); }));
    }
    CompteDetailPage* page = nullptr;
    QList<Exported> exports;
};

TEST_F(CompteDetailPageTest, AccountDetailsMovementsAndPeriodFilter) {
    server.on("GET", kCompte).reply(200, compte());
    server.on("GET", kMouvements).handle([](const RecordedRequest& r) {
        // Relies on page being the first parameter, so the match still holds when dates follow, as
        // in page=2&date_from=2024-03-01. Anything else is answered as page 1.
        const int current = r.rawQuery.startsWith("page=2") ? 2 : r.rawQuery.startsWith("page=3") ? 3 : 1;
        return FakeReply::json(200, mouvementsPage(current, 3));
    });
    show();
    // Without a period the date parameters are left out, not sent empty.
    EXPECT_EQ(lastQuery(kMouvements), "page=1");
    EXPECT_EQ(child<QLabel>(QStringLiteral("pageTitle"))->text(), QStringLiteral("Compte 001-CO-1"));
    // Thousands are separated by a narrow no-break space and the decimals dropped: 1234567.4
    // becomes 1 234 567.
    EXPECT_EQ(child<QLabel>(QStringLiteral("compteDetailSolde"))->text(), QStringLiteral("1\u202F234\u202F567 FCFA"));
    // Shows how each form is rendered: the empty phone and the null date become a dash, while the
    // null amount becomes 0 FCFA. Times are cut from the dates.
    const std::pair<const char*, const char*> infos[] = {{"Code Compte", "001-CO-1"},
                                                         {"Code Produit", "CO"},
                                                         {"Type Client", "INDIVIDUEL"},
                                                         {"Titulaire", "Kouassi Yao"},
                                                         {"Date Ouverture", "05/02/2024"},
                                                         {"Date Fermeture", "-"},
                                                         {"GSM Compte", "-"},
                                                         {"Retrait Max", "500\u202F000 FCFA"},
                                                         {"Depot Min", "5\u202F000 FCFA"},
                                                         {"Maxi Decouvert", "0 FCFA"},
                                                         {"Date Saisie", "05/02/2024"},
                                                         {"Dernière modification", "01/03/2024"},
                                                         {"Operateur", "akone"}};
    for (const auto& [label, value] : infos) EXPECT_EQ(info(QString::fromUtf8(label)), QString::fromUtf8(value)) << label;

    ASSERT_EQ(tableRows(), 2);
    // Row 0 is movement 9, with no label, a debit of 10000 and a credit of 0. The columns are
    // date, label, debit, credit and balance.
    EXPECT_EQ(table()->cellText(0, 0), QStringLiteral("04/03/2024 16:45"));
    EXPECT_EQ(table()->cellText(0, 1), QStringLiteral("RET"));  // no label: the operation code
    EXPECT_EQ(table()->cellText(0, 2), QStringLiteral("10\u202F000 FCFA"));
    EXPECT_EQ(table()->cellText(0, 3), QStringLiteral("0 FCFA"));
    EXPECT_EQ(table()->cellText(0, 4), QStringLiteral("165\u202F000 FCFA"));
    // A debit and a credit at once: shown as a debit.
    const ThemeColors& colours = AppTheme::theme.colors;
    // Row 1 is movement 8, debit 500 and credit 700. The debit decides the colour of the label,
    // but the credit cell keeps its own colour because its amount is not zero.
    EXPECT_EQ(table()->cellColour(1, 1), colours.danger.name());
    EXPECT_EQ(table()->cellColour(1, 2), colours.danger.name());
    EXPECT_EQ(table()->cellColour(1, 3), colours.success.name());
    EXPECT_EQ(table()->cellColour(0, 3), colours.faint.name());  // nothing credited
    // rgb() leaves the opacity out, so a translucent tint of the same colour matches too.
    EXPECT_EQ(table()->tableModel()->index(1, 0).data(Qt::BackgroundRole).value<QColor>().rgb(), colours.danger.rgb());
    EXPECT_EQ(child<QLabel>(QStringLiteral("compteDetailPageLabel"))->text(), QStringLiteral("Page 1 / 3"));
    EXPECT_FALSE(button("compteDetailPrevious")->isEnabled());
    EXPECT_TRUE(button("compteDetailNext")->isEnabled());
    EXPECT_EQ(button("compteDetailDateDebut")->text(), QStringLiteral("Date debut"));
    EXPECT_FALSE(button("compteDetailClearFilters")->isVisibleTo(page));
    // Saves a picture of the window when the variable names a directory; otherwise the block is
    // skipped, and no check depends on it.
    if (const QString review = qEnvironmentVariable("VELTRA_REVIEW_DIR"); !review.isEmpty()) {
        QTest::qWait(50);
        window->grab().save(QDir(review).filePath(QStringLiteral("compte_detail_page.png")));
    }

    // A plain click instead of clickAndWait, because the next two checks must see the buttons
    // while the request is still under way.
    QTest::mouseClick(button("compteDetailNext"), Qt::LeftButton);
    EXPECT_FALSE(button("compteDetailNext")->isEnabled());  // while the page loads
    EXPECT_FALSE(button("compteDetailPrevious")->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return page->currentPage() == 2 && !page->isLoadingMouvements(); }));
    clickAndWait(button("compteDetailNext"));
    EXPECT_EQ(lastQuery(kMouvements), "page=3");
    // Page 3 of 3 is the last, so there is nothing further to go to.
    EXPECT_FALSE(button("compteDetailNext")->isEnabled());

    // The day the page is expected to take as today. The limits and the first selection of both
    // pickers follow from it: 30 days earlier is 2025-02-12.
    const QDate today(2025, 3, 14);
    // Cancelling changes nothing.
    pick("compteDetailDateDebut", QDate(2017, 1, 1), today, today.addDays(-30), std::nullopt);
    EXPECT_EQ(page->currentPage(), 3);
    // Emptied so that the count of account requests below starts from zero and shows that a new
    // period reloads the movements alone.
    server.clearRequests();
    pick("compteDetailDateDebut", QDate(2017, 1, 1), today, today.addDays(-30), QDate(2024, 3, 1));
    // The page was on 3; choosing a period goes back to page 1, since the old number means nothing
    // in the filtered list.
    EXPECT_EQ(lastQuery(kMouvements), "page=1&date_from=2024-03-01");
    EXPECT_EQ(server.count(kCompte), 0);
    EXPECT_EQ(button("compteDetailDateDebut")->text(), QStringLiteral("Du 01/03/2024"));
    EXPECT_TRUE(button("compteDetailClearFilters")->isVisible());
    // The end date may go one day past today, to 2025-03-15, unlike the start date.
    pick("compteDetailDateFin", QDate(2017, 1, 1), today.addDays(1), today, today.addDays(1));
    EXPECT_EQ(lastQuery(kMouvements), "page=1&date_from=2024-03-01&date_to=2025-03-15");
    EXPECT_EQ(button("compteDetailDateFin")->text(), QStringLiteral("Au 15/03/2025"));
    // The pickers open on the dates chosen; paging keeps the filter.
    clickAndWait(button("compteDetailNext"));
    EXPECT_EQ(lastQuery(kMouvements), "page=2&date_from=2024-03-01&date_to=2025-03-15");
    pick("compteDetailDateDebut", QDate(2017, 1, 1), today, QDate(2024, 3, 1), std::nullopt);

    // Both dates are dropped by one click with one request, and paging starts again from 1.
    clickAndWait(button("compteDetailClearFilters"));
    EXPECT_EQ(lastQuery(kMouvements), "page=1");
    EXPECT_EQ(button("compteDetailDateFin")->text(), QStringLiteral("Date fin"));
    EXPECT_FALSE(button("compteDetailClearFilters")->isVisible());

    clickAndWait(child<QToolButton>(QStringLiteral("compteDetailRefresh")));
    EXPECT_EQ(lastQuery(kMouvements), "page=1");
    QTest::mouseClick(child<QToolButton>(QStringLiteral("compteDetailBack")), Qt::LeftButton);
    EXPECT_EQ(location(), QStringLiteral("/comptes"));
}

TEST_F(CompteDetailPageTest, ExportGivesTheRowsOnScreen) {
    server.on("GET", kCompte).reply(200, compte());
    server.on("GET", kMouvements).handle([](const RecordedRequest& r) {
        return FakeReply::json(200, mouvementsPage(r.rawQuery.startsWith("page=2") ? 2 : 1, 2));
    });
    show();
    // Moves to the page with a single row: an export of page 1, or of both pages, would give
    // another number of rows.
    clickAndWait(button("compteDetailNext"));
    ASSERT_TRUE(button("compteDetailExport")->isVisible());
    QTest::mouseClick(button("compteDetailExport"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return exports.size() == 1; }));
    const Exported& e = exports[0];
    EXPECT_EQ(e.code, QStringLiteral("001-CO-1"));
    EXPECT_EQ(e.produit, QStringLiteral("Compte courant"));
    EXPECT_EQ(e.titulaire, QStringLiteral("Kouassi Yao"));
    // The balance is passed on as received, with the decimals that the screen leaves out.
    EXPECT_EQ(e.solde, Json(1234567.4));
    ASSERT_EQ(e.rows.size(), 1);
    // Comparing the whole text also fixes the order of the keys and the absence of others, such as
    // the movement's code. The credit sent as text comes out as the number 25000.0, and the null
    // debit stays null.
    EXPECT_EQ(
        e.rows[0].dump(),
        R"({"DateSaisie":"2024-03-02T09:15:00","LibelleTypeOperation":"Depot especes","CodeTypeOperation":"RET","Debit":null,"Credit":25000.0,"Solde":175000.0})");
}

TEST_F(CompteDetailPageTest, AfterAServerErrorTheLocalRowsKeepThePeriodAndTheExportCarriesThem) {
    server.on("GET", kCompte).reply(200, compte());
    // Every movements request fails, also the one sent after the period is chosen, so the rows
    // must come from the local database both times.
    server.on("GET", kMouvements).reply(500, Json{{"message", "Erreur interne"}});
    // Stored earlier; the first one lies before the period chosen below.
    QList<db::CompteMouvementsCompanion> rows;
    const std::pair<int, const char*> stored[] = {
        {5, "2024-02-10T10:00:00"}, {8, "2024-03-03T11:00:00"}, {9, "2024-03-04T16:45:00"}};
    // Built through the same mapper type the database uses, with label and amounts left unset.
    for (const auto& [code, date] : stored) {
        CompteMouvement m;
        m.CodeMouvement = code;
        m.CodeCompte = QStringLiteral("001-CO-1");
        m.DateSaisie = QString::fromLatin1(date);
        m.CodeTypeOperation = QStringLiteral("DEP");
        rows.push_back(db::mouvementToRow(m));
    }
    // Stored before the page opens, because its first load already falls back on these rows.
    container.read(databaseProvider).compteDao().upsertMouvements(rows);
    show();
    ASSERT_EQ(tableRows(), 3);
    pick("compteDetailDateDebut", QDate(2017, 1, 1), QDate(2025, 3, 14), QDate(2025, 2, 12), QDate(2024, 3, 1));
    // The server is still asked with the period; only after its failure is the same period applied
    // locally, which drops the movement of 10 February.
    EXPECT_EQ(lastQuery(kMouvements), "page=1&date_from=2024-03-01");
    EXPECT_EQ(tableRows(), 2);
    QTest::mouseClick(button("compteDetailExport"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return exports.size() == 1; }));
    QStringList dates;
    for (const Json& row : exports[0].rows) dates << QString::fromStdString(row["DateSaisie"].get<std::string>());
    // Stored oldest first, exported newest first, and without the row outside the period.
    EXPECT_EQ(dates, (QStringList{"2024-03-04T16:45:00", "2024-03-03T11:00:00"}));
}

TEST_F(CompteDetailPageTest, NoMovementHidesTheExport) {
    server.on("GET", kCompte).reply(200, compte());
    // The reply carries no page numbers, and the page must then read as 1 of 1.
    server.on("GET", kMouvements).reply(200, Json{{"data", Json::array()}});
    show();
    EXPECT_FALSE(button("compteDetailExport")->isVisible());
    EXPECT_TRUE(child<QLabel>(QStringLiteral("compteDetailNoMouvement"))->isVisible());
    EXPECT_EQ(child<QLabel>(QStringLiteral("compteDetailNoMouvement"))->text(), QStringLiteral("Aucun mouvement enregistre."));
    EXPECT_EQ(child<QLabel>(QStringLiteral("compteDetailPageLabel"))->text(), QStringLiteral("Page 1 / 1"));
}

TEST_F(CompteDetailPageTest, CloseButtonFollowsPermissionAndClosingReloads) {
    server.on("GET", kMouvements).reply(200, Json{{"data", Json::array()}});
    Json account = compte();
    // The handlers hold references to account and putStatus, so changing these variables later
    // changes the next answers without registering anything again.
    server.on("GET", kCompte).handle([&account](const RecordedRequest&) { return FakeReply::json(200, account); });
    int putStatus = 422;
    server.on("PUT", kFermer).handle([&putStatus](const RecordedRequest&) {
        return FakeReply::json(putStatus, putStatus == 200 ? Json{{"message", "ok"}} : Json{{"message", "Solde non nul"}});
    });
    struct Case {
        QStringList keys;
        bool shown;
    };
    // The order matters: the last case leaves open a page whose user may close accounts, and the
    // steps below go on with that page.
    for (const Case& c : {Case{{"comptes:view", "comptes:create"}, false}, Case{{"comptes:close"}, true}}) {
        show(c.keys);
        EXPECT_EQ(button("compteDetailFermer")->isVisible(), c.shown) << c.keys.join(',').toStdString();
        EXPECT_FALSE(child<QLabel>(QStringLiteral("compteDetailFermeChip"))->isVisible());
    }

    // Dismissing the question sends nothing.
    QTest::mouseClick(button("compteDetailFermer"), Qt::LeftButton);
    QDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = openDialog(QStringLiteral("confirmDialog"))) != nullptr; }));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("confirmText"))->text(),
              QStringLiteral("Voulez-vous vraiment fermer le compte 001-CO-1 ? Cette action est irreversible."));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("confirmCancel")), Qt::LeftButton);
    // Leaves time for a request to arrive before checking that there was none.
    QTest::qWait(50);
    EXPECT_EQ(server.count(kFermer), 0);

    // A refused closing leaves the account as it was.
    QTest::mouseClick(button("compteDetailFermer"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return (dialog = openDialog(QStringLiteral("confirmDialog"))) != nullptr; }));
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("confirmAccept"))->text(), QStringLiteral("Confirmer la fermeture"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("confirmAccept")), Qt::LeftButton);
    // The server's own message from the 422 answer is shown after the prefix.
    ASSERT_TRUE(waitUntil([&] { return message() == QStringLiteral("Erreur: Solde non nul"); }));
    EXPECT_TRUE(button("compteDetailFermer")->isVisible());

    // Both are changed before the click, since the page reads the account again right after a
    // successful closing and must then find the closing date.
    putStatus = 200;
    account = compte("2025-03-14");
    // Counted before the click, so the wait below recognises the one reload that follows.
    const int loads = server.count(kCompte);
    QTest::mouseClick(button("compteDetailFermer"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return (dialog = openDialog(QStringLiteral("confirmDialog"))) != nullptr; }));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("confirmAccept")), Qt::LeftButton);
    // Waits for the account to be read again, not for the closing request, because the checks
    // below concern the reloaded page.
    ASSERT_TRUE(waitUntil([&] { return server.count(kCompte) == loads + 1 && !page->isLoading(); }));
    // The account is named by the path alone; the request has no body.
    EXPECT_TRUE(server.lastRequest(kFermer, "PUT")->body.isEmpty());
    EXPECT_EQ(message(), QStringLiteral("Compte ferme avec succes."));
    EXPECT_EQ(messageColor(), AppTheme::theme.colors.success.name());
    EXPECT_FALSE(button("compteDetailFermer")->isVisible());
    EXPECT_TRUE(child<QLabel>(QStringLiteral("compteDetailFermeChip"))->isVisible());
    EXPECT_EQ(info(QStringLiteral("Date Fermeture")), QStringLiteral("14/03/2025"));
}

TEST_F(CompteDetailPageTest, ClosedAccountNeverOffersClosing) {
    server.on("GET", kCompte).reply(200, compte("2025-01-02T00:00:00"));
    server.on("GET", kMouvements).reply(200, Json{{"data", Json::array()}});
    // Signed in with the same "*" as the tests that display everything, so it is the closing date
    // that hides the button.
    show({"*"});
    EXPECT_FALSE(button("compteDetailFermer")->isVisible());
    EXPECT_TRUE(child<QLabel>(QStringLiteral("compteDetailFermeChip"))->isVisible());
}

TEST_F(CompteDetailPageTest, AccountNeverStoredFailsOfflineAndRetryLoadsBoth) {
    // Neither online nor stored: no reply is registered because no account request is expected,
    // which the count below confirms.
    show({"*"}, false);
    ASSERT_TRUE(page->error().has_value());
    EXPECT_EQ(*page->error(), QStringLiteral("Exception: Compte 001-CO-1 introuvable en local"));
    EXPECT_EQ(message(), QStringLiteral("Erreur: Exception: Compte 001-CO-1 introuvable en local"));
    // The heading is looked for by its text among all labels, and only a visible one counts.
    bool titled = false;
    for (QLabel* l : page->findChildren<QLabel*>())
        titled = titled || (l->isVisible() && l->text() == QStringLiteral("Erreur lors du chargement du compte"));
    EXPECT_TRUE(titled);
    EXPECT_EQ(child<QLabel>(QStringLiteral("loadFailureDetail"))->text(), *page->error());
    EXPECT_EQ(server.count(kCompte), 0);

    // The connection and the replies are in place before the retry, which sends its requests at
    // once.
    setOnline();
    server.on("GET", kCompte).reply(200, compte());
    server.on("GET", kMouvements).reply(200, mouvementsPage(1, 1));
    QTest::mouseClick(child<QPushButton>(QStringLiteral("loadFailureRetry")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading(); }));
    EXPECT_FALSE(page->error().has_value());
    // One click loads the account and its movements, once each; the account count was still 0
    // before it.
    EXPECT_EQ(server.count(kCompte), 1);
    EXPECT_EQ(server.count(kMouvements), 1);
    EXPECT_EQ(tableRows(), 2);
}

}  // namespace
}  // namespace veltra::test
