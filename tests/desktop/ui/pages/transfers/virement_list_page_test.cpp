/*
 * Drives VirementListPage inside a fixture whose server answers are scripted as JSON. The helpers
 * virement and pageOf build one paged answer; show then creates the page, and the tests read its
 * named widgets once isLoading has turned false. An answer has to be scripted before the click or
 * state change that triggers the read, since the page asks at once. The cases cover paging and
 * badges, buttons that follow the ability keys, the switch from the local store to the server, and
 * a repository that throws until told otherwise.
 */
#include "transfer_fixture.h"

#include "repositories/offline_first_virement_repository.h"
#include "ui/pages/transfers/virement_list_page.h"
#include "utils/app_exception.h"

#include <QCoroTimer>
#include <QPushButton>
#include <QStackedWidget>
#include "ui/controls/data_table.h"
#include <QToolButton>

namespace veltra::test {
namespace {

// montant is a Json so that a test can send the amount as a number or as text: "2500.4" must still
// be read as an amount and show as 2 500 FCFA.
Json virement(qint64 code, Json statut, Json montant = 15000.0) {
    Json v{{"CodeVirement", code},
           {"DateSoumis", "2025-03-14T09:05:00"},
           {"CompteSrce", "001-A"},
           {"CompteDest", "002-B"},
           {"Montant", montant}};
    // A null statut leaves the key out of the row instead of sending null, which is how code 7
    // tests a transfer without any status.
    if (!statut.is_null()) v["Statut"] = statut;
    return v;
}

// total is independent of the rows passed, so five rows can stand for a list of 45: at 20 per page
// that makes 3 pages, and 21 makes 2.
Json pageOf(Json rows, int current, int last, int total) {
    return Json{{"data", rows}, {"current_page", current}, {"last_page", last}, {"per_page", 20}, {"total", total}};
}

struct VirementListPageTest : TransferFixture {
    DataTable* table() { return find<DataTable>("virementTable"); }
    QString count() { return find<QLabel>("virementCount")->text(); }
    QString cellText(int r, int c) { return table()->cellText(r, c); }
    // Joins the pill's text and tone so that one comparison checks both, as in "Valide|success".
    // Column 5 must hold a widget with a statusPill child, because neither pointer is checked.
    QString badge(int r) {
        auto* pill = table()->cellWidget(r, 5)->findChild<QLabel*>("statusPill");
        return pill->text() + "|" + pill->property("tone").toString();
    }
};

TEST_F(VirementListPageTest, OnlinePageShowsRowsBadgesPagingAndLeadsToDetail) {
    signIn({"*"});
    setOnline();
    // The statuses vary in case, blanks and presence: " rejete " and "Annule" both end as the
    // Annule badge, while "en_attente" and a missing status both end as En attente.
    answer("GET", "/api/v1/virements",
           pageOf(Json::array({virement(9, " rejete "), virement(8, "en_attente"), virement(7, nullptr),
                               virement(6, "VALIDE", "2500.4"), virement(5, "Annule")}),
                  1, 3, 45));
    auto* page = show<VirementListPage>();
    // Waiting for the row count as well as the end of loading keeps the checks from running on a
    // page that has not shown this answer yet.
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading() && page->rows().size() == 5; }));
    EXPECT_EQ(count(), "45 virements");
    EXPECT_EQ(cellText(0, 0), "9");
    EXPECT_EQ(cellText(0, 1), "14/03/2025");
    EXPECT_EQ(cellText(0, 2), "001-A");
    EXPECT_EQ(cellText(0, 4), QString::fromUtf8("15\u202F000 FCFA"));
    EXPECT_EQ(cellText(3, 4), QString::fromUtf8("2\u202F500 FCFA"));
    EXPECT_EQ(badge(0), "Annule|danger");
    EXPECT_EQ(badge(1), "En attente|warning");
    EXPECT_EQ(badge(2), "En attente|warning");
    EXPECT_EQ(badge(3), "Valide|success");
    EXPECT_EQ(badge(4), "Annule|danger");
    // Each pill gets its whole text (the status column once cut "En attente").
    ASSERT_TRUE(waitUntil([&] {
        auto* pill = table()->cellWidget(1, 5)->findChild<QLabel*>("statusPill");
        return pill->isVisible() && pill->width() >= pill->sizeHint().width();
    }));
    EXPECT_EQ(find<QLabel>("virementPageLabel")->text(), "Page 1 / 3");
    EXPECT_FALSE(find<QToolButton>("virementPrevPage")->isEnabled());
    EXPECT_TRUE(find<QToolButton>("virementNextPage")->isEnabled());
    EXPECT_TRUE(find<QPushButton>("virementNewButton")->isVisible());

    // The last page: next disabled, previous enabled.
    answer("GET", "/api/v1/virements", pageOf(Json::array({virement(3, "SOUMIS")}), 2, 2, 21));
    find<QToolButton>("virementNextPage")->click();
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading() && page->rows().size() == 1; }));
    // The answer is scripted by path alone, so the query is checked apart to prove that the click
    // asked for page 2.
    EXPECT_EQ(server.lastRequest("/api/v1/virements")->rawQuery, "page=2");
    EXPECT_EQ(find<QLabel>("virementPageLabel")->text(), "Page 2 / 2");
    EXPECT_FALSE(find<QToolButton>("virementNextPage")->isEnabled());
    EXPECT_TRUE(find<QToolButton>("virementPrevPage")->isEnabled());

    // Row 0 now belongs to the second page, so it must lead to code 3 and not to code 9 of the
    // first one.
    emit table()->rowActivated(0);
    EXPECT_EQ(location(), "/virements/3");
}

// The wording is singular for 1 and for 0, and plural for 45 in the test above. The new button
// depends on virements:create, not on the right to view.
TEST_F(VirementListPageTest, CountWordingAndNewButtonFollowTheKeys) {
    signIn({"virements:view"});
    setOnline();
    answer("GET", "/api/v1/virements", pageOf(Json::array({virement(1, "VALIDE")}), 1, 1, 1));
    auto* page = show<VirementListPage>();
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading() && page->rows().size() == 1; }));
    EXPECT_EQ(count(), "1 virement");
    EXPECT_FALSE(find<QPushButton>("virementNewButton")->isVisible());
    EXPECT_FALSE(find<QToolButton>("virementNextPage")->isEnabled());

    // Nothing is awaited between the new keys and the check, so the button has to follow the
    // provider directly, without a reload.
    container.set(currentAbilitiesProvider, QStringList{"virements:create"});
    EXPECT_TRUE(find<QPushButton>("virementNewButton")->isVisible());
    find<QPushButton>("virementNewButton")->click();
    EXPECT_EQ(location(), "/virements/new");

    answer("GET", "/api/v1/virements", pageOf(Json::array(), 1, 1, 0));
    find<QToolButton>("virementRefresh")->click();
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading() && page->rows().isEmpty(); }));
    EXPECT_EQ(count(), "0 virement");
    EXPECT_EQ(find<QStackedWidget>("virementContent")->currentWidget()->objectName(), "virementEmpty");
}

// The page remembers that its rows came from the local store, and only that makes the return of
// the connection trigger a read.
TEST_F(VirementListPageTest, PageReadOfflineIsReadAgainOnceWhenTheConnectionReturns) {
    signIn({"*"});
    answer("GET", "/api/v1/virements", pageOf(Json::array({virement(4, "VALIDE")}), 1, 1, 1));
    auto* page = show<VirementListPage>();  // offline: the local store, empty
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading(); }));
    EXPECT_TRUE(page->loadedOffline());
    EXPECT_EQ(server.count("/api/v1/virements"), 0);

    setOnline();
    ASSERT_TRUE(waitUntil([&] { return page->rows().size() == 1 && !page->isLoading(); }));
    // Exactly one request: none was counted offline, and the return of the connection must not ask
    // twice.
    EXPECT_EQ(server.count("/api/v1/virements"), 1);
    EXPECT_FALSE(page->loadedOffline());

    // Loaded online: later changes of the state do not reload.
    connectivity().setSyncing();
    setOnline();
    // The count is already 1 here, so waitUntil would pass at once; a fixed pause gives an
    // unwanted reload time to show.
    QTest::qWait(50);
    EXPECT_EQ(server.count("/api/v1/virements"), 1);
}

// A repository whose reads fail, for the page's error block.
class FailingVirementRepository : public OfflineFirstVirementRepository {
public:
    using OfflineFirstVirementRepository::OfflineFirstVirementRepository;
    // The short sleep suspends the coroutine before it throws, so the failure reaches the page
    // later through the event loop, as a real read's would, and not during the call itself.
    QCoro::Task<PaginatedResponse<Virement>> getVirements(qint64 page) override {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (fail) throw AppException("lecture impossible");
        co_return co_await OfflineFirstVirementRepository::getVirements(page);
    }
    // Read after the sleep on each call, so clearing it lets the next read go through to the base
    // class.
    bool fail = true;
};

TEST_F(VirementListPageTest, FailedLoadShowsTheErrorBlockAndRetryLoadsAgain) {
    signIn({"*"});
    std::shared_ptr<FailingVirementRepository> repo;
    // The override has to be in place before show, or the page would get the usual repository. The
    // factory also fills repo, which gives the test a handle on the same object the page reads
    // from.
    container.override<OfflineFirstVirementRepository>(desktopVirementRepositoryProvider, [&](Container& c) {
        repo = std::make_shared<FailingVirementRepository>(
            std::make_unique<VirementRemoteDataSource>(c.read(desktopApiClientProvider)), c.read(databaseProvider),
            c.read(connectivityServiceProvider), c.read(platformServicesProvider));
        return repo;
    });
    auto* page = show<VirementListPage>();
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading(); }));
    EXPECT_EQ(find<QStackedWidget>("virementContent")->currentWidget()->objectName(), "virementError");
    // The block shows the exception's text with its "Exception: " prefix; the shared message puts
    // "Erreur: " in front of that same text.
    EXPECT_EQ(find<QLabel>("virementErrorText")->text(), "Exception: lecture impossible");
    EXPECT_EQ(message(), "Erreur: Exception: lecture impossible");
    // The pager goes away with the failed list, but refresh stays as a second way to load again.
    EXPECT_FALSE(find<QWidget>("virementPager")->isVisible());
    EXPECT_TRUE(find<QToolButton>("virementRefresh")->isVisible());

    // The test never goes online, so the retry reads the empty local store and ends on the empty
    // block, not on the table.
    repo->fail = false;
    find<QPushButton>("virementRetry")->click();
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading(); }));
    EXPECT_EQ(find<QStackedWidget>("virementContent")->currentWidget()->objectName(), "virementEmpty");
    EXPECT_TRUE(find<QWidget>("virementPager")->isVisible());
}

}  // namespace
}  // namespace veltra::test
