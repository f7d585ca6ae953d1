/*
 * Checks the vault page and its movement dialog against a scripted server. One page load makes
 * three reads (position, open desks, movements), and the dialog offers the bank accounts and desks
 * those reads brought. Tests script the reads first, call open to sign in and wait for the load,
 * then work the widgets and compare the JSON body the server received. Request counts add up over
 * a whole test, so later steps compare with an earlier count.
 */
#include "desktop/ui/pages/transfers/transfer_fixture.h"

#include "ui/controls/copyable_text.h"
#include "ui/controls/data_table.h"
#include "ui/pages/vault/coffre_page.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QToolButton>

namespace veltra::test {
namespace {

// Holds the awkward values on purpose: 2500000.5 must round to 2 500 001, the null total must show
// as 0 FCFA, and the second account has neither label nor bank name.
const Json kPosition{
    {"solde_coffre", 1500000},
    {"total_banque", 2500000.5},
    {"liquidite_totale", nullptr},
    {"comptes_banque",
     Json::array({{{"CodeCompteBanque", "BQ-01"}, {"LibelleCompte", "Compte BOA"}, {"Banque", "BOA"}, {"Solde", 2000000}},
                  {{"CodeCompteBanque", "BQ-02"}, {"Solde", 500000}}})}};
// The first desk's blank Operateur makes the dialog fall back on the login "awa". The second
// desk's index comes as the text "7" but must go back to the server as the number 7.
const Json kGuichets{
    {"data", Json::array({{{"IndexGuichet", 3}, {"LoginOp", "awa"}, {"Operateur", "  "}, {"Solde", 80000}},
                          {{"IndexGuichet", "7"}, {"LoginOp", "ali"}, {"Operateur", "Ali Kone"}, {"Solde", 1000}}})}};
// Debit is a number in text and shows as 25 000 FCFA; Credit "abc" cannot be read and shows as 0
// FCFA. The second movement carries nothing but its code, to test the empty cells.
const Json kMouvements{{"data", Json::array({{{"CodeMouvement", 11},
                                              {"DateSaisie", "2025-03-14 09:00"},
                                              {"Debit", "25000"},
                                              {"Credit", "abc"},
                                              {"Solde", 1500000},
                                              {"Operateur", "chef"}},
                                             {{"CodeMouvement", 10}}})}};

struct CoffrePageTest : TransferFixture {
    CoffrePage* page = nullptr;

    // Call it before open, because the page reads as soon as it is shown. A later answer for the
    // same path replaces the one set here, which is how a test makes a single read fail.
    void scriptReads() {
        answer("GET", "/api/v1/coffre/position", kPosition);
        answer("GET", "/api/v1/coffre/guichets-ouverts", kGuichets);
        answer("GET", "/api/v1/coffre/mouvements", kMouvements);
    }
    // The default group holds a vault role, so a test passes another one only to study access. A
    // failed wait leaves this method but not the calling test, as ASSERT_TRUE only returns from
    // the function it stands in.
    void open(const QStringList& keys, std::optional<QString> group = QStringLiteral("OPERATIONS")) {
        signIn(keys, std::move(group));
        page = show<CoffrePage>();
        ASSERT_TRUE(waitUntil([&] { return !page->isLoading(); }));
    }
    // A full load adds 3 to this sum, which makes 0 mean that nothing was asked and before + 3
    // mean one reload.
    int reads() {
        return server.count("/api/v1/coffre/position") + server.count("/api/v1/coffre/guichets-ouverts") +
               server.count("/api/v1/coffre/mouvements");
    }
    // Looks the dialog up right after the click, so the dialog must open without blocking. The
    // result is null when it did not open; callers assert on it before use.
    CoffreMouvementDialog* openMouvementDialog() {
        find<QPushButton>("coffreMouvementButton")->click();
        return openDialog<CoffreMouvementDialog>("coffreMouvementDialog");
    }
    static QStringList items(QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
};

// The "*" key does not replace the role: a CAISSIER is refused, and the refusal comes before any
// request is made.
TEST_F(CoffrePageTest, RefusedAccessAsksNothingOfTheServer) {
    scriptReads();
    open({"*", "coffre:mouvement"}, QStringLiteral("CAISSIER"));
    EXPECT_EQ(page->loadError(), "Accès réservé au rôle Opérations.");
    EXPECT_EQ(find<QLabel>("coffreError")->text(), "Accès réservé au rôle Opérations.");
    EXPECT_EQ(reads(), 0);

    // The movement button still shows, but the dialog offers nothing to record.
    auto* dialog = openMouvementDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QComboBox*>("coffreMouvementBank")->count(), 0);
    // Index 0 is Coffre → Caisse, which needs a desk. None was loaded, so the dialog must say so.
    dialog->findChild<QComboBox*>("coffreMouvementType")->setCurrentIndex(0);
    EXPECT_TRUE(dialog->findChild<QLabel*>("coffreMouvementNoDesk")->isVisible());
    dialog->reject();

    // Refresh must repeat the access test and not go straight to the reads. The pause leaves time
    // for a stray request to arrive.
    find<QToolButton>("coffreRefresh")->click();
    QTest::qWait(20);
    EXPECT_EQ(reads(), 0);
}

TEST_F(CoffrePageTest, ShowsThePositionBankAccountsAndMovements) {
    scriptReads();
    // The group is matched without regard to case or accent, so "gérant" opens the vault. Without
    // coffre:mouvement the page stays read only and its button is hidden.
    open({"coffre:view"}, QStringLiteral("gérant"));
    ASSERT_EQ(page->loadError(), std::nullopt);
    EXPECT_EQ(server.lastRequest("/api/v1/coffre/mouvements")->rawQuery, "page=1");
    EXPECT_FALSE(find<QPushButton>("coffreMouvementButton")->isVisible());
    // The summary figures share one object name, so each is identified by its summaryLabel
    // property; the comparison also fixes their order.
    QStringList figures;
    for (auto* l : window->findChildren<QLabel*>("coffreSummaryValue"))
        figures << l->property("summaryLabel").toString() + "=" + l->text();
    EXPECT_EQ(figures, QStringList({QString::fromUtf8("Solde Coffre=1\u202F500\u202F000 FCFA"),
                                    QString::fromUtf8("Total Banques=2\u202F500\u202F001 FCFA"), "Liquidite Totale=0 FCFA"}));
    auto* banks = find<DataTable>("coffreBankTable");
    ASSERT_EQ(banks->tableModel()->rowCount(), 2);
    // The code cell is a widget the user can copy from, yet cellText must still give its text.
    EXPECT_TRUE(qobject_cast<CopyableText*>(banks->cellWidget(0, 0)));
    EXPECT_EQ(banks->cellText(0, 0), "BQ-01");
    // A missing account label leaves the cell empty here, whereas the movement table shows a dash
    // for missing text.
    EXPECT_EQ(banks->cellText(1, 1), "");
    EXPECT_EQ(banks->cellText(0, 3), QString::fromUtf8("2\u202F000\u202F000 FCFA"));
    auto* moves = find<DataTable>("coffreMouvementTable");
    ASSERT_EQ(moves->tableModel()->rowCount(), 2);
    EXPECT_EQ(moves->cellText(0, 2), QString::fromUtf8("25\u202F000 FCFA"));
    EXPECT_EQ(moves->cellText(0, 3), "0 FCFA");
    EXPECT_EQ(moves->cellText(1, 1), QString::fromUtf8("—"));
    EXPECT_EQ(moves->cellText(1, 5), QString::fromUtf8("—"));

    // A line's detail.
    answer("GET", "/api/v1/coffre/mouvements/11",
           Json{{"data",
                 {{"CodeMouvement", 11},
                  {"DateSaisie", "2025-03-14 09:00"},
                  {"Debit", 25000},
                  {"Guichet", "3"},
                  {"CodeBrouillard", 901}}}});
    // The activated row's code goes into the path: row 0 is movement 11, so the answer scripted
    // for /mouvements/11 is the one used.
    emit moves->rowActivated(0);
    ASSERT_TRUE(waitUntil([&] { return openDialog("coffreMouvementDetail") != nullptr; }));
    auto* detail = openDialog("coffreMouvementDetail");
    EXPECT_EQ(detail->findChild<QLabel*>("coffreMouvementDetailTitle")->text(), "Mouvement coffre #11");
    QStringList rows;
    for (QWidget* r : detail->findChildren<QWidget*>("coffreDetailRow"))
        rows << r->property("rowLabel").toString() + "=" + r->property("rowValue").toString();
    // Each row appears even when its value is absent: missing amounts read 0 FCFA and missing
    // texts a dash. CodeBrouillard 901 appears as the cash reference.
    EXPECT_EQ(rows, QStringList({"Date=2025-03-14 09:00", QString::fromUtf8("Débit=25\u202F000 FCFA"),
                                 QString::fromUtf8("Crédit=0 FCFA"), QString::fromUtf8("Solde après=0 FCFA"), "Guichet=3",
                                 QString::fromUtf8("Compte bancaire=—"), QString::fromUtf8("Référence caisse=901"),
                                 QString::fromUtf8("Opérateur=—")}));
    // The dialog has to be closed here, or the last check of this test would find it and take it
    // for one opened by the failed read.
    detail->findChild<QPushButton*>("coffreMouvementDetailClose")->click();

    // A failed detail: the shared message only.
    answer("GET", "/api/v1/coffre/mouvements/10", Json{{"message", "Mouvement introuvable"}}, 404);
    emit moves->rowActivated(1);
    ASSERT_TRUE(waitUntil([&] { return message() == "Erreur: Mouvement introuvable"; }));
    EXPECT_FALSE(openDialog("coffreMouvementDetail"));
}

// The three reads stand or fall together: an error in one puts the whole page in its error state,
// even though the other two were answered.
TEST_F(CoffrePageTest, OneFailedReadFailsTheLoad) {
    scriptReads();
    answer("GET", "/api/v1/coffre/guichets-ouverts", Json{{"message", "Service indisponible"}}, 503);
    open({"*"});
    // All three requests are still sent; the 503 on one does not hold back the others.
    EXPECT_EQ(reads(), 3);
    EXPECT_EQ(page->loadError(), QStringLiteral("Service indisponible"));
    EXPECT_EQ(message(), "Erreur: Service indisponible");
    EXPECT_TRUE(find<QLabel>("coffreError")->isVisible());

    // Only the failing path needs a new answer, as the other two keep theirs. A refresh that
    // succeeds must also clear the earlier error.
    answer("GET", "/api/v1/coffre/guichets-ouverts", kGuichets);
    find<QToolButton>("coffreRefresh")->click();
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading(); }));
    EXPECT_EQ(page->loadError(), std::nullopt);
    EXPECT_TRUE(find<DataTable>("coffreBankTable"));
}

TEST_F(CoffrePageTest, MovementDialogSendsOnlyCompleteMovements) {
    scriptReads();
    open({"*"}, QStringLiteral("AGENT"));
    EXPECT_EQ(page->loadError(), "Accès réservé au rôle Opérations.") << "no vault role for this group";

    // Same group, but the job title now grants the vault role. The keys from the sign-in stay, and
    // refresh has to read the current operator again instead of keeping the first refusal.
    container.set(currentOperateurProvider,
                  std::optional<Operateur>(
                      Operateur{.LoginOp = "awa", .CodeGroupe = "AGENT", .FonctOperateur = "Responsable des opérations"}));
    find<QToolButton>("coffreRefresh")->click();
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading() && !page->loadError(); }));

    auto* dialog = openMouvementDialog();
    ASSERT_TRUE(dialog);
    auto* type = dialog->findChild<QComboBox*>("coffreMouvementType");
    auto* montant = dialog->findChild<QLineEdit*>("coffreMouvementMontant");
    auto* save = dialog->findChild<QPushButton*>("coffreMouvementSave");
    EXPECT_EQ(type->currentData().toString(), "coffre_vers_banque");
    // The account without a label is listed under its code, BQ-02.
    EXPECT_EQ(items(dialog->findChild<QComboBox*>("coffreMouvementBank")), QStringList({"Compte BOA", "BQ-02"}));
    // A desk reads as name, login and balance; the first has a blank name, so its login stands in
    // both places.
    EXPECT_EQ(items(dialog->findChild<QComboBox*>("coffreMouvementSource")),
              QStringList({QString::fromUtf8("awa · caisse awa · 80\u202F000 FCFA"),
                           QString::fromUtf8("Ali Kone · caisse ali · 1\u202F000 FCFA")}));

    // Incomplete: nothing is sent.
    type->setCurrentIndex(0);  // Coffre → Caisse
    // First try: an amount but no desk chosen. The second, below, has a desk but an amount of 0.
    // Either gap must stop the request.
    QTest::keyClicks(montant, "50000");
    save->click();
    montant->clear();
    QTest::keyClicks(montant, "0");
    dialog->findChild<QComboBox*>("coffreMouvementDest")->setCurrentIndex(1);
    save->click();
    // A count of 0 is true from the start, so the pause is what gives a wrongly sent request the
    // chance to be counted.
    QTest::qWait(20);
    EXPECT_EQ(server.count("/api/v1/coffre/mouvement-caisse"), 0);

    // A refusal keeps the dialog open with its values.
    answer("POST", "/api/v1/coffre/mouvement-caisse", Json{{"message", "Solde coffre insuffisant"}}, 422);
    montant->clear();
    // The decimal comma is accepted: "50000,5" must reach the server as 50000.5.
    QTest::keyClicks(montant, "50000,5");
    save->click();
    ASSERT_TRUE(waitUntil([&] { return message() == "Erreur: Solde coffre insuffisant"; }));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(server.lastRequest("/api/v1/coffre/mouvement-caisse")->json(),
              (Json{{"type", "coffre_vers_caisse"}, {"GuichetDest", 7}, {"Montant", 50000.5}}));

    // A bank movement; the page reloads after it.
    answer("POST", "/api/v1/coffre/mouvement", Json{{"data", {{"CodeMouvement", 12}}}});
    type->setCurrentIndex(4);  // Banque → Coffre
    dialog->findChild<QComboBox*>("coffreMouvementBank")->setCurrentIndex(1);
    // Taken before saving, since the reload that follows the recorded movement is measured from
    // here.
    const int before = reads();
    // A click on a disabled button does nothing, so the test waits until the dialog accepts input
    // again after the refusal.
    ASSERT_TRUE(waitUntil([&] { return save->isEnabled(); }));
    save->click();
    ASSERT_TRUE(waitUntil([&] { return message() == "Mouvement enregistre"; }));
    // The amount typed for the previous kind is kept, while the desk chosen for it must not appear
    // in a bank movement.
    EXPECT_EQ(server.lastRequest("/api/v1/coffre/mouvement")->json(),
              (Json{{"type", "banque_vers_coffre"}, {"CodeCompteBanque", "BQ-02"}, {"Montant", 50000.5}}));
    EXPECT_TRUE(waitUntil([&] { return !openDialog("coffreMouvementDialog"); }));
    EXPECT_TRUE(waitUntil([&] { return reads() == before + 3 && !page->isLoading(); }));
}

// A movement between desks needs both ends, so saving with the source alone must send nothing.
TEST_F(CoffrePageTest, DeskToDeskMovementCarriesBothDesks) {
    scriptReads();
    open({"coffre:view", "coffre:mouvement"});
    answer("POST", "/api/v1/coffre/mouvement-caisse", Json{{"data", {{"CodeMouvement", 13}}}});
    auto* dialog = openMouvementDialog();
    ASSERT_TRUE(dialog);
    dialog->findChild<QComboBox*>("coffreMouvementType")->setCurrentIndex(2);  // Caisse → Caisse
    QTest::keyClicks(dialog->findChild<QLineEdit*>("coffreMouvementMontant"), "1500");
    dialog->findChild<QComboBox*>("coffreMouvementSource")->setCurrentIndex(0);
    dialog->findChild<QPushButton*>("coffreMouvementSave")->click();
    // Without this pause the check for 0 would run before a wrongly sent request could arrive.
    QTest::qWait(20);
    EXPECT_EQ(server.count("/api/v1/coffre/mouvement-caisse"), 0) << "the destination desk is missing";
    dialog->findChild<QComboBox*>("coffreMouvementDest")->setCurrentIndex(1);
    dialog->findChild<QPushButton*>("coffreMouvementSave")->click();
    // Waiting for exactly 1 also confirms that the first, incomplete save never got through.
    ASSERT_TRUE(waitUntil([&] { return server.count("/api/v1/coffre/mouvement-caisse") == 1; }));
    // Positions in the lists become desk numbers: entry 0 is desk 3 and entry 1 is desk 7.
    EXPECT_EQ(server.lastRequest("/api/v1/coffre/mouvement-caisse")->json(),
              (Json{{"type", "caisse_vers_caisse"}, {"GuichetSrce", 3}, {"GuichetDest", 7}, {"Montant", 1500.0}}));
}

TEST_F(CoffrePageTest, MovementDialogFitsTheFieldsOfEachKind) {
    scriptReads();
    // One desk with a very long name and a nine-digit balance replaces the usual two, so the entry
    // text is wide enough to test the fields' width.
    answer("GET", "/api/v1/coffre/guichets-ouverts",
           Json{{"data", Json::array({{{"IndexGuichet", 9},
                                       {"LoginOp", "mkouadio-bamba"},
                                       {"Operateur", "Marie-Christine KOUADIO-BAMBA N'GUESSAN"},
                                       {"Solde", 123456789}}})}});
    open({"coffre:view", "coffre:mouvement"});
    auto* dialog = openMouvementDialog();
    ASSERT_TRUE(dialog);
    auto* type = dialog->findChild<QComboBox*>("coffreMouvementType");
    QTest::qWait(20);
    // The dialog opens on a bank kind, so this height is the reference the loop must come back to
    // when it ends on kind 3.
    const int bankHeight = dialog->height();
    // Each kind's fields, then back to the bank kind: the dialog keeps no room for hidden fields.
    for (int kind : {2, 0, 3}) {
        SCOPED_TRACE(kind);
        type->setCurrentIndex(kind);
        // Hiding and showing fields resizes the dialog through the event loop, so its height is
        // read only after a short pause.
        QTest::qWait(20);
        EXPECT_EQ(dialog->height(), dialog->sizeHint().height());
    }
    EXPECT_EQ(dialog->height(), bankHeight);
    // A desk's long text shows whole in its field.
    type->setCurrentIndex(2);
    dialog->findChild<QComboBox*>("coffreMouvementSource")->setCurrentIndex(0);
    QTest::qWait(20);
    for (const char* name : {"coffreMouvementSource", "coffreMouvementDest"}) {
        auto* box = dialog->findChild<QComboBox*>(name);
        // sizeHint includes the room the entry needs, so a field at least that wide does not cut
        // its text.
        EXPECT_GE(box->width(), box->sizeHint().width()) << name;
    }
    // Optional picture of the dialog for a person to look at. It is saved only when the variable
    // names a folder, which must already exist, and plays no part in the checks.
    if (const QString review = qEnvironmentVariable("VELTRA_REVIEW_DIR"); !review.isEmpty()) {
        dialog->grab().save(QDir(review).filePath("coffre_dialog.png"));
    }
    dialog->reject();
}

// Fields hidden by a change of kind keep their choice, so the body must be built from the kind
// being sent and not from whatever the lists still hold.
TEST_F(CoffrePageTest, TheBodyHoldsOnlyTheDesksOfTheKindSent) {
    scriptReads();
    open({"coffre:view", "coffre:mouvement"});
    answer("POST", "/api/v1/coffre/mouvement-caisse", Json{{"data", {{"CodeMouvement", 13}}}});
    struct Case {
        int kind;
        Json body;
    };
    // Both desks are chosen under "Caisse → Caisse" first, then the kind is changed.
    const Case cases[] = {
        {1, Json{{"type", "caisse_vers_coffre"}, {"GuichetSrce", 3}, {"Montant", 1500.0}}},
        {0, Json{{"type", "coffre_vers_caisse"}, {"GuichetDest", 7}, {"Montant", 1500.0}}},
    };
    // The server's count runs on through both rounds, so each one waits for one more than were
    // sent before it.
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto* dialog = openMouvementDialog();
        ASSERT_TRUE(dialog);
        auto* type = dialog->findChild<QComboBox*>("coffreMouvementType");
        type->setCurrentIndex(2);
        QTest::keyClicks(dialog->findChild<QLineEdit*>("coffreMouvementMontant"), "1500");
        // Picks desk 3 as source and desk 7 as destination; each case then keeps just one of them
        // in its body.
        dialog->findChild<QComboBox*>("coffreMouvementSource")->setCurrentIndex(0);
        dialog->findChild<QComboBox*>("coffreMouvementDest")->setCurrentIndex(1);
        type->setCurrentIndex(c.kind);
        dialog->findChild<QPushButton*>("coffreMouvementSave")->click();
        ASSERT_TRUE(waitUntil([&] { return server.count("/api/v1/coffre/mouvement-caisse") == sent + 1; }));
        ++sent;
        EXPECT_EQ(server.lastRequest("/api/v1/coffre/mouvement-caisse")->json(), c.body);
        // The next round must not start while the old dialog is still there, or
        // openMouvementDialog could return that one instead of a new one.
        ASSERT_TRUE(waitUntil([&] { return !openDialog("coffreMouvementDialog") && !page->isLoading(); }));
    }
}

}  // namespace
}  // namespace veltra::test
