/*
 * Fills in and submits the loan simulation form against a fake server, then checks the request
 * sent, the summary and the schedule drawn from the reply. The products are loaded when the page
 * opens, so the helpers prepare their answer beforehand, and the simulation itself is a separate
 * POST started by the button. The tests wait on the page's two loading states, one for products
 * and one for the simulation, before reading widgets. Offline, the product list comes from the
 * local store but a simulation ends in an error.
 */
#include "ui/pages/credit/simulation_echeancier_page.h"

#include "database/daos/credit_dao.h"
#include "database/mappers/credit_mappers.h"
#include "desktop/ui/pages/credit/credit_pages_fixture.h"

#include <QImage>
#include <QLineEdit>

using namespace veltra;
using namespace veltra::test;

namespace {

Json result() {
    return Json{{"echeancier", Json::array({Json{{"numero", 1},
                                                 {"date", "2025-04-14"},
                                                 {"capital", 0},
                                                 {"interet", 10000},
                                                 {"mensualite", 10000},
                                                 {"solde_restant", 1000000},
                                                 {"differe", true}},
                                            Json{{"numero", 2},
                                                 {"date", "14/05/2025"},
                                                 {"capital", 500000},
                                                 {"interet", 10000},
                                                 {"mensualite", 510000},
                                                 {"solde_restant", 500000}},
                                            Json{{"numero", 3},
                                                 {"date", "2025-06-14"},
                                                 {"capital", 500000},
                                                 {"interet", 5000},
                                                 {"mensualite", 505000},
                                                 {"solde_restant", 0}}})},
                {"total_interets", 25000},
                {"total_remboursement", 1025000}};
}

struct SimulationTest : CreditPagesFixture {
    // The answer is registered before the page opens, because opening it starts the product
    // request.
    SimulationEcheancierPage* openSimulation(const Json& credits) {
        setOnline();
        answer("GET", ApiEndpoints::credits, 200, credits);
        auto* p = openPage<SimulationEcheancierPage>("/credits/simulation");
        EXPECT_TRUE(p);
        EXPECT_TRUE(waitUntil([&] { return p && !p->isLoadingCredits(); }));
        return p;
    }
    // The second product has no label, and the answer announces four pages although only these two
    // rows are given.
    Json twoCredits() {
        return pageJson(Json::array({Json{{"CodeCredit", "PME"}, {"LibelleCredit", "Crédit PME"}}, Json{{"CodeCredit", "AGR"}}}),
                        1, 4, 70);
    }
    // Qt emits `activated` only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand.
    void choose(int index) {
        auto* combo = find<QComboBox>("creditCombo");
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // The amount is typed key by key so that the field groups its digits as it would for a user.
    // keyClicks adds to the existing text, hence the clear. The other two are set directly, which
    // skips any validator and lets values such as "-3" or "abc" reach the form's own checks.
    void fill(const QString& montant, const QString& duree, const QString& differe) {
        find<QLineEdit>("montantField")->clear();
        QTest::keyClicks(find<QLineEdit>("montantField"), montant);
        find<QLineEdit>("dureeField")->setText(duree);
        find<QLineEdit>("differeField")->setText(differe);
    }
    // A missing label and a hidden one both give an empty string, so comparing with "" means that
    // no error is shown.
    QString error(const char* name) {
        auto* l = find<QLabel>(name);
        return l && l->isVisibleTo(page()) ? l->text() : QString();
    }
};

TEST_F(SimulationTest, SimulatesWithTheServerAndShowsTheSchedule) {
    auto* p = openSimulation(twoCredits());
    auto* combo = find<QComboBox>("creditCombo");
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QString::fromUtf8("PME - Crédit PME"));
    // A product without a label keeps the separator after its code.
    EXPECT_EQ(combo->itemText(1), "AGR - ");
    EXPECT_EQ(QUrlQuery(QString::fromUtf8(server.lastRequest(ApiEndpoints::credits)->rawQuery)).queryItemValue("page"), "1");

    // The delay keeps the request pending long enough to see the busy state and the disabled
    // button.
    answer("POST", ApiEndpoints::creditsSimuler, 200, result(), std::chrono::milliseconds(200));
    choose(0);
    fill("1000000", "3", "1");
    EXPECT_EQ(find<QLineEdit>("montantField")->text(), "1 000 000");
    click("simulerButton");
    // Waiting for the start first matters: a wait for the end alone could succeed before anything
    // had begun.
    ASSERT_TRUE(waitUntil([&] { return p->isSimulating(); }));
    EXPECT_FALSE(find<QPushButton>("simulerButton")->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !p->isSimulating(); }));
    // The grouped text "1 000 000" must leave as a number, without its spaces.
    EXPECT_EQ(server.lastRequest(ApiEndpoints::creditsSimuler)->json(),
              Json({{"CodeCredit", "PME"}, {"Montant", 1000000.0}, {"DureeMois", 3}, {"DiffereMois", 1}}));

    // Text and colour are joined so that one comparison checks both, along with the order of the
    // four figures.
    QStringList values;
    for (QLabel* l : page()->findChildren<QLabel*>("summaryValue"))
        values << l->text() + "|" + l->property("valueColor").toString();
    EXPECT_EQ(values,
              QStringList({QString::fromUtf8("1\u202F000\u202F000 FCFA|#1976d2"), QString::fromUtf8("25\u202F000 FCFA|#f57c00"),
                           QString::fromUtf8("1\u202F025\u202F000 FCFA|#388e3c"), "3|#7b1fa2"}));
    auto* table = find<DataTable>("echeancierTable");
    ASSERT_TRUE(table);
    EXPECT_EQ(headings(table), QStringList({QString::fromUtf8("N°"), "Date", "Capital", "Interet", "Mensualite", "Reste du"}));
    const ThemeColors& k = AppTheme::theme.colors;
    // A deferred line shows this word in place of its zero capital, while a real zero, such as the
    // last balance, is shown as "0 FCFA".
    EXPECT_EQ(cellText(table, 0, 2), "(differe)");
    EXPECT_EQ(cellData(table, 0, 2, Qt::ForegroundRole).value<QColor>(), k.warning);
    EXPECT_EQ(cellData(table, 0, 0, Qt::BackgroundRole).value<QColor>(), k.amberTint);
    // An ordinary line has no background value at all and so keeps the table's own colour.
    EXPECT_FALSE(cellData(table, 1, 0, Qt::BackgroundRole).isValid());
    EXPECT_EQ(cellText(table, 0, 1), "2025-04-14");  // the server's text as it came
    EXPECT_EQ(cellText(table, 1, 1), "14/05/2025");
    EXPECT_EQ(cellText(table, 1, 2), QString::fromUtf8("500\u202F000 FCFA"));
    EXPECT_EQ(cellData(table, 1, 4, Qt::FontRole).value<QFont>().weight(), QFont::DemiBold);
    EXPECT_TRUE(alignedRight(table, 2, 5));
    EXPECT_EQ(cellText(table, 2, 5), "0 FCFA");
}

// Under the application's sheet (item borders and paddings) a deferred line still shows its tint.
TEST_F(SimulationTest, DeferredLinesAreTintedOnScreen) {
    qApp->setStyleSheet(AppTheme::theme.styleSheet());
    // The sheet applies to the whole process. The destructor removes it even when an ASSERT leaves
    // the test early, so later tests are not drawn with it.
    struct SheetReset {
        ~SheetReset() { qApp->setStyleSheet(QString()); }
    } reset;
    auto* p = openSimulation(twoCredits());
    answer("POST", ApiEndpoints::creditsSimuler, 200, result());
    choose(0);
    fill("1000000", "3", "1");
    click("simulerButton");
    ASSERT_TRUE(waitUntil([&] { return !p->isSimulating() && find<DataTable>("echeancierTable"); }));
    auto* table = find<DataTable>("echeancierTable");
    // Until the table is laid out the row has no height, and the grab would not show the cells.
    ASSERT_TRUE(waitUntil([&] { return table->isVisible() && table->visualRect(table->model()->index(1, 0)).height() > 0; }));
    const QImage shot = table->viewport()->grab().toImage();
    const auto colourAt = [&](int row) {
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        // The point lies just inside the top right corner of the cell, clear of its border. The
        // image is in device pixels: at a ratio of 2, point (40, 6) is read at (80, 12).
        return shot.pixelColor(QPoint(cell.right() - 4, cell.top() + 6) * shot.devicePixelRatio());
    };
    EXPECT_EQ(colourAt(0).name(), AppTheme::theme.colors.amberTint.name());
    EXPECT_EQ(colourAt(1).name(), AppTheme::theme.colors.surface.name());
}

TEST_F(SimulationTest, TheFormBlocksWhatCannotBeSimulated) {
    struct Case {
        bool chooseProduct;
        QString montant, duree, differe;
        QString creditError, montantError, dureeError;
        Json sent;  // null when nothing is sent
    };
    // The case without a product must come first, because a choice stays in the form for the
    // following cases. A duration must be a whole number of at least 1. An amount of 0 is
    // accepted, "." is not a number, a deferral of "abc" counts as 0 and " 2 " as 2.
    const QList<Case> cases{
        {false, "", "", "", "Champ requis", "Champ requis", "Champ requis", nullptr},
        {true, "5000", "0", "", "", "", "Min 1 mois", nullptr},
        {true, "5000", "2.5", "", "", "", "Min 1 mois", nullptr},
        {true, "5000", "-3", "", "", "", "Min 1 mois", nullptr},
        {true, ".", "6", "", "", "Montant invalide", "", nullptr},
        {true, "0", "6", "", "", "", "", Json({{"CodeCredit", "PME"}, {"Montant", 0.0}, {"DureeMois", 6}, {"DiffereMois", 0}})},
        {true, "250000", "12", "abc", "", "", "",
         Json({{"CodeCredit", "PME"}, {"Montant", 250000.0}, {"DureeMois", 12}, {"DiffereMois", 0}})},
        {true, "250000.5", "12", " 2 ", "", "", "",
         Json({{"CodeCredit", "PME"}, {"Montant", 250000.5}, {"DureeMois", 12}, {"DiffereMois", 2}})},
    };
    auto* p = openSimulation(twoCredits());
    answer("POST", ApiEndpoints::creditsSimuler, 200, result());
    for (const Case& c : cases) {
        SCOPED_TRACE((c.montant + "/" + c.duree + "/" + c.differe).toStdString());
        if (c.chooseProduct) choose(0);
        fill(c.montant, c.duree, c.differe);
        // The server's count runs on through the cases, so each one compares with its own starting
        // value.
        const int before = server.count(ApiEndpoints::creditsSimuler);
        click("simulerButton");
        EXPECT_EQ(error("creditError"), c.creditError);
        EXPECT_EQ(error("montantError"), c.montantError);
        EXPECT_EQ(error("dureeError"), c.dureeError);
        if (c.sent.is_null()) {
            // A request that should not exist can't be waited for, so this short pause gives a
            // wrong one time to arrive.
            QTest::qWait(30);
            EXPECT_EQ(server.count(ApiEndpoints::creditsSimuler), before);
        } else {
            ASSERT_TRUE(
                waitUntil([&] { return server.count(ApiEndpoints::creditsSimuler) == before + 1 && !p->isSimulating(); }));
            EXPECT_EQ(server.lastRequest(ApiEndpoints::creditsSimuler)->json(), c.sent);
        }
    }
}

TEST_F(SimulationTest, AFailedSimulationShowsNoResult) {
    auto* p = openSimulation(twoCredits());
    answer("POST", ApiEndpoints::creditsSimuler, 200, result());
    choose(1);
    fill("100000", "6", "0");
    click("simulerButton");
    // A result must be present first, so that the failure below can be seen to remove it.
    ASSERT_TRUE(waitUntil([&] { return p->result().has_value(); }));

    answer("POST", ApiEndpoints::creditsSimuler, 422, Json{{"errors", {{"Montant", {"Montant trop élevé"}}}}});
    click("simulerButton");
    ASSERT_TRUE(waitUntil([&] { return !message().isEmpty() && !p->isSimulating(); }));
    // The field's own text from the 422 answer is shown after the prefix.
    EXPECT_EQ(message(), QString::fromUtf8("Erreur: Montant trop élevé"));
    EXPECT_FALSE(p->result());
    EXPECT_FALSE(find<QWidget>("simulationResult"));
    // The product was chosen once, so the failed attempt was sent from a form that had kept its
    // values.
    EXPECT_EQ(server.lastRequest(ApiEndpoints::creditsSimuler)->json()["CodeCredit"], "AGR");
    EXPECT_TRUE(find<QPushButton>("simulerButton")->isEnabled());
}

TEST_F(SimulationTest, OfflineTheStoredProductsAreOfferedAndTheSimulationFails) {
    Credit c;
    c.CodeCredit = "LOC";
    c.LibelleCredit = "Local";
    // Stored before the page opens, since the offline product list is read from here.
    database->creditDao().upsertCredits({db::creditToRow(c)});
    auto* p = openPage<SimulationEcheancierPage>("/credits/simulation");
    ASSERT_TRUE(waitUntil([&] { return !p->isLoadingCredits(); }));
    ASSERT_EQ(find<QComboBox>("creditCombo")->count(), 1);
    choose(0);
    fill("1000", "2", "0");
    click("simulerButton");
    ASSERT_TRUE(waitUntil([&] { return !message().isEmpty() && !p->isSimulating(); }));
    EXPECT_TRUE(message().startsWith("Erreur: ")) << message().toStdString();
    EXPECT_FALSE(p->result());
}

TEST_F(SimulationTest, WithoutProductsEverySimulationIsBlocked) {
    // With no table and no server, the product load fails and the list stays empty.
    database->connection().execute("DROP TABLE credits");
    auto* p = openPage<SimulationEcheancierPage>("/credits/simulation");
    ASSERT_TRUE(waitUntil([&] { return !p->isLoadingCredits(); }));
    EXPECT_TRUE(message().startsWith("Erreur: "));
    EXPECT_EQ(find<QComboBox>("creditCombo")->count(), 0);
    // Amount and duration are valid, so only the missing product can block the simulation.
    fill("1000", "2", "0");
    click("simulerButton");
    EXPECT_EQ(error("creditError"), "Champ requis");
}

}  // namespace
