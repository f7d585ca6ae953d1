/*
 * Drives the page of a single credit request: its stepper, its information cards, the four
 * decisions (transfer, send back, refuse, approve) and the repayment schedule of a chosen product.
 * Helpers build the JSON, open the page and read its state back as short strings. openDetail goes
 * online and registers the request and the products before opening, whereas openLoaded only opens,
 * so an offline test fills the local database and calls it directly. Answers must be registered
 * before the click or opening that needs them, and a later answer for the same route takes the
 * place of the earlier one. After a decision, tests check the body sent, the message and its
 * colour, the reload or the return to the list, and, offline, the queue of pending actions.
 */
#include "ui/pages/credit/demande_credit_detail_page.h"

#include "database/daos/credit_dao.h"
#include "database/daos/pending_action_dao.h"
#include "database/mappers/credit_mappers.h"
#include "desktop/ui/pages/credit/credit_pages_fixture.h"

#include <QPlainTextEdit>
#include <QProgressBar>

using namespace veltra;
using namespace veltra::test;

namespace {

// The step is Json so that a test can pass nullptr for a request that has none. The amount of
// 2500000 and the 18 months come back later in the title and in the simulation request.
Json demandeJson(qint64 id, Json progression, const std::string& statut = "en_attente") {
    return Json{{"id", id},
                {"CodeCompte", "002100045"},
                {"MontantDemande", 2500000},
                {"DureeMois", 18},
                {"Motif", "Achat de matériel"},
                {"Statut", statut},
                {"Progression", progression},
                {"DateDemande", "2025-03-01T10:30:00"}};
}

// The second product has a null label, to check that its entry in the combo is still built.
Json creditsPage() {
    return pageJson(Json::array({Json{{"CodeCredit", "C01"}, {"LibelleCredit", "Crédit PME"}},
                                 Json{{"CodeCredit", "C02"}, {"LibelleCredit", nullptr}}}),
                    1, 1, 2);
}

// Builds a schedule of two lines. The interest total is a parameter so that a test can tell two
// replies apart, and the repayment total follows from it: 300000 gives 2800000. The second line
// has no "differe" key at all, which must read as not deferred. The date is passed in so that both
// a plain date and one with a time can be tried.
Json schedule(const std::string& date, double interets, bool firstDeferred = false) {
    return Json{{"echeancier", Json::array({Json{{"numero", 1},
                                                 {"date", date},
                                                 {"capital", 0},
                                                 {"interet", 25000},
                                                 {"mensualite", 25000},
                                                 {"solde_restant", 2500000},
                                                 {"differe", firstDeferred}},
                                            Json{{"numero", 2},
                                                 {"date", "2025-05-01"},
                                                 {"capital", 138889},
                                                 {"interet", 25000},
                                                 {"mensualite", 163889},
                                                 {"solde_restant", 2361111}}})},
                {"total_interets", interets},
                {"total_remboursement", 2500000 + interets}};
}

struct DemandeDetailTest : CreditPagesFixture {
    QString demandePath(qint64 id = 15) { return ApiEndpoints::demandeCredit(id); }

    // The id is taken from the request itself, so the answered path and the opened path cannot
    // differ. The products are answered too because the page fills its product combo from them.
    DemandeCreditDetailPage* openDetail(const Json& demande, const QStringList& abilities = {"*"}) {
        setOnline();
        const qint64 id = demande["id"].get<qint64>();
        answer("GET", demandePath(id), 200, Json{{"data", demande}});
        answer("GET", ApiEndpoints::credits, 200, creditsPage());
        return openLoaded(id, abilities);
    }
    // Opens the page without touching the network state or the answers, and returns once loading
    // has ended, whether it succeeded or not.
    DemandeCreditDetailPage* openLoaded(qint64 id, const QStringList& abilities = {"*"}) {
        auto* p = openPage<DemandeCreditDetailPage>("/demandes-credit/" + QString::number(id), abilities);
        EXPECT_TRUE(p);
        EXPECT_TRUE(waitUntil([&] { return p && !p->isLoading(); }));
        return p;
    }
    // Gives the labels of the visible decision buttons in the order of the names below, not in
    // their order on screen. A button that is absent and one that is hidden are both left out.
    QStringList buttons() {
        QStringList out;
        for (const char* name : {"transfererButton", "approuverButton", "renvoyerButton", "refuserButton"}) {
            if (auto* b = find<QPushButton>(name); b && b->isVisibleTo(page())) out << b->text();
        }
        return out;
    }
    QPlainTextEdit* observations() { return find<QPlainTextEdit>("observationsField"); }
    // activated is emitted by hand because setCurrentIndex does not emit it. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void chooseProduct(int index) {
        auto* combo = find<QComboBox>("produitCombo");
        ASSERT_TRUE(combo);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    QString dot(int n) {
        auto* d = find<QLabel>(QString("stepDot%1").arg(n));
        if (!d) return QString();
        // A step passed shows a drawn check mark instead of its number.
        const QString shown = d->text().isEmpty() && !d->pixmap().isNull() ? QString::fromUtf8("✓") : d->text();
        return d->property("dotState").toString() + ":" + shown;
    }
    // Counts the PUT requests to any path. Decisions are the PUT requests of this page, so 0 means
    // that none was sent; a simulation is a POST and does not count.
    int puts() {
        int n = 0;
        for (const auto& r : server.requests()) n += r.method == "PUT";
        return n;
    }
};

TEST_F(DemandeDetailTest, TheCurrentStepDecidesTheStepperAndTheDecisions) {
    struct Case {
        Json progression;
        QStringList buttons;
        QString message;  // after a transfer, when one is offered
    };
    // Sending back is offered from step 3 on, and approval takes the place of transfer at step 7.
    // The message names the step after the current one: a missing step counts as 2 and leads to
    // "Conseiller client", step 6 leads to "Comité financement". Steps with approval leave the
    // message empty because there is no transfer to try.
    const QList<Case> cases{
        {nullptr, {"Transférer", "Refuser"}, "Transmis à : Conseiller client"},
        {1, {"Transférer", "Refuser"}, QString::fromUtf8("Transmis à : Émise")},
        {3, {"Transférer", "Renvoyer", "Refuser"}, "Transmis à : Direction"},
        {6, {"Transférer", "Renvoyer", "Refuser"}, QString::fromUtf8("Transmis à : Comité financement")},
        {7, {"Approuver", "Renvoyer", "Refuser"}, {}},
        {8, {"Approuver", "Renvoyer", "Refuser"}, {}},
    };
    for (const Case& c : cases) {
        // Names the failing case in the output by its step, since all cases share the same checks.
        SCOPED_TRACE(c.progression.dump());
        openDetail(demandeJson(15, c.progression));
        EXPECT_EQ(buttons(), c.buttons);
        if (c.message.isEmpty()) continue;
        // The reply says step 3 in every case, yet the expected messages differ, so the message
        // has to come from the step the page was showing and not from the reply.
        answer("PUT", ApiEndpoints::demandeCreditTransferer(15), 200, Json{{"data", demandeJson(15, 3)}});
        click("transfererButton");
        ASSERT_TRUE(waitUntil([&] { return message().startsWith("Transmis"); }));
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(messageColor(), "#388e3c");
        // Without this the wait of the next case would end at once on the message of this one.
        clearMessage();
    }

    // Without a step the request counts as step 2.
    openDetail(demandeJson(17, nullptr));
    EXPECT_EQ(dot(1), QString::fromUtf8("done:✓"));
    EXPECT_EQ(dot(2), "current:2");
    EXPECT_EQ(dot(3), "todo:3");
    EXPECT_EQ(find<QLabel>("stepLabel2")->property("labelColor").toString(), "#388e3c");
    EXPECT_EQ(find<QLabel>("stepLabel3")->text(), "Conseiller\nclient");
    EXPECT_EQ(find<QFrame>("stepLine1")->property("lineColor").toString(), "#388e3c");
    EXPECT_EQ(find<QFrame>("stepLine2")->property("lineColor").toString(), "#e0e0e0");
    EXPECT_EQ(find<QLabel>("statutChip")->text(), "En attente");
}

TEST_F(DemandeDetailTest, ARefusedRequestShowsItsStepInRedAndNoDecisionCard) {
    // The refusal stops the request at step 5: the steps before it stay done, step 5 itself turns
    // red and the later ones remain to do.
    openDetail(demandeJson(15, 5, "rejete"));
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(dot(n), QString::fromUtf8("done:✓"));
    EXPECT_EQ(dot(5), "rejected:5");
    EXPECT_EQ(dot(6), "todo:6");
    EXPECT_EQ(find<QLabel>("stepLabel5")->property("labelColor").toString(), "#d32f2f");
    EXPECT_EQ(find<QLabel>("statutChip")->text(), QString::fromUtf8("Refusé"));
    // The card must not exist at all for a settled request, which is stricter than being hidden.
    // The invitation to choose a product is still there.
    EXPECT_FALSE(find<QWidget>("actionsCard"));
    EXPECT_TRUE(findText(QString::fromUtf8("Sélectionnez un produit de financement\npour voir l'échéancier")));

    openDetail(demandeJson(16, 8, "approuve"));
    EXPECT_EQ(find<QLabel>("statutChip")->text(), QString::fromUtf8("Approuvé"));
    // Even when approved, the last step stays current and does not turn into a check mark.
    EXPECT_EQ(dot(8), "current:8");
    EXPECT_FALSE(find<QWidget>("actionsCard"));
}

TEST_F(DemandeDetailTest, InformationAndApplicantProfiles) {
    // Most profile fields are filled, but the project status and the presentation are empty
    // strings. Those two must leave no heading behind, as the negative checks below verify.
    Json d = demandeJson(15, 4);
    d["DateTraitement"] = "2025-03-05T14:00:00";
    d["ObservationsOp"] = "Dossier complet";
    d["TypeDemandeur"] = "entrepreneur";
    d["NomProjet"] = "Boulangerie";
    d["SecteurActivite"] = "Agroalimentaire";
    d["StatutProjet"] = "";
    d["Region"] = "Centre";
    // The overall cost arrives as a string and must still be shown as a grouped amount.
    d["MontantGlobal"] = "4000000";
    d["ClientCible"] = "Quartier";
    d["Produits"] = "Pain, viennoiseries";
    d["PresentationPorteurProjet"] = "";
    openDetail(d);
    const QStringList t = texts();
    EXPECT_EQ(find<QLabel>("pageTitle")->text(), QString::fromUtf8("Demande #15 — 2\u202F500\u202F000 FCFA"));
    for (const char* expected : {"Informations",
                                 "Compte",
                                 "002100045",
                                 "Montant sollicité",
                                 "Durée",
                                 "18 mois",
                                 "Date de demande",
                                 "01/03/2025 10:30",
                                 "Date de traitement",
                                 "05/03/2025 14:00",
                                 "Objet",
                                 "Achat de matériel",
                                 "Dossier complet",
                                 "Profil — Entrepreneur",
                                 "Projet",
                                 "Boulangerie",
                                 "Secteur d'activité",
                                 "Région",
                                 "Coût global",
                                 "4\u202F000\u202F000 FCFA",
                                 "Clients cibles",
                                 "Produits / Services",
                                 "Pain, viennoiseries",
                                 "Traitement"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(t.contains("Statut du projet"));
    EXPECT_FALSE(t.contains("Porteur de projet"));
    EXPECT_TRUE(find<QWidget>("observationsNote"));
    EXPECT_FALSE(find<QWidget>("particulierCard"));

    // The second request has the other profile, an empty purpose, no processing date and no
    // observations. Each of these must drop its own line, note or card instead of showing an empty
    // one.
    Json p = demandeJson(16, 2);
    p["TypeDemandeur"] = "particulier";
    p["SituationPro"] = "Commerçante";
    p["Age"] = 41;
    p["Motif"] = "";
    openDetail(p);
    const QStringList u = texts();
    for (const char* expected : {"Profil — Particulier", "Situation professionnelle", "Commerçante", "Âge", "41 ans"})
        EXPECT_TRUE(u.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(u.contains("Situation matrimoniale"));
    EXPECT_FALSE(u.contains("Objet"));
    EXPECT_FALSE(u.contains("Date de traitement"));
    EXPECT_FALSE(find<QWidget>("observationsNote"));
    EXPECT_FALSE(find<QWidget>("entrepreneurCard"));
}

TEST_F(DemandeDetailTest, ATransferSendsTheTrimmedObservationsReloadsAndClearsThem) {
    auto* p = openDetail(demandeJson(15, 3));
    // The delay leaves time to see the busy state, in which the buttons are disabled and the
    // progress bar is visible.
    answer("PUT", ApiEndpoints::demandeCreditTransferer(15), 200, Json{{"data", demandeJson(15, 4)}},
           std::chrono::milliseconds(300));
    // Replaces the answer given by openDetail, so the reload after the transfer finds the request
    // at step 4.
    answer("GET", demandePath(), 200, Json{{"data", demandeJson(15, 4)}});
    observations()->setPlainText("  abcd  ");
    click("transfererButton");
    ASSERT_TRUE(waitUntil([&] { return p->isBusy(); }));
    EXPECT_FALSE(find<QPushButton>("transfererButton")->isEnabled());
    EXPECT_FALSE(find<QPushButton>("refuserButton")->isEnabled());
    EXPECT_TRUE(find<QProgressBar>("busyBar")->isVisibleTo(p));
    ASSERT_TRUE(waitUntil([&] { return !p->isBusy(); }));
    EXPECT_EQ(server.lastRequest(ApiEndpoints::demandeCreditTransferer(15))->json(), Json({{"ObservationsOp", "abcd"}}));
    // One read for the opening and one for the reload.
    EXPECT_EQ(server.count(demandePath(), "GET"), 2);
    EXPECT_EQ(message(), "Transmis à : Direction");
    EXPECT_EQ(dot(4), "current:4");
    EXPECT_EQ(observations()->toPlainText(), "");  // sent with this decision, not with the next
    EXPECT_TRUE(find<QPushButton>("transfererButton")->isEnabled());
    EXPECT_FALSE(find<QProgressBar>("busyBar")->isVisibleTo(p));

    // The next decision carries only what is typed for it; blank observations: no ObservationsOp.
    click("transfererButton");
    // The request count is checked along with the busy state, because the page may also be idle
    // before the click has led to a request.
    ASSERT_TRUE(waitUntil([&] { return server.count(ApiEndpoints::demandeCreditTransferer(15)) == 2 && !p->isBusy(); }));
    EXPECT_EQ(server.lastRequest(ApiEndpoints::demandeCreditTransferer(15))->json(), Json::object());
    // Observations made only of spaces are trimmed to nothing and must be left out of the body,
    // just like an empty field.
    observations()->setPlainText("   ");
    click("transfererButton");
    ASSERT_TRUE(waitUntil([&] { return server.count(ApiEndpoints::demandeCreditTransferer(15)) == 3 && !p->isBusy(); }));
    EXPECT_EQ(server.lastRequest(ApiEndpoints::demandeCreditTransferer(15))->json(), Json::object());
}

TEST_F(DemandeDetailTest, SendBackAndRefusalNeedFiveCharactersAndAConfirmation) {
    auto* p = openDetail(demandeJson(15, 4));
    // Trimming leaves four characters, one below the minimum, so the spaces must not help to reach
    // five.
    observations()->setPlainText("  abcd ");
    click("renvoyerButton");
    EXPECT_EQ(message(), QString::fromUtf8("Les observations sont requises pour un renvoi (minimum 5 caractères)."));
    EXPECT_EQ(messageColor(), "#f57c00");
    click("refuserButton");
    EXPECT_EQ(message(), QString::fromUtf8("Les observations sont requises pour un refus (minimum 5 caractères)."));
    // Gives a dialog time to appear, so that its absence means something.
    QTest::qWait(50);
    EXPECT_FALSE(openDialog());
    EXPECT_EQ(puts(), 0);

    // Cancelled: nothing sent, not busy.
    observations()->setPlainText(" Pièces manquantes ");
    // The text is now long enough, so the same button leads to the confirmation instead of the
    // warning.
    click("renvoyerButton");
    ASSERT_TRUE(waitUntil([] { return openDialog() != nullptr; }));
    EXPECT_EQ(openDialog()->findChild<QLabel*>("confirmTitle")->text(), "Renvoyer la demande ?");
    EXPECT_EQ(openDialog()->findChild<QLabel*>("confirmText")->text(),
              QString::fromUtf8("La demande sera retournée à l'étape précédente."));
    answerDialog(false);
    QTest::qWait(50);
    EXPECT_EQ(puts(), 0);
    EXPECT_FALSE(p->isBusy());

    // Confirmed: sent, reloaded, the field emptied.
    answer("PUT", ApiEndpoints::demandeCreditRenvoyer(15), 200, Json{{"data", demandeJson(15, 3)}});
    answer("GET", demandePath(), 200, Json{{"data", demandeJson(15, 3)}});
    click("renvoyerButton");
    answerDialog(true);
    ASSERT_TRUE(waitUntil([&] { return server.count(ApiEndpoints::demandeCreditRenvoyer(15)) == 1 && !p->isBusy(); }));
    EXPECT_EQ(server.lastRequest(ApiEndpoints::demandeCreditRenvoyer(15))->json(),
              Json({{"ObservationsOp", "Pièces manquantes"}}));
    EXPECT_EQ(message(), QString::fromUtf8("Demande renvoyée à l'étape précédente"));
    EXPECT_EQ(observations()->toPlainText(), "");
    // The stepper has gone back from 4 to 3 through the reloaded request.
    EXPECT_EQ(dot(3), "current:3");
    EXPECT_TRUE(find<QPushButton>("renvoyerButton")->isEnabled());
    // Sending back keeps the user on the request, while the refusal below leaves for the list.
    EXPECT_EQ(location(), "/demandes-credit/15");

    // Refused: confirmed, sent, back to the list.
    answer("PUT", ApiEndpoints::demandeCreditRefuser(15), 200, Json{{"data", demandeJson(15, 3, "rejete")}});
    // Text must be entered again because the previous decision emptied the field, and a refusal
    // has the same minimum of five characters.
    observations()->setPlainText("Capacité insuffisante");
    click("refuserButton");
    ASSERT_TRUE(waitUntil([] { return openDialog() != nullptr; }));
    EXPECT_EQ(openDialog()->findChild<QLabel*>("confirmText")->text(), QString::fromUtf8("Cette action est définitive."));
    answerDialog(true);
    ASSERT_TRUE(waitUntil([&] { return location() == "/demandes-credit"; }));
    EXPECT_EQ(server.lastRequest(ApiEndpoints::demandeCreditRefuser(15))->json(),
              Json({{"ObservationsOp", "Capacité insuffisante"}}));
    EXPECT_EQ(message(), QString::fromUtf8("Demande refusée"));
}

TEST_F(DemandeDetailTest, ApprovalNeedsAProductAndShowsItsSchedule) {
    // Step 7 is used because a transfer would be offered at step 6.
    auto* p = openDetail(demandeJson(15, 7));
    // The combo already holds two products, but none counts as chosen until the user picks one, so
    // approval stops with a message and opens no dialog.
    click("approuverButton");
    EXPECT_EQ(message(), QString::fromUtf8("Sélectionnez un produit de financement."));
    QTest::qWait(50);
    EXPECT_FALSE(openDialog());

    auto* combo = find<QComboBox>("produitCombo");
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QString::fromUtf8("C01 — Crédit PME"));
    // A null label leaves the code and the dash in place.
    EXPECT_EQ(combo->itemText(1), QString::fromUtf8("C02 — "));
    answer("POST", ApiEndpoints::creditsSimuler, 200, schedule("2025-04-01T00:00:00", 300000, true));
    chooseProduct(0);
    ASSERT_TRUE(waitUntil([&] { return p->simulation().has_value(); }));
    // The amount and the duration come from the request; only the product code comes from the
    // choice.
    EXPECT_EQ(server.lastRequest(ApiEndpoints::creditsSimuler)->json(),
              Json({{"CodeCredit", "C01"}, {"Montant", 2500000}, {"DureeMois", 18}}));
    auto* table = find<DataTable>("scheduleTable");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->model()->rowCount(), 2);
    EXPECT_EQ(headings(table), QStringList({"#", "Date", "Capital", QString::fromUtf8("Intérêt"), QString::fromUtf8("Mensualité"),
                                            QString::fromUtf8("Reste dû")}));
    // The time part of the date sent above is dropped for display.
    EXPECT_EQ(cellText(table, 0, 1), "01/04/2025");
    EXPECT_EQ(cellText(table, 1, 2), QString::fromUtf8("138\u202F889 FCFA"));
    EXPECT_TRUE(cellData(table, 1, 4, Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(alignedRight(table, 1, 5));
    // A deferred line is tinted.
    EXPECT_EQ(cellData(table, 0, 0, Qt::BackgroundRole).value<QColor>(), AppTheme::theme.colors.infoTint);
    // The line without the "differe" key must have no background set at all, not merely another
    // colour.
    EXPECT_FALSE(cellData(table, 1, 0, Qt::BackgroundRole).isValid());
    EXPECT_TRUE(texts().contains(QString::fromUtf8("Échéancier prévisionnel")));
    // The totals are 300000 of interest and 2500000 + 300000 = 2800000 to repay.
    EXPECT_TRUE(texts().contains(QString::fromUtf8("300\u202F000 FCFA")));
    EXPECT_TRUE(texts().contains(QString::fromUtf8("2\u202F800\u202F000 FCFA")));

    // Cancelled, then confirmed with blank observations.
    click("approuverButton");
    ASSERT_TRUE(waitUntil([] { return openDialog() != nullptr; }));
    EXPECT_EQ(openDialog()->findChild<QLabel*>("confirmTitle")->text(), "Approuver la demande ?");
    answerDialog(false);
    QTest::qWait(50);
    // The simulation has already reached the server, but as a POST, so it does not disturb this
    // count.
    EXPECT_EQ(puts(), 0);
    EXPECT_FALSE(p->isBusy());

    answer("PUT", ApiEndpoints::demandeCreditApprouver(15), 200, Json{{"data", demandeJson(15, 8, "approuve")}});
    click("approuverButton");
    answerDialog(true);
    ASSERT_TRUE(waitUntil([&] { return location() == "/demandes-credit"; }));
    // With nothing typed, the body holds the product code alone.
    EXPECT_EQ(server.lastRequest(ApiEndpoints::demandeCreditApprouver(15))->json(), Json({{"CodeCredit", "C01"}}));
    EXPECT_EQ(message(), QString::fromUtf8("Demande de financement approuvée"));
}

TEST_F(DemandeDetailTest, ApprovalSendsFourCharacterObservations) {
    auto* p = openDetail(demandeJson(15, 8));
    answer("POST", ApiEndpoints::creditsSimuler, 200, schedule("2025-04-01", 1000));
    // Index 1 is C02, the product without a label, which shows that the code is what gets sent.
    chooseProduct(1);
    ASSERT_TRUE(waitUntil([&] { return p->simulation().has_value(); }));
    // Trimmed, this leaves "ok!", three characters. Approval has no minimum length, unlike sending
    // back and refusing, and must send it as it is.
    observations()->setPlainText("  ok! ");
    answer("PUT", ApiEndpoints::demandeCreditApprouver(15), 200, Json{{"data", demandeJson(15, 8, "approuve")}});
    click("approuverButton");
    answerDialog(true);
    ASSERT_TRUE(waitUntil([&] { return location() == "/demandes-credit"; }));
    EXPECT_EQ(server.lastRequest(ApiEndpoints::demandeCreditApprouver(15))->json(),
              Json({{"CodeCredit", "C02"}, {"ObservationsOp", "ok!"}}));
}

TEST_F(DemandeDetailTest, AFailedDecisionKeepsThePageAsItWas) {
    auto* p = openDetail(demandeJson(15, 5));
    // The server's own text has to reach the user behind the "Erreur: " prefix.
    answer("PUT", ApiEndpoints::demandeCreditTransferer(15), 403, Json{{"message", "Action non autorisée"}});
    observations()->setPlainText("A revoir");
    click("transfererButton");
    ASSERT_TRUE(waitUntil([&] { return message().startsWith("Erreur"); }));
    // The message can appear before the page is idle again, so both are waited for before the
    // buttons are checked.
    ASSERT_TRUE(waitUntil([&] { return !p->isBusy(); }));
    EXPECT_EQ(message(), QString::fromUtf8("Erreur: Action non autorisée"));
    EXPECT_EQ(messageColor(), "#f44336");
    // The observations are cleared only after a decision has gone through, so the user can try
    // again without typing them anew.
    EXPECT_EQ(observations()->toPlainText(), "A revoir");
    // The single read is the one made on opening; a failed decision does not reload the request.
    EXPECT_EQ(server.count(demandePath(), "GET"), 1);
    EXPECT_TRUE(find<QPushButton>("transfererButton")->isEnabled());
    EXPECT_EQ(location(), "/demandes-credit/15");
}

TEST_F(DemandeDetailTest, WithoutTheUpdateKeyTheCardHasNoButtonsButTheScheduleWorks) {
    // These keys let the user see and create credits but not decide on requests, so the card and
    // its observations field remain while the buttons disappear.
    auto* p = openDetail(demandeJson(15, 4), {"credits:view", "credits:create"});
    EXPECT_TRUE(find<QWidget>("actionsCard"));
    EXPECT_TRUE(observations()->isVisibleTo(p));
    EXPECT_EQ(buttons(), QStringList());
    // Choosing a product and simulating it must work without the key that the decisions need.
    answer("POST", ApiEndpoints::creditsSimuler, 200, schedule("2025-04-01", 1000));
    chooseProduct(0);
    ASSERT_TRUE(waitUntil([&] { return find<DataTable>("scheduleTable") != nullptr; }));
}

TEST_F(DemandeDetailTest, OnlyTheLatestProductChoiceFillsTheSchedule) {
    auto* p = openDetail(demandeJson(15, 4));
    // Holds back the reply for C01 by 400 ms so that it arrives after the one for C02, although it
    // was asked for first. The interest totals, 111 and 222, tell which reply the page kept.
    server.on("POST", ApiEndpoints::creditsSimuler).handle([](const RecordedRequest& r) {
        const bool first = r.json()["CodeCredit"] == "C01";
        FakeReply reply = FakeReply::json(200, schedule("2025-04-01", first ? 111 : 222));
        if (first) reply.delay = std::chrono::milliseconds(400);
        return reply;
    });
    chooseProduct(0);
    chooseProduct(1);
    ASSERT_TRUE(waitUntil([&] { return p->simulation().has_value(); }));
    // The wait above already ends with the quick reply. This one outlasts the 400 ms, so that the
    // late reply has arrived and could have overwritten the schedule before it is checked.
    QTest::qWait(600);
    EXPECT_EQ(p->simulation()->total_interets, 222);
    EXPECT_EQ(p->selectedProduit(), "C02");

    // A failed schedule keeps the card as it was.
    answer("POST", ApiEndpoints::creditsSimuler, 500, Json{{"message", "Produit inactif"}});
    chooseProduct(0);
    ASSERT_TRUE(waitUntil([&] { return message() == "Erreur: Produit inactif"; }));
    EXPECT_EQ(p->simulation()->total_interets, 222);
    EXPECT_TRUE(find<DataTable>("scheduleTable"));

    // The choice and the schedule survive a reload.
    answer("PUT", ApiEndpoints::demandeCreditTransferer(15), 200, Json{{"data", demandeJson(15, 5)}});
    click("transfererButton");
    // Two reads of the request mean that the reload after the transfer has taken place.
    ASSERT_TRUE(waitUntil([&] { return server.count(demandePath(), "GET") == 2 && !p->isBusy(); }));
    EXPECT_TRUE(find<DataTable>("scheduleTable"));
    EXPECT_EQ(find<QComboBox>("produitCombo")->currentData().toString(), "C01");
}

TEST_F(DemandeDetailTest, OfflineTheStoredCopyKeepsItsStepAndDecisionsSayTheyAreQueued) {
    const QString queuedText = QString::fromUtf8("Hors ligne : la décision sera envoyée au retour de la connexion.");
    Json stored = demandeJson(15, 4);
    stored["TypeDemandeur"] = "particulier";
    // The request is stored before the page opens and setOnline is never called, so the page can
    // only read the local copy.
    database->creditDao().upsertDemandes({db::demandeCreditToRow(DemandeCredit::fromJson(stored))});
    auto* p = openLoaded(15);
    EXPECT_EQ(server.count(demandePath()), 0);
    EXPECT_EQ(dot(3), QString::fromUtf8("done:✓"));
    EXPECT_EQ(dot(4), "current:4");
    EXPECT_EQ(buttons(), QStringList({"Transférer", "Renvoyer", "Refuser"}));
    EXPECT_FALSE(find<QWidget>("particulierCard"));  // the profile is not kept locally

    // No product was stored locally, so there is nothing to offer.
    EXPECT_EQ(find<QComboBox>("produitCombo")->count(), 0);

    observations()->setPlainText("Vu");
    click("transfererButton");
    ASSERT_TRUE(waitUntil([&] { return !message().isEmpty() && !p->isBusy(); }));
    // Online, the same click would announce the next step. Here the neutral colour and the queued
    // text avoid presenting the transfer as done.
    EXPECT_EQ(message(), queuedText);  // no step is announced: the server decides it on replay
    EXPECT_EQ(messageColor(), "#323232");
    auto pending = database->pendingActionDao().getPending();
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0].actionType, "transferer");
    EXPECT_EQ(pending[0].demandeId, 15);
    // The queued payload uses the key "observations", while the body sent online uses
    // "ObservationsOp". A change to one must not be assumed to cover the other.
    EXPECT_EQ(Json::parse(pending[0].payload.toStdString()), Json({{"observations", "Vu"}}));
    // The step stays at 4, as the decision has only been queued.
    EXPECT_EQ(dot(4), "current:4");
    // Queuing counts as a decision made, so the field is emptied as it is after a successful one
    // online.
    EXPECT_EQ(observations()->toPlainText(), "");
    EXPECT_EQ(server.count(ApiEndpoints::demandeCreditTransferer(15)), 0);

    // A refusal is queued too and is not announced as done.
    clearMessage();
    observations()->setPlainText("Dossier incomplet");
    ASSERT_TRUE(waitUntil([&] {  // the card drawn again after the reload
        auto* refuser = find<QPushButton>("refuserButton");
        return refuser && refuser->isEnabled();
    }));
    click("refuserButton");
    answerDialog(true);
    // The refusal returns to the list even when it is only queued.
    ASSERT_TRUE(waitUntil([&] { return location() == "/demandes-credit"; }));
    EXPECT_EQ(message(), queuedText);
    EXPECT_EQ(messageColor(), "#323232");
    pending = database->pendingActionDao().getPending();
    // The transfer comes first and the refusal second, in the order in which they were made.
    ASSERT_EQ(pending.size(), 2);
    EXPECT_EQ(pending[1].actionType, "refuser");
    EXPECT_EQ(Json::parse(pending[1].payload.toStdString()), Json({{"observations", "Dossier incomplet"}}));
    // The stored request keeps its status of waiting, because the refusal has not reached the
    // server yet.
    EXPECT_EQ(database->creditDao().getDemandeById(15)->statut, "en_attente");
    EXPECT_EQ(puts(), 0);
}

TEST_F(DemandeDetailTest, OfflineTheScheduleIsRefused) {
    database->creditDao().upsertDemandes({db::demandeCreditToRow(DemandeCredit::fromJson(demandeJson(15, 2)))});
    // Only the code is set, which is enough for the product to appear in the combo and be chosen.
    Credit c;
    c.CodeCredit = "C09";
    database->creditDao().upsertCredits({db::creditToRow(c)});
    auto* p = openLoaded(15);
    // The request and the product are both readable offline, but the simulation itself needs the
    // server.
    chooseProduct(0);
    ASSERT_TRUE(waitUntil([&] { return !message().isEmpty(); }));
    EXPECT_EQ(message(), "Erreur: Exception: La simulation necessite une connexion internet.");
    // No schedule may be left behind by the refusal, so the placeholder is still in place.
    EXPECT_FALSE(p->simulation());
    EXPECT_TRUE(find<QLabel>("schedulePlaceholder"));
}

TEST_F(DemandeDetailTest, ARequestStoredNowhereShowsTheRepositoryMessageOnly) {
    // Offline and with nothing stored, the load has no source left and fails.
    openLoaded(99);
    auto* error = find<QLabel>("loadError");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->text(), "Exception: Demande 99 introuvable en local");
    // The same text is shown twice: as it is in the page, and with the prefix in the message.
    EXPECT_EQ(message(), "Erreur: Exception: Demande 99 introuvable en local");
    // No card may be drawn from a request that was never loaded.
    EXPECT_FALSE(find<QWidget>("infoCard"));
}

}  // namespace
