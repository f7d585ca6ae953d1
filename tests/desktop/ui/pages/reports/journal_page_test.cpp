// The teller-journal page against the fake server: the day's lines, totals, paging, the date
// choice, server failures and the offline copy.
#include "report_fixture.h"
#include "ui/pages/reports/brouillard_detail_dialog.h"
#include "ui/pages/reports/journal_page.h"

namespace veltra::test {
namespace {

const QString path = QStringLiteral("/api/v1/brouillards");

// Builds one page of the server's paged answer. The total is passed separately from the lines, so
// a test can make the two differ.
Json page(Json lines, int current, int last, int total) {
    return Json{{"data", std::move(lines)}, {"current_page", current}, {"last_page", last}, {"per_page", 20}, {"total", total}};
}

// Amounts are taken as Json so that a test can pass a number, a text or null, as the server may
// send them. A null compte leaves the CodeCompte key out altogether instead of sending a null
// value.
Json line(int code, Json debit, Json credit, const char* compte = "CO-1") {
    Json l{{"CodeBrouillard", code},
           {"Guichet", "G1"},
           {"DateSaisie", "2025-03-14T08:30:00"},
           {"LibelleOperation", "Depot espece"},
           {"Debit", std::move(debit)},
           {"Credit", std::move(credit)},
           {"NomOperateur", "Awa Diallo"}};
    if (compte) l["CodeCompte"] = compte;
    return l;
}

struct JournalPageTest : ReportFixture {
    // Shows the page and waits for its first load to end, so the tests start from a settled state.
    // The answer has to be registered before this call.
    JournalPage* open() {
        auto* p = show<JournalPage>();
        EXPECT_TRUE(waitUntil([&] { return !p->isLoading(); }));
        return p;
    }
    QString text(const char* name) { return find<QLabel>(name)->text(); }
};

TEST_F(JournalPageTest, EmptyDayShowsItsTextTotalAndDisabledPager) {
    setOnline();
    answer(path, 200, page(Json::array(), 1, 1, 0));
    JournalPage* p = open();
    // The page asks for the current day by itself; in these tests that is 14 March 2025.
    EXPECT_EQ(lastQuery(path), "page=1&date=2025-03-14");
    EXPECT_EQ(text("journalEmptyText"), "Aucune operation pour le 14/03/2025.");
    EXPECT_TRUE(find("journalEmptyText")->isVisible());
    // Zero takes the singular, as one does; the plural starts at two.
    EXPECT_EQ(text("journalTotal"), "0 enregistrement");
    EXPECT_EQ(text("journalPageLabel"), "Page 1 / 1");
    EXPECT_TRUE(find("journalPageLabel")->isVisible());
    EXPECT_FALSE(find("journalPrevious")->isEnabled());
    EXPECT_FALSE(find("journalNext")->isEnabled());
    // The shown day is already today, so there is nothing to come back to.
    EXPECT_FALSE(find("journalTodayButton")->isVisible());
    EXPECT_TRUE(find<QPushButton>("journalDateButton")->text().endsWith("Date : 14/03/2025"));
    EXPECT_EQ(p->total(), 0);
}

TEST_F(JournalPageTest, LinesShowAmountsOnlyWhenPositiveAndTotalsAgree) {
    setOnline();
    // Three lines are sent with a total of 1, which shows that the count displayed is the server's
    // total and not the number of rows. The amounts cover a number, a numeric text, a zero, a null
    // and a negative.
    answer(path, 200, page(Json::array({line(12, 0, 500), line(11, "1500", nullptr, nullptr), line(10, -40, nullptr)}), 1, 1, 1));
    JournalPage* p = open();
    auto* table = find<DataTable>("journalTable");
    ASSERT_TRUE(table->isVisible());
    ASSERT_EQ(table->model()->rowCount(), 3);
    EXPECT_EQ(text("journalTotal"), "1 enregistrement");
    const QString nb = QString(QChar(0x202F));
    EXPECT_EQ(cellText(table, 0, 0), "12");
    EXPECT_EQ(cellText(table, 0, 1), "G1");
    EXPECT_EQ(cellText(table, 0, 2), "CO-1");
    // A debit of 0 leaves the cell blank rather than showing "0 FCFA".
    EXPECT_EQ(cellText(table, 0, 4), "");
    EXPECT_EQ(cellText(table, 0, 5), "500 FCFA");
    EXPECT_EQ(cellColor(table, 0, 5), "#388e3c");
    EXPECT_EQ(cellText(table, 1, 4), "1" + nb + "500 FCFA");
    EXPECT_EQ(cellColor(table, 1, 4), "#e53935");
    EXPECT_EQ(cellText(table, 1, 2), "");
    EXPECT_EQ(cellText(table, 1, 5), "");
    EXPECT_EQ(cellText(table, 2, 4), "");  // negative: not shown
    EXPECT_EQ(cellText(table, 0, 6), "Awa Diallo");

    answer(path, 200, page(Json::array({line(1, 0, 5)}), 1, 1, 2));
    find<QToolButton>("journalRefresh")->click();
    // Waits for the new total too, since the loading flag alone could be read as false before the
    // refresh has started.
    ASSERT_TRUE(waitUntil([&] { return !p->isLoading() && p->total() == 2; }));
    EXPECT_EQ(text("journalTotal"), "2 enregistrements");
}

TEST_F(JournalPageTest, PagingStaysWithinTheAnswersPages) {
    setOnline();
    server.on("GET", path).handle([](const RecordedRequest& r) {
        // Takes the page number out of the query so the answer matches the request:
        // "page=2&date=2025-03-14" gives "page=2", then 2.
        const int pageNo = QString::fromUtf8(r.rawQuery).section('&', 0, 0).section('=', 1).toInt();
        return FakeReply::json(200, page(Json::array({line(100 - pageNo, 0, 1)}), pageNo, 3, 41));
    });
    JournalPage* p = open();
    EXPECT_FALSE(find("journalPrevious")->isEnabled());
    EXPECT_TRUE(find("journalNext")->isEnabled());
    find<QToolButton>("journalNext")->click();
    ASSERT_TRUE(waitUntil([&] { return !p->isLoading() && p->page() == 2; }));
    EXPECT_EQ(lastQuery(path), "page=2&date=2025-03-14");
    EXPECT_EQ(text("journalPageLabel"), "Page 2 / 3");
    EXPECT_TRUE(find("journalPrevious")->isEnabled());

    // The answer has pages 1 to 3, so 0 and 4 lie just outside on either side. Neither may send a
    // request or move the page; the short wait gives a stray request time to arrive before
    // counting.
    const int before = server.count(path);
    p->_goToPage(0);
    p->_goToPage(4);
    QTest::qWait(50);
    EXPECT_EQ(server.count(path), before);
    EXPECT_EQ(p->page(), 2);
}

TEST_F(JournalPageTest, PickedDayLoadsFromPageOneAndTodayComesBack) {
    setOnline();
    answer(path, 200, page(Json::array(), 1, 1, 0));
    JournalPage* p = open();

    dialogs->pickedDate = std::nullopt;  // cancelled: nothing changes
    find<QPushButton>("journalDateButton")->click();
    // The recorded dialog call is checked for its bounds: the choice runs from 1 January 2020 up
    // to today, and starts on the day shown.
    ASSERT_EQ(dialogs->dates.size(), 1);
    EXPECT_EQ(dialogs->dates[0].firstDate, QDate(2020, 1, 1));
    EXPECT_EQ(dialogs->dates[0].lastDate, QDate(2025, 3, 14));
    EXPECT_EQ(dialogs->dates[0].initialDate, QDate(2025, 3, 14));
    EXPECT_EQ(dialogs->dates[0].helpText, "Selectionner une date");
    // Still the one request made on opening, so a cancelled choice reads nothing.
    EXPECT_EQ(server.count(path), 1);

    dialogs->pickedDate = QDate(2025, 3, 1);
    find<QPushButton>("journalDateButton")->click();
    ASSERT_TRUE(waitUntil([&] { return server.count(path) == 2 && !p->isLoading(); }));
    EXPECT_EQ(lastQuery(path), "page=1&date=2025-03-01");
    EXPECT_EQ(text("journalEmptyText"), "Aucune operation pour le 01/03/2025.");
    EXPECT_TRUE(find("journalTodayButton")->isVisible());

    // The same day again: no reload.
    find<QPushButton>("journalDateButton")->click();
    QTest::qWait(30);
    EXPECT_EQ(server.count(path), 2);

    // Going back to today is a change of day, hence a third request, again from page one.
    find<QPushButton>("journalTodayButton")->click();
    ASSERT_TRUE(waitUntil([&] { return server.count(path) == 3 && !p->isLoading(); }));
    EXPECT_EQ(lastQuery(path), "page=1&date=2025-03-14");
    EXPECT_FALSE(find("journalTodayButton")->isVisible());
}

TEST_F(JournalPageTest, ServerFailureShowsTheErrorBlockAndRetryLoadsAgain) {
    setOnline();
    answer(path, 500, Json{{"message", "Base indisponible"}});
    JournalPage* p = open();
    ASSERT_TRUE(p->error().has_value());
    EXPECT_TRUE(find("journalErrorBlock")->isVisible());
    EXPECT_FALSE(find("journalPageLabel")->isVisible());
    // Unlike the line dialog, the page reports a failed read in the shared message as well as in
    // its own error block.
    EXPECT_EQ(message(), "Erreur: Base indisponible");
    EXPECT_EQ(messageColor(), "#f44336");

    answer(path, 200, page(Json::array({line(3, 0, 10)}), 1, 1, 1));
    find<QPushButton>("journalRetry")->click();
    // The error must be gone as well as the loading over, because right after the click the old
    // failure could still be in place.
    ASSERT_TRUE(waitUntil([&] { return !p->isLoading() && !p->error(); }));
    EXPECT_TRUE(find("journalTable")->isVisible());
}

TEST_F(JournalPageTest, OfflineShowsTheStoredLinesOfTheDay) {
    // An earlier online read stored the day's lines.
    setOnline();
    answer(path, 200, page(Json::array({line(7, 0, 250), line(8, 90, 0)}), 1, 1, 2));
    open();
    // The first page is destroyed before the services under it are swapped.
    window.reset();
    container.override<ConnectivityService>(connectivityServiceProvider, [](Container& c) {
        return std::make_shared<ConnectivityService>(c.read(desktopApiClientProvider));
    });
    container.invalidate(connectivityServiceProvider);
    // The repository is renewed along with the connectivity service, so that it does not go on
    // using the earlier one.
    container.invalidate(desktopTransactionRepositoryProvider);
    // Forgets the request of the online read, so the zero below speaks for the second page alone.
    server.clearRequests();

    JournalPage* p = open();
    EXPECT_EQ(server.count(path), 0);
    EXPECT_EQ(p->lines().size(), 2);
    // The server sent 7 before 8; the stored copy comes back with the higher code first.
    EXPECT_EQ(p->lines()[0].CodeBrouillard, 8);
    EXPECT_EQ(message(), "");
}

TEST_F(JournalPageTest, RowOpensTheLineDialog) {
    setOnline();
    answer(path, 200, page(Json::array({line(42, 0, 10)}), 1, 1, 1));
    // The dialog reads the line again by its code instead of reusing the row, so its address needs
    // an answer of its own.
    answer("/api/v1/brouillards/42", 200, Json{{"data", line(42, 0, 10)}});
    open();
    auto* table = find<DataTable>("journalTable");
    emit table->clicked(table->model()->index(0, 3));
    auto* dialog = window->findChild<BrouillardDetailDialog*>();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(waitUntil([&] { return !dialog->isLoading(); }));
    EXPECT_TRUE(dialog->line().has_value());
}

}  // namespace
}  // namespace veltra::test
