/*
 * Tests the dashboard at two levels: static rules called directly for the operator's name and the
 * column count, and the whole page opened through the router. The page tests prepare the desk and
 * the queue, go to "/", then read widgets by object name. The pending count arrives
 * asynchronously, so checks on its chip wait for the provider or for the chip itself. Desk changes
 * are expected on screen at once.
 */
#include "ui/pages/shell/dashboard_page.h"

#include "desktop/ui/pages/page_fixture.h"

#include <QGridLayout>
#include <gtest/gtest.h>

using namespace veltra;
using namespace veltra::test;

namespace {

// Desk 3 feeds the expected texts: index 3 gives "Guichet #3", the ISO time becomes "14/03/2025
// 08:30", and 150000.0 is shown without decimals and with U+202F between the thousands.
Guichet openDesk() {
    Guichet desk;
    desk.IndexGuichet = 3;
    desk.LoginOp = QStringLiteral("caisse1");
    desk.DateOuverture = QStringLiteral("2025-03-14T08:30:00");
    desk.SoldeOuverture = 150000.0;
    return desk;
}

}  // namespace

TEST(DashboardRules, OperatorNameAndColumns) {
    EXPECT_EQ(DashboardPage::_operateurDisplayName(std::nullopt), "Operateur");
    Operateur op = makeOperateur(QStringLiteral("caisse1"));
    EXPECT_EQ(DashboardPage::_operateurDisplayName(op), "caisse1");
    // An empty last name counts as a missing one: the result is "Awa", with no space after it.
    // Without either name the login is used.
    op.NomOperateur = QStringLiteral("");
    op.PrenOperateur = QStringLiteral("Awa");
    EXPECT_EQ(DashboardPage::_operateurDisplayName(op), "Awa");
    op.NomOperateur = QStringLiteral("Kone");
    EXPECT_EQ(DashboardPage::_operateurDisplayName(op), "Awa Kone");

    // The limits are exclusive: above 900 gives five columns, above 600 three, otherwise two.
    // Hence the pairs 901/900 and 601/600; a width of 0 still gives two.
    const std::pair<int, int> widths[] = {{1000, 5}, {901, 5}, {900, 3}, {700, 3}, {601, 3}, {600, 2}, {500, 2}, {0, 2}};
    for (auto [width, columns] : widths) EXPECT_EQ(DashboardPage::_columnsFor(width), columns) << width;
}

TEST_F(PageFixture, DashboardWithoutDeskOrPendingWork) {
    open(QStringLiteral("/"));
    ASSERT_EQ(pageName(), "DashboardPage");
    EXPECT_EQ(text("dashboardGreeting"), "Bienvenue, caisse1");
    EXPECT_EQ(text("dashboardDeskStatus"), "Aucun guichet ouvert");
    EXPECT_EQ(text("tileGuichetLabel"), "Ouvrir Guichet");
    EXPECT_FALSE(shown("dashboardDeskSection"));
    // A chip is hidden before the count is known as well, so the value must have arrived for the
    // next check to mean anything.
    ASSERT_TRUE(waitUntil([&] { return container.read(syncPendingCountProvider).value().hasValue(); }));
    EXPECT_FALSE(shown("dashboardPendingChip"));
    for (const char* tile : {"tileDepot", "tileRetrait", "tileNouveauClient", "tileNouveauCompte"})
        EXPECT_TRUE(shown(tile)) << tile;
    EXPECT_EQ(text("tileDepotLabel"), "Depot");
    EXPECT_EQ(text("tileNouveauCompteLabel"), "Nouveau Compte");
    // 1280 wide: the grid has more than 900 pixels, one row of five.
    auto* dashboard = qobject_cast<DashboardPage*>(page());
    ASSERT_TRUE(dashboard);
    EXPECT_EQ(dashboard->columns(), 5);
    // A view of 900 leaves the grid no more than 900 pixels, which drops it to three columns once
    // the layout has run.
    view->resize(900, 800);
    ASSERT_TRUE(waitUntil([&] { return dashboard->columns() == 3; }));
}

TEST_F(PageFixture, DashboardWithOpenDeskAndPendingCount) {
    // Queue and desk are filled before the page opens, so its first display already has both to
    // show.
    enqueue(3);
    setDesk(openDesk());
    Operateur op = makeOperateur(QStringLiteral("caisse1"));
    op.PrenOperateur = QStringLiteral("Awa");
    op.NomOperateur = QStringLiteral("Kone");
    open(QStringLiteral("/"), op);
    EXPECT_EQ(text("dashboardGreeting"), "Bienvenue, Awa Kone");
    EXPECT_EQ(text("dashboardDeskStatus"), "Guichet #3 ouvert");
    EXPECT_EQ(text("tileGuichetLabel"), "Fermer Guichet");
    EXPECT_TRUE(shown("dashboardDeskSection"));
    EXPECT_EQ(text("dashboardDeskIndex"), "Guichet #3");
    EXPECT_EQ(text("dashboardDeskOpened"), "Ouvert le 14/03/2025 08:30");
    EXPECT_EQ(text("dashboardDeskBalance"), QStringLiteral("Solde ouverture: 150\u202F000 FCFA"));
    ASSERT_TRUE(waitUntil([&] { return shown("dashboardPendingChip"); }));
    EXPECT_EQ(text("dashboardPendingLabel"), "3 en attente");
    EXPECT_EQ(text("dashboardPendingBadge"), "3");

    // The desk closes elsewhere: the page redraws.
    setDesk(std::nullopt);
    EXPECT_EQ(text("dashboardDeskStatus"), "Aucun guichet ouvert");
    EXPECT_FALSE(shown("dashboardDeskSection"));

    click("dashboardPendingChip");
    ASSERT_TRUE(waitUntil([&] { return pageName() == "SyncPage"; }));
    EXPECT_EQ(router().location(), "/sync");
}

TEST_F(PageFixture, DashboardPendingCountIsTheQueuesEachTimeItIsShown) {
    open(QStringLiteral("/"));
    ASSERT_TRUE(waitUntil([&] { return container.read(syncPendingCountProvider).value().hasValue(); }));
    EXPECT_FALSE(shown("dashboardPendingChip"));

    // Queued while another page is shown (an offline creation, a sign-out and a new sign-in).
    router().go(QStringLiteral("/clients"));
    // The count was already read as zero, so a value kept from the first visit would leave the
    // chip hidden on return.
    enqueue(2);
    router().go(QStringLiteral("/"));
    ASSERT_TRUE(waitUntil([&] { return shown("dashboardPendingChip"); }));
    EXPECT_EQ(text("dashboardPendingLabel"), "2 en attente");

    router().go(QStringLiteral("/sync"));
    // Adds to the two still queued: 2 + 1 must show as "3 en attente".
    enqueue(1);
    router().go(QStringLiteral("/"));
    ASSERT_TRUE(waitUntil([&] { return text("dashboardPendingLabel") == "3 en attente"; }));
}

TEST_F(PageFixture, DashboardTilesLeadToTheirPages) {
    setDesk(openDesk());
    const std::pair<const char*, const char*> tiles[] = {
        {"tileGuichet", "/guichet"},           {"tileDepot", "/transactions/depot"},  {"tileRetrait", "/transactions/retrait"},
        {"tileNouveauClient", "/clients/new"}, {"tileNouveauCompte", "/comptes/new"}, {"dashboardManageDesk", "/guichet"},
    };
    open(QStringLiteral("/"));
    for (auto [tile, location] : tiles) {
        // Returning to the dashboard before each click matters because two entries lead to
        // "/guichet": a location left from an earlier click could otherwise satisfy the wait.
        router().go(QStringLiteral("/"));
        ASSERT_TRUE(waitUntil([&] { return pageName() == "DashboardPage" && shown(tile); })) << tile;
        click(tile);
        ASSERT_TRUE(waitUntil([&] { return router().location() == QString::fromLatin1(location); })) << tile;
    }
}
