/*
 * Exercises the list of chequebooks: rows, pager, account filter, permission keys and the error
 * block. Online, the totals come from the scripted answer; offline, the page reads the local store
 * and estimates them. The tests compare the page's state with its widgets and with the last
 * request sent, waiting for each load to end before the next action.
 */
#include "cheque_fixture.h"

#include "database/daos/cheque_dao.h"
#include "database/mappers/cheque_mappers.h"
#include "ui/controls/copyable_text.h"
#include "ui/controls/data_table.h"
#include "ui/pages/cheques/chequier_list_page.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QToolButton>

namespace veltra::test {
namespace {

// Each book gets the same number range, as these tests tell books apart by code and account only.
Json chequier(qint64 code, const char* compte = "CO-001") {
    return Json{{"CodeChequier", code},
                {"CodeCompte", compte},
                {"NumDebut", "0000001"},
                {"NumFin", "0000025"},
                {"DateSaisie", "2025-03-14T09:05:00"},
                {"Operateur", "awa"}};
}

struct ChequierListPageTest : ChequeFixture {
    DataTable* table() { return find<DataTable>("chequierTable"); }
    QString count() { return find<QLabel>("chequierCount")->text(); }
    // Tells only that loading has ended, not that it succeeded, so callers still check the rows,
    // the request or the error.
    bool loaded(ChequierListPage* page) {
        return waitUntil([&] { return !page->isLoading(); });
    }
};

TEST_F(ChequierListPageTest, OnlineRowsPagingFilterAndNavigation) {
    setOnline();
    Json second = chequier(8, "CO-002");
    // A field missing from the answer must give an empty cell, which row 1 shows below.
    second.erase("Operateur");
    // Two rows come with a total of 45 and three pages, so the count and the pager label can only
    // come from the answer's own figures.
    answer("GET", "/api/v1/chequiers", pageOf(Json::array({chequier(9), second}), 1, 3, 45));
    auto* page = show<ChequierListPage>();
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading() && page->rows().size() == 2; }));
    EXPECT_EQ(server.lastRequest("/api/v1/chequiers")->rawQuery, "page=1");
    EXPECT_EQ(count(), "45 carnets");
    EXPECT_EQ(table()->cellText(0, 0), "9");
    // The account column holds a widget instead of cell text, hence the cast.
    auto* code = qobject_cast<CopyableText*>(table()->cellWidget(0, 1));
    ASSERT_TRUE(code);
    EXPECT_EQ(code->text(), "CO-001");
    EXPECT_EQ(table()->cellText(0, 2), "0000001");
    EXPECT_EQ(table()->cellText(0, 3), "0000025");
    EXPECT_EQ(table()->cellText(0, 4), "14/03/2025");
    EXPECT_EQ(table()->cellText(0, 5), "awa");
    EXPECT_EQ(table()->cellText(1, 5), "");
    EXPECT_EQ(find<QLabel>("chequierPageLabel")->text(), "Page 1 / 3");
    EXPECT_FALSE(find<QToolButton>("chequierPrevPage")->isEnabled());
    EXPECT_TRUE(find<QToolButton>("chequierNextPage")->isEnabled());

    // The account code copies itself.
    QTest::mouseClick(code, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "CO-001");

    // Each step waits for its load, so the two clicks ask for page 2 and then page 3.
    find<QToolButton>("chequierNextPage")->click();
    ASSERT_TRUE(loaded(page));
    find<QToolButton>("chequierNextPage")->click();
    ASSERT_TRUE(loaded(page));
    EXPECT_EQ(server.lastRequest("/api/v1/chequiers")->rawQuery, "page=3");
    EXPECT_EQ(page->currentPage(), 3);  // the page asked, whatever the answer says

    // On page 3, Enter in the filter, "Rechercher" and "Actualiser" all load page 1 of the filter.
    auto* filter = find<QLineEdit>("chequierFilter");
    QTest::keyClicks(filter, "  CO-002 ");
    QTest::keyClick(filter, Qt::Key_Return);
    ASSERT_TRUE(loaded(page));
    // The account code is sent without the spaces typed around it.
    EXPECT_EQ(server.lastRequest("/api/v1/chequiers")->rawQuery, "page=1&CodeCompte=CO-002");
    // Each pass first moves to page 2, since a return to page 1 would not show from page 1. The
    // buttons are looked up by their common base class, which lets one loop serve both.
    for (const char* button : {"chequierSearchButton", "chequierRefresh"}) {
        find<QToolButton>("chequierNextPage")->click();
        ASSERT_TRUE(loaded(page));
        ASSERT_EQ(page->currentPage(), 2);
        if (auto* b = find<QAbstractButton>(button)) b->click();
        ASSERT_TRUE(loaded(page));
        EXPECT_EQ(server.lastRequest("/api/v1/chequiers")->rawQuery, "page=1&CodeCompte=CO-002") << button;
    }

    // A filter of spaces only lists every book.
    filter->setText("   ");
    find<QPushButton>("chequierSearchButton")->click();
    ASSERT_TRUE(loaded(page));
    EXPECT_EQ(server.lastRequest("/api/v1/chequiers")->rawQuery, "page=1");

    // Row 0 is book 9, and the route takes the book's code, not the row number.
    emit table()->rowActivated(0);
    EXPECT_EQ(location(), "/chequiers/9");
}

TEST_F(ChequierListPageTest, CountWordingAndNewButtonFollowTheKeys) {
    setOnline();
    // French keeps the singular for 0 as well as for 1, so the plural starts at 2.
    struct Case {
        int total;
        QStringList keys;
        const char* count;
        bool newButton;
    } cases[] = {
        {0, {"cheques:view"}, "0 carnet", false}, {1, {"cheques:create"}, "1 carnet", true}, {2, {"*"}, "2 carnets", true}};
    for (const Case& c : cases) {
        // Keys and answer are set before each page is shown, so its first load already uses them.
        signIn(c.keys);
        Json rows = Json::array();
        for (int i = 0; i < c.total; ++i) rows.push_back(chequier(i + 1));
        answer("GET", "/api/v1/chequiers", pageOf(rows, 1, 1, c.total));
        auto* page = show<ChequierListPage>();
        ASSERT_TRUE(loaded(page));
        EXPECT_EQ(count(), c.count);
        // The button exists in every case and is only hidden, so visibility is tested, not
        // presence.
        EXPECT_EQ(find<QPushButton>("chequierNewButton")->isVisible(), c.newButton) << c.count;
        if (c.total == 0) {
            EXPECT_TRUE(find<QWidget>("chequierEmpty")->isVisible());
        }
    }
    // The keys are watched: losing them hides the button at once.
    signIn({"cheques:view"});
    // Read without waiting: the change of keys must reach the page within the call itself.
    EXPECT_FALSE(find<QPushButton>("chequierNewButton")->isVisible());
    signIn({"cheques:create"});
    find<QPushButton>("chequierNewButton")->click();
    EXPECT_EQ(location(), "/chequiers/new");
}

TEST_F(ChequierListPageTest, OfflineListsStoredBooksWithEstimatedPaging) {
    // 23 books make one full page of 20 and a rest of 3. Odd codes go to CO-A (12 books) and even
    // ones to CO-B (11).
    QList<db::ChequiersCompanion> rows;
    for (qint64 code = 1; code <= 23; ++code)
        rows.push_back(db::chequierToRow(Chequier::fromJson(chequier(code, code % 2 ? "CO-A" : "CO-B"))));
    database().chequeDao().upsertChequiers(rows);

    auto* page = show<ChequierListPage>();
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading() && page->rows().size() == 20; }));
    EXPECT_EQ(server.count("/api/v1/chequiers"), 0);
    // Stored books are listed with the highest code first.
    EXPECT_EQ(table()->cellText(0, 0), "23");
    // Offline no total is given. A full page with more behind it counts as its 20 rows plus one,
    // hence 21 and two pages; on the last page the count is exact, 20 + 3 = 23.
    EXPECT_EQ(count(), "21 carnets");
    EXPECT_EQ(find<QLabel>("chequierPageLabel")->text(), "Page 1 / 2");

    find<QToolButton>("chequierNextPage")->click();
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading() && page->rows().size() == 3; }));
    EXPECT_EQ(find<QLabel>("chequierPageLabel")->text(), "Page 2 / 2");
    EXPECT_EQ(count(), "23 carnets");

    QTest::keyClicks(find<QLineEdit>("chequierFilter"), "CO-B");
    QTest::keyClick(find<QLineEdit>("chequierFilter"), Qt::Key_Return);
    // The even codes from 2 to 22 make 11 rows. The filter is applied from page 2 and must lead
    // back to page 1.
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading() && page->rows().size() == 11; }));
    EXPECT_EQ(page->currentPage(), 1);
    for (const Chequier& c : page->rows()) EXPECT_EQ(c.CodeCompte, "CO-B");
}

TEST_F(ChequierListPageTest, FailedLoadShowsTheErrorBlockAndRetries) {
    // Offline with a store that cannot be opened: the local read fails.
    ASSERT_TRUE(QDir().mkpath(database().filePath()));
    auto* page = show<ChequierListPage>();
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading(); }));
    ASSERT_TRUE(page->error().has_value());
    EXPECT_TRUE(find<QWidget>("errorBlock")->isVisible());
    // The page keeps the bare error text; the block and the message each add their own prefix.
    EXPECT_EQ(find<QLabel>("errorBlockMessage")->text(), "Erreur : " + *page->error());
    // Failed while the page was being built: presented once it is on screen.
    EXPECT_TRUE(waitUntil([&] { return message() == "Erreur: " + *page->error(); }));
    EXPECT_FALSE(find<QWidget>("chequierPager")->isVisible());

    // Store usable again and back online: "Réessayer" loads page 1 from the server.
    ASSERT_TRUE(QDir(database().filePath()).removeRecursively());
    setOnline();
    answer("GET", "/api/v1/chequiers", pageOf(Json::array({chequier(1)}), 1, 1, 1));
    find<QPushButton>("errorBlockRetry")->click();
    // The rows are waited for as well, since isLoading is also false in the failed state before
    // the retry.
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading() && page->rows().size() == 1; }));
    EXPECT_FALSE(page->error().has_value());
    EXPECT_TRUE(find<QWidget>("chequierPager")->isVisible());
}

}  // namespace
}  // namespace veltra::test
