/*
 * Drives the page of one chequebook, online against scripted server answers and offline against
 * the local store. A test registers its answers, opens the page through the real route pattern,
 * waits for loading to end, then works the row buttons, dialogs, pager and filter and checks
 * texts, requests and route. Answers for the book and its cheques must stand before the page
 * opens, because showing it starts the load. The fixture signs in with every key, so a test that
 * needs fewer signs in again before opening.
 */
#include "cheque_fixture.h"

#include "database/daos/cheque_dao.h"
#include "database/mappers/cheque_mappers.h"
#include "ui/controls/data_table.h"
#include "ui/controls/status_pill.h"
#include "ui/pages/cheques/chequier_detail_page.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QToolButton>

namespace veltra::test {
namespace {

// Serves both as the server's answer and, through fromJson and the row mapper, as the stored book
// of the offline test.
const Json kBook{{"CodeChequier", 12},
                 {"CodeCompte", "CO-001"},
                 {"NumDebut", "0000001"},
                 {"NumFin", "0000025"},
                 {"DateSaisie", "2025-03-14T09:05:00"},
                 {"Operateur", "awa"},
                 {"nomTitulaire", "Kofi Mensah"},
                 {"nomProduit", "Compte ordinaire"},
                 {"solde", 150000}};

// A null status or amount leaves its key out altogether, so the page meets an absent field and not
// a JSON null.
Json cheque(const char* num, Json statut, Json montant = nullptr) {
    Json c{{"NumCheque", num}, {"CodeChequier", 12}, {"DateSaisie", "2025-03-15T10:00:00"}};
    if (!statut.is_null()) c["Statut"] = statut;
    if (!montant.is_null()) c["Montant"] = montant;
    return c;
}

// Tests address these rows by position. Row 0 has no status, row 1 has it in lower case, row 2
// alone has an amount, and row 4 is the plainly issued cheque 0000005.
const Json kCheques = Json::array({cheque("0000001", nullptr), cheque("0000002", "emis"), cheque("0000003", "ENCAISSE", 25000),
                                   cheque("0000004", "REJETE"), cheque("0000005", "EMIS")});

struct ChequierDetailPageTest : ChequeFixture {
    // The id travels through matchRoute, so the page gets its parameters as the router would give
    // them. The wait uses EXPECT because ASSERT cannot stand in a function that returns a value;
    // after a timeout the test therefore goes on with a page still loading.
    ChequierDetailPage* open(qint64 id = 12) {
        auto* page = show<ChequierDetailPage>(matchRoute("/chequiers/" + QString::number(id))->params);
        EXPECT_TRUE(waitUntil([&] { return !page->isLoading(); }));
        return page;
    }
    // Only last_page follows the argument: serve(kCheques, 3) announces three pages but a total of
    // 5, and the answer says current_page 1 whichever page is asked.
    void serve(Json cheques = kCheques, int last = 1) {
        answer("GET", "/api/v1/chequiers/12", Json{{"data", kBook}});
        answer("GET", "/api/v1/chequiers/12/cheques", pageOf(cheques, 1, last, int(cheques.size())));
    }
    DataTable* table() { return find<DataTable>("chequesTable"); }
    // Nothing is checked for null on the way, so the row must exist and hold its pill in column 1.
    StatusPill* badge(int row) { return table()->cellWidget(row, 1)->findChild<StatusPill*>("statusPill"); }
    bool hasActions(int row) { return table()->cellWidget(row, 5) != nullptr; }
    // All value labels share one object name, so the right one is picked by its infoLabel
    // property. The "<absent>" result keeps a missing pair apart from an empty value.
    QString info(const QString& label) {
        for (auto* l : find<QWidget>("chequierBookCard")->findChildren<QLabel*>("infoValue"))
            if (l->property("infoLabel").toString() == label) return l->text();
        return "<absent>";
    }
    // Opens the reason dialog of a row's button and answers it.
    void answerDialog(const char* dialogName, const QString& reason, bool confirm) {
        QDialog* dialog = nullptr;
        // The predicate stores the dialog it finds, so the pointer is set once the wait succeeds.
        // A failure here leaves only this helper; the calling test continues.
        ASSERT_TRUE(waitUntil([&] { return (dialog = openDialog(dialogName)) != nullptr; }));
        dialog->findChild<QLineEdit*>("reasonField")->setText(reason);
        dialog->findChild<QPushButton*>(confirm ? "reasonConfirm" : "reasonClose")->click();
    }
};

TEST_F(ChequierDetailPageTest, ShowsTheBookAndItsChequesWithActions) {
    setOnline();
    // Replaces the full rights of the fixture, to show that this single key is enough for the
    // actions.
    signIn({"cheques:update"});
    serve();
    auto* page = open();
    ASSERT_FALSE(page->error().has_value());
    EXPECT_EQ(find<QLabel>("chequierDetailCrumb")->text(), "Chéquier #12");
    EXPECT_EQ(find<QLabel>("chequierHolder")->text(), "Kofi Mensah");
    EXPECT_EQ(find<QLabel>("chequierProduit")->text(), "Compte ordinaire");
    EXPECT_EQ(info("Compte"), "CO-001");
    EXPECT_EQ(info("N° Fin"), "0000025");
    // Thousands are parted by the narrow no-break space U+202F, so a plain space in the expected
    // text would not match.
    EXPECT_EQ(info("Solde"), QString("150") + QChar(0x202F) + "000 FCFA");
    EXPECT_EQ(info("Date saisie"), "14/03/2025");
    EXPECT_EQ(info("Opérateur"), "awa");

    ASSERT_TRUE(table());
    EXPECT_EQ(table()->model()->columnCount(), 6);
    EXPECT_EQ(table()->model()->headerData(5, Qt::Horizontal).toString(), "Actions");
    // An absent status counts as EMIS, with its actions. Lower-case "emis" gets the same tone but
    // keeps its spelling and has no actions: the tone ignores case, the right to act does not.
    struct Row {
        const char* badge;
        Tone tone;
        bool actions;
    } rows[] = {{"EMIS", Tone::warning, true},
                {"emis", Tone::warning, false},
                {"ENCAISSE", Tone::success, false},
                {"REJETE", Tone::danger, false},
                {"EMIS", Tone::warning, true}};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(badge(r)->text(), rows[r].badge) << r;
        EXPECT_EQ(badge(r)->tone(), rows[r].tone) << r;
        EXPECT_EQ(hasActions(r), rows[r].actions) << r;
    }
    EXPECT_EQ(table()->cellText(0, 2), "—");
    EXPECT_EQ(table()->cellText(2, 2), QString("25") + QChar(0x202F) + "000 FCFA");
    EXPECT_EQ(table()->cellText(0, 3), "15/03/2025");
    EXPECT_EQ(find<QWidget>("chequesPager"), nullptr);  // one page only

    // Copy icon.
    table()->cellWidget(0, 0)->findChild<QToolButton*>("chequeCopy")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "0000001");
    EXPECT_EQ(message(), "0000001 copié");

    // A tap on a cashed cheque's row does nothing; on an issued one it opens the cashing.
    emit table()->clicked(table()->model()->index(2, 2));
    // Still the route set by show(), which proves that the tap did not navigate.
    EXPECT_EQ(location(), "/sync");
    table()->cellWidget(4, 5)->findChild<QPushButton*>("chequeEncaisser")->click();
    EXPECT_EQ(location(), "/cheques/encaisser?num=0000005");
}

TEST_F(ChequierDetailPageTest, WithoutTheKeyNoActionsAndRowsDoNotReact) {
    setOnline();
    signIn({"cheques:view"});
    serve();
    open();
    EXPECT_EQ(table()->model()->columnCount(), 5);
    EXPECT_EQ(find<QPushButton>("chequierEncaisserButton"), nullptr);
    // Row 0 offers actions to a user with the update key, so the unchanged route below comes from
    // the missing key and not from the cheque's status.
    emit table()->clicked(table()->model()->index(0, 2));
    EXPECT_EQ(location(), "/sync");

    // The keys are watched.
    signIn({"*"});
    // The page is not opened again: the button has to appear on the one already shown.
    ASSERT_TRUE(waitUntil([&] { return find<QPushButton>("chequierEncaisserButton") != nullptr; }));
    find<QPushButton>("chequierEncaisserButton")->click();
    EXPECT_EQ(location(), "/cheques/encaisser");
}

TEST_F(ChequierDetailPageTest, RowTapEncodesTheNumberAsOneQueryValue) {
    setOnline();
    // Unescaped, "&" would start a second parameter, "=" would look like a value and "#" would cut
    // off the rest as a fragment.
    serve(Json::array({cheque("12&x=1#3", "EMIS")}));
    open();
    emit table()->clicked(table()->model()->index(0, 2));
    EXPECT_EQ(location(), "/cheques/encaisser?num=12%26x%3D1%233");
    // Reading the route back closes the circle: the cashing page would receive the number exactly
    // as it was.
    auto match = matchRoute(location());
    ASSERT_TRUE(match);
    EXPECT_EQ(match->params.queryParam("num"), "12&x=1#3");
}

TEST_F(ChequierDetailPageTest, RejectAndCancelWithAReason) {
    setOnline();
    serve();
    auto* page = open();
    // These can be registered after opening, since only a confirmed dialog sends them.
    answer("POST", "/api/v1/cheques/0000001/rejeter", Json{{"data", cheque("0000001", "REJETE")}});
    answer("POST", "/api/v1/cheques/0000005/annuler", Json{{"data", cheque("0000005", "ANNULE")}});

    // Spaces only: nothing is sent, nothing shows.
    table()->cellWidget(0, 5)->findChild<QPushButton*>("chequeRejeter")->click();
    auto* dialog = openDialog("rejeterDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel*>("reasonTitle")->text(), "Rejeter le chèque 0000001");
    answerDialog("rejeterDialog", "   ", true);
    // There is no event to wait for when nothing should happen, so a short pause gives a stray
    // request time to arrive before the count is read.
    QTest::qWait(50);
    EXPECT_EQ(server.count("/api/v1/cheques/0000001/rejeter"), 0);
    EXPECT_EQ(message(), "");

    // Closing with "Annuler" does nothing either.
    table()->cellWidget(0, 5)->findChild<QPushButton*>("chequeRejeter")->click();
    // The reason is valid here, so only the closing button can be what holds the request back.
    answerDialog("rejeterDialog", "Signature absente", false);
    QTest::qWait(50);
    EXPECT_EQ(server.count("/api/v1/cheques/0000001/rejeter"), 0);

    // Taken before the rejection, so that the reload shows as exactly one more request.
    const int loads = server.count("/api/v1/chequiers/12/cheques");
    table()->cellWidget(0, 5)->findChild<QPushButton*>("chequeRejeter")->click();
    answerDialog("rejeterDialog", "  Signature absente ", true);
    ASSERT_TRUE(waitUntil([&] { return message() == "Chèque rejeté."; }));
    // The spaces around the reason are gone, and it travels under the key Observation.
    EXPECT_EQ(server.lastRequest("/api/v1/cheques/0000001/rejeter")->json(), (Json{{"Observation", "Signature absente"}}));
    // The reload must be finished before row 4 is used. The scripted list has not changed, so that
    // cheque is still EMIS and keeps its buttons.
    ASSERT_TRUE(waitUntil([&] { return server.count("/api/v1/chequiers/12/cheques") == loads + 1 && !page->isLoading(); }));

    table()->cellWidget(4, 5)->findChild<QPushButton*>("chequeAnnuler")->click();
    dialog = openDialog("annulerDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel*>("reasonTitle")->text(), "Annuler le chèque 0000005");
    EXPECT_EQ(dialog->findChild<QPushButton*>("reasonClose")->text(), "Fermer");
    answerDialog("annulerDialog", "Perdu", true);
    ASSERT_TRUE(waitUntil([&] { return message() == "Chèque annulé."; }));
    EXPECT_EQ(server.lastRequest("/api/v1/cheques/0000005/annuler")->json(), (Json{{"Observation", "Perdu"}}));
}

TEST_F(ChequierDetailPageTest, OfflineReadsTheStoreAndRefusesRejection) {
    // A book never stored.
    auto* page = open(99);
    ASSERT_TRUE(page->error().has_value());
    // The block writes "Erreur : " with a space before the colon, the message below "Erreur:"
    // without one.
    EXPECT_EQ(find<QLabel>("errorBlockMessage")->text(), "Erreur : Exception: Chéquier 99 introuvable en local");
    EXPECT_TRUE(waitUntil([&] { return message() == "Erreur: Exception: Chéquier 99 introuvable en local"; }));

    database().chequeDao().upsertChequiers({db::chequierToRow(Chequier::fromJson(kBook))});
    database().chequeDao().upsertCheques({db::chequeToRow(Cheque::fromJson(cheque("0000001", "EMIS")))});
    open(12);
    ASSERT_TRUE(table());
    EXPECT_EQ(find<QLabel>("chequierHolder")->text(), "—");  // the stored copy has no holder name
    // The button and its dialog work offline as well; the refusal comes only after the reason is
    // confirmed.
    table()->cellWidget(0, 5)->findChild<QPushButton*>("chequeRejeter")->click();
    answerDialog("rejeterDialog", "Motif", true);
    // The failed load of book 99 may have left its own message, so the wait looks for a word which
    // that text does not contain.
    ASSERT_TRUE(waitUntil([&] { return message().contains("rejet"); }));
    EXPECT_EQ(message(), "Erreur: Exception: Le rejet d'un chèque nécessite une connexion internet.");
}

TEST_F(ChequierDetailPageTest, FilterAndPaging) {
    setOnline();
    serve(kCheques, 3);
    auto* page = open();
    ASSERT_TRUE(find<QWidget>("chequesPager"));
    EXPECT_EQ(find<QLabel>("chequesPageLabel")->text(), "Page 1 / 3");
    EXPECT_FALSE(find<QToolButton>("chequesPrevPage")->isEnabled());
    find<QToolButton>("chequesNextPage")->click();
    // The page number is the one asked for, as the scripted answer still says 1.
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading() && page->currentPage() == 2; }));
    EXPECT_EQ(server.lastRequest("/api/v1/chequiers/12/cheques")->rawQuery, "page=2");
    EXPECT_EQ(server.count("/api/v1/chequiers/12"), 2);  // the book is read again with every page

    auto* filter = find<QComboBox>("chequeStatutFilter");
    EXPECT_EQ(filter->currentIndex(), -1);
    EXPECT_EQ(filter->placeholderText(), "Tous statuts");
    QStringList labels;
    for (int i = 0; i < filter->count(); ++i) labels << filter->itemText(i);
    EXPECT_EQ(labels, (QStringList{"Tous", "Émis", "Encaissés", "Rejetés", "Annulés"}));
    // Emitted by hand because setCurrentIndex does not send activated, the signal of a user's
    // choice. Index 2 is "Encaissés", which becomes the status ENCAISSE.
    emit filter->activated(2);
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading() && page->statutFilter() == "ENCAISSE"; }));
    // The pager stood on page 2, so a new filter starts again from the first page.
    EXPECT_EQ(page->currentPage(), 1);
    EXPECT_EQ(server.lastRequest("/api/v1/chequiers/12/cheques")->rawQuery, "page=1&Statut=ENCAISSE");
    EXPECT_EQ(find<QComboBox>("chequeStatutFilter")->currentText(), "Encaissés");

    // Index 0, "Tous", empties the filter, and the query then drops Statut instead of sending it
    // blank.
    emit find<QComboBox>("chequeStatutFilter")->activated(0);
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading() && !page->statutFilter(); }));
    EXPECT_EQ(server.lastRequest("/api/v1/chequiers/12/cheques")->rawQuery, "page=1");

    // Empty page.
    answer("GET", "/api/v1/chequiers/12/cheques", pageOf(Json::array(), 1, 1, 0));
    find<QToolButton>("chequierDetailRefresh")->click();
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading() && page->cheques().isEmpty(); }));
    EXPECT_EQ(find<QLabel>("chequesEmptyText")->text(), "Aucun chèque dans ce carnet.");
}

}  // namespace
}  // namespace veltra::test
