/*
 * Opens the account list page in a window and checks its table, pager, search field and failure
 * block against a fake server. The server's answers decide what the page shows, and the recorded
 * query strings show what the page asked for. The tests share one page pointer, which show() sets
 * once the first load has ended and which the lookup helpers read. A route must be registered
 * before the load that needs it, so the tests that expect rows or an empty list set it up ahead of
 * show().
 */
#include "compte_fixture.h"
#include "ui/controls/copyable_text.h"
#include "ui/controls/data_table.h"
#include "ui/controls/state_view.h"
#include "ui/pages/accounts/compte_list_page.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace veltra::test {
namespace {

const QString kComptes = QStringLiteral("/api/v1/comptes");

// The date has a time part so that the table has something to cut: 2024-02-05T10:00:00 must appear
// as 05/02/2024. The holder is a Json and not a string so that a test can pass nullptr and send a
// JSON null.
Json compte(const char* code, Json titulaire = "Kouassi Yao") {
    return Json{{"CodeCompte", code},
                {"titulaire", titulaire},
                {"CodeProduit", "CO"},
                {"TypeClient", "INDIVIDUEL"},
                {"DateOuverture", "2024-02-05T10:00:00"}};
}

// per_page and total stay at 20 and 45 whatever rows are given. They fit a last page of 3 (45 / 20
// rounded up) but not the 1 or 5 used elsewhere, so the pager checks rest on current_page and
// last_page.
Json answerPage(Json rows, int current, int last) {
    return Json{{"data", rows}, {"meta", {{"current_page", current}, {"last_page", last}, {"per_page", 20}, {"total", 45}}}};
}

struct CompteListPageTest : CompteFixture {
    // Uses EXPECT because the ASSERT macros work only in functions returning void. The wait tests
    // page for null first, so a failed open runs into the timeout instead of a null dereference. A
    // second call in the same test opens the page again and replaces the pointer.
    CompteListPage* show(const QStringList& abilities = {"*"}) {
        signIn(abilities);
        setOnline();
        page = open<CompteListPage>(QStringLiteral("/comptes"));
        EXPECT_TRUE(page);
        EXPECT_TRUE(waitUntil([&] { return page && !page->isLoading(); }));
        return page;
    }
    template <class W = QWidget>
    W* child(const char* name) {
        // Gives null when no descendant has both that name and that type. Most callers use the
        // result directly, so a renamed widget crashes the test instead of failing an expectation.
        return page->findChild<W*>(QString::fromLatin1(name));
    }
    DataTable* table() { return child<DataTable>("compteListTable"); }
    int rows() { return table()->tableModel()->rowCount(); }
    QString pageLabel() { return child<QLabel>("compteListPageLabel")->text(); }
    // Returns at once if no load is running, so after a click it relies on the page having started
    // loading during that click. A failed ASSERT leaves this helper only; the calling test goes
    // on.
    void waitLoaded() {
        ASSERT_TRUE(waitUntil([&] { return !page->isLoading(); }));
    }
    // A label of the page shows that text.
    bool shownText(const QString& text) {
        // Hidden labels are skipped and the whole text must match, so a message prepared in a
        // hidden block does not count.
        for (QLabel* l : page->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text) return true;
        return false;
    }
    // Not owned here. It has to be fetched again after the router leaves the page and comes back.
    CompteListPage* page = nullptr;
};

TEST_F(CompteListPageTest, RowsPagerAndNavigation) {
    server.on("GET", kComptes).handle([](const RecordedRequest& r) {
        // Any query other than exactly "page=2" gets the first page. The two pages differ in row
        // count and codes, so a stale table is noticed.
        const bool second = r.rawQuery == "page=2";
        return FakeReply::json(200, second ? answerPage(Json::array({compte("002-CO-9", nullptr)}), 2, 3)
                                           : answerPage(Json::array({compte("001-CO-1"), compte("001-CO-2")}), 1, 3));
    });
    show();
    EXPECT_EQ(lastQuery(kComptes), "page=1");
    ASSERT_EQ(rows(), 2);
    QStringList headers;
    // Read from the model in column order. "Actions" comes out at index 5, the column from which
    // the eye button is taken further down.
    for (int c = 0; c < table()->tableModel()->columnCount(); ++c)
        headers << table()->tableModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(headers, (QStringList{"Code Compte", "Titulaire", "Code Produit", "Type Client", "Date Ouverture", "Actions"}));
    // The code cell is a widget, so it is reached through cellWidget and not through cellText like
    // its neighbours.
    auto* code = qobject_cast<CopyableText*>(table()->cellWidget(0, 0));
    ASSERT_TRUE(code);
    EXPECT_EQ(code->copiedText(), QStringLiteral("001-CO-1"));
    EXPECT_EQ(table()->cellText(0, 1), QStringLiteral("Kouassi Yao"));
    EXPECT_EQ(table()->cellText(0, 2), QStringLiteral("CO"));
    EXPECT_EQ(table()->cellText(0, 3), QStringLiteral("INDIVIDUEL"));
    EXPECT_EQ(table()->cellText(0, 4), QStringLiteral("05/02/2024"));
    EXPECT_EQ(pageLabel(), QStringLiteral("Page 1 / 3"));
    // On page 1 of 3 there is nothing before and something after, so just one of the two buttons
    // may be enabled.
    EXPECT_FALSE(child<QAbstractButton>("compteListPrevious")->isEnabled());
    EXPECT_TRUE(child<QAbstractButton>("compteListNext")->isEnabled());
    // Saves a picture only when the variable names a directory; the short wait lets pending
    // painting finish. No expectation depends on it.
    if (const QString review = qEnvironmentVariable("VELTRA_REVIEW_DIR"); !review.isEmpty()) {
        QTest::qWait(50);
        window->grab().save(QDir(review).filePath(QStringLiteral("compte_list_page.png")));
    }

    // A tap on the code copies it and stays on the page.
    QTest::mouseClick(code, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("001-CO-1"));
    EXPECT_EQ(message(), QStringLiteral("\"001-CO-1\" copié"));
    // The location must not change: the click has to end in the code widget and not also count as
    // a click on the row.
    EXPECT_EQ(location(), QStringLiteral("/comptes"));

    QTest::mouseClick(child<QAbstractButton>("compteListNext"), Qt::LeftButton);
    waitLoaded();
    EXPECT_EQ(lastQuery(kComptes), "page=2");
    EXPECT_EQ(pageLabel(), QStringLiteral("Page 2 / 3"));
    EXPECT_TRUE(child<QAbstractButton>("compteListPrevious")->isEnabled());
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(table()->cellText(0, 1), QString());  // no holder

    // A tap elsewhere in the row opens the account; so does the eye button.
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, table()->visualRect(table()->tableModel()->index(0, 2)).center());
    // The account code of the clicked row becomes the last part of the location.
    EXPECT_EQ(location(), QStringLiteral("/comptes/002-CO-9"));
    router().go(QStringLiteral("/comptes"));
    // The old pointer belongs to the page that was left, so it is taken again from the router
    // before waitLoaded() reads it.
    page = qobject_cast<CompteListPage*>(router().current().page());
    waitLoaded();
    // Row 1 exists only on the first page, as the second has a single row. Finding 001-CO-2 there
    // also shows that the list came back at page 1.
    auto* eye = qobject_cast<QToolButton*>(table()->cellWidget(1, 5));
    ASSERT_TRUE(eye);
    EXPECT_EQ(eye->objectName(), QStringLiteral("compteListView"));
    EXPECT_EQ(eye->toolTip(), QStringLiteral("Voir"));
    QTest::mouseClick(eye, Qt::LeftButton);
    EXPECT_EQ(location(), QStringLiteral("/comptes/001-CO-2"));
}

TEST_F(CompteListPageTest, NewAccountButtonFollowsThePermissionKeys) {
    // The button does not depend on rows, so an empty list is enough.
    server.on("GET", kComptes).reply(200, answerPage(Json::array(), 1, 1));
    struct Case {
        QStringList keys;
        bool shown;
    };
    // Neither viewing accounts nor creating clients may reveal the button; the exact key or the
    // star does. The star case has to stay last, because the click after the loop needs a visible
    // button.
    for (const Case& c :
         {Case{{}, false}, Case{{"comptes:view", "clients:create"}, false}, Case{{"comptes:create"}, true}, Case{{"*"}, true}}) {
        show(c.keys);
        // isVisibleTo(page) leaves out whether the window itself is showing. The joined keys name
        // the failing case.
        EXPECT_EQ(child<QPushButton>("compteListNew")->isVisibleTo(page), c.shown) << c.keys.join(',').toStdString();
    }
    QTest::mouseClick(child<QPushButton>("compteListNew"), Qt::LeftButton);
    EXPECT_EQ(location(), QStringLiteral("/comptes/new"));
}

TEST_F(CompteListPageTest, SearchWaitsForTheLastKeystrokeAndRestartsAtPageOne) {
    // Captured by reference, so setting it later switches the registered handler to an empty
    // answer without meta.
    bool empty = false;
    server.on("GET", kComptes).handle([&empty](const RecordedRequest& r) {
        if (empty) return FakeReply::json(200, Json{{"data", Json::array()}});
        // Echoes the requested page: "page=3&search=x" is cut at the ampersand to "page=3", and
        // dropping five characters leaves 3.
        const int requested = QByteArray(r.rawQuery).split('&').front().mid(5).toInt();
        return FakeReply::json(200, answerPage(Json::array({compte("001-CO-1")}), requested, 5));
    });
    show();
    // Three steps forward lead from page 1 to page 4, far enough from 1 for the later reset to be
    // visible.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(child<QAbstractButton>("compteListNext"), Qt::LeftButton);
        waitLoaded();
    }
    ASSERT_EQ(page->currentPage(), 4);
    empty = true;
    // Drops the four requests made so far, so that the counts below start from zero.
    server.clearRequests();
    QTest::keyClicks(child<QLineEdit>("compteListSearch"), QStringLiteral(" ab "));
    QTest::qWait(300);
    // Four characters were typed and 300 ms have passed, yet nothing may have been sent. This
    // needs the page's typing delay to be longer than that wait.
    EXPECT_EQ(server.count(kComptes), 0);
    ASSERT_TRUE(waitUntil([&] { return server.count(kComptes) == 1; }));
    waitLoaded();
    // Leaves time for a surplus request, for instance one per keystroke, to arrive before the
    // count is checked again.
    QTest::qWait(100);
    EXPECT_EQ(server.count(kComptes), 1);
    // The blanks around "ab" arrive as %20, so the text is sent untrimmed, and the page number has
    // fallen from 4 to 1.
    EXPECT_EQ(lastQuery(kComptes), "page=1&search=%20ab%20");
    // An empty answer: the empty line and the pager with the page numbers of the answer.
    EXPECT_TRUE(child<QLabel>("compteListEmpty")->isVisible());
    EXPECT_EQ(child<QLabel>("compteListEmpty")->text(), QStringLiteral("Aucun compte trouve."));
    EXPECT_TRUE(child<QWidget>("compteListPageLabel")->isVisible());
    // The answer had no meta, so both numbers fall back to 1.
    EXPECT_EQ(pageLabel(), QStringLiteral("Page 1 / 1"));
    EXPECT_FALSE(child<QAbstractButton>("compteListNext")->isEnabled());

    // Clearing the field lists every account again, without the search parameter.
    child<QLineEdit>("compteListSearch")->selectAll();
    QTest::keyClick(child<QLineEdit>("compteListSearch"), Qt::Key_Delete);
    // The second request since the counter was cleared; the first was the search.
    ASSERT_TRUE(waitUntil([&] { return server.count(kComptes) == 2; }));
    EXPECT_EQ(lastQuery(kComptes), "page=1");
}

TEST_F(CompteListPageTest, FailedLoadShowsTheBlockAndRetriesWithTheSameSearch) {
    // The local store cannot be opened and the server is unreachable: the load fails.
    QDir().mkpath(QDir(platform->appSupportDir()).filePath(QStringLiteral("veltrafinance.db")));
    // Passes its own wait here too, because a failed load also ends the loading state.
    show();
    // Must be an ASSERT, since the error is dereferenced below.
    ASSERT_TRUE(page->error().has_value());
    EXPECT_TRUE(message().startsWith(QStringLiteral("Erreur: "))) << message().toStdString();
    EXPECT_EQ(child<StateView>("stateView")->state(), StateView::State::error);
    EXPECT_TRUE(shownText(QStringLiteral("Erreur lors du chargement des comptes")));
    EXPECT_EQ(child<QLabel>("loadFailureDetail")->text(), *page->error());
    EXPECT_TRUE(child<QPushButton>("loadFailureRetry")->isVisible());
    EXPECT_EQ(child<QPushButton>("loadFailureRetry")->text(), QStringLiteral("Reessayer"));
    EXPECT_FALSE(child<QWidget>("compteListPageLabel")->isVisible());

    // Both causes of the failure go before the retry: the directory occupying the database file's
    // path, and the missing route.
    QDir(QDir(platform->appSupportDir()).filePath(QStringLiteral("veltrafinance.db"))).removeRecursively();
    server.on("GET", kComptes).reply(200, answerPage(Json::array({compte("001-CO-1")}), 1, 1));
    // The retry follows at once, without waiting for the typing delay, so the request must take
    // its search text from the field as it stands.
    child<QLineEdit>("compteListSearch")->setText(QStringLiteral("CO"));
    QTest::mouseClick(child<QPushButton>("loadFailureRetry"), Qt::LeftButton);
    waitLoaded();
    EXPECT_FALSE(page->error().has_value());
    EXPECT_EQ(lastQuery(kComptes), "page=1&search=CO");
    EXPECT_EQ(rows(), 1);
}

}  // namespace
}  // namespace veltra::test
