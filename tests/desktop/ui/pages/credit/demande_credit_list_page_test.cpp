/*
 * Runs the list of financing requests against a fake server and a local database, and checks the
 * cells, badges, messages and requests that result. The tests set the network state and the answer
 * or the stored rows first, because the page starts loading when it is opened. Once a load has
 * ended they read widgets by object name and compare the recorded requests. Online rows come from
 * the JSON built here, while offline, or after a failed request, they come from the store.
 */
#include "ui/pages/credit/demande_credit_list_page.h"

#include "database/daos/credit_dao.h"
#include "database/mappers/credit_mappers.h"
#include "desktop/ui/pages/credit/credit_pages_fixture.h"
#include "ui/controls/copyable_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrlQuery>

using namespace veltra;
using namespace veltra::test;

namespace {

// Progression, status and date are passed as Json so that a row can carry null as well as a value.
// The account code is built from the id: id 2 gives "00210002", the text later looked for in the
// cell and on the clipboard.
Json demande(qint64 id, Json progression, Json statut, Json date) {
    return Json{{"id", id},
                {"CodeCompte", "0021000" + std::to_string(id)},
                {"MontantDemande", 1500000},
                {"DureeMois", 12},
                {"DateDemande", date},
                {"Statut", statut},
                {"Progression", progression}};
}

struct DemandeListTest : CreditPagesFixture {
    const QString path = ApiEndpoints::demandesCredit;

    // Returns once the first load has ended, so callers look at settled widgets. EXPECT is used
    // because ASSERT can't be used in a function that returns a value; the lambda therefore tests
    // `p` itself before using it.
    DemandeCreditListPage* openList() {
        auto* p = openPage<DemandeCreditListPage>(QStringLiteral("/demandes-credit"));
        EXPECT_TRUE(p);
        EXPECT_TRUE(waitUntil([&] { return p && !p->isLoading(); }));
        return p;
    }
    DataTable* table() { return find<DataTable>(QStringLiteral("demandesTable")); }
    // Reads the newest recorded GET of the path, so at least one request must have reached the
    // server before the call.
    QUrlQuery lastQuery() { return QUrlQuery(QString::fromUtf8(server.lastRequest(path, "GET")->rawQuery)); }
    // The result reads "label|tone", such as "3j|warning", or "none" for a cell without a badge.
    QString badge(int row, int column) { return pill(table(), row, column); }
};

TEST_F(DemandeListTest, ShowsTheServerPageWithStepAndAgeBadges) {
    setOnline();
    // The ages are counted from 14 March 2025, 09:00. The first two rows lie one hour apart on
    // either side of the three-day limit.
    Json rows = Json::array({
        demande(1, nullptr, "en_attente", "2025-03-11T10:00:00"),  // 2 days 23 h: no age badge
        demande(2, 5, "en_attente", "2025-03-11T09:00:00"),        // 3 days
        demande(3, 8, "rejete", "2025-03-07"),                     // 7 days
        demande(4, 8, nullptr, "2025-03-02 08:00:00"),             // 12 days
        demande(5, 8, "approuve", "2025-04-01T00:00:00Z"),         // in the future
        demande(6, 9, "en_attente", "pas une date"),
        demande(7, 1, "en_attente", nullptr),
    });
    answer("GET", path, 200, pageJson(rows, 1, 3, 47));
    openList();

    // The count is the total of 47 sent with the page, not the seven rows on it.
    EXPECT_EQ(find<QLabel>("demandeCount")->text(), "47 demandes");
    // Comparing the whole query also proves that no status filter is sent at first.
    EXPECT_EQ(lastQuery().toString(), "page=1");
    ASSERT_TRUE(table());
    ASSERT_EQ(table()->model()->rowCount(), 7);
    EXPECT_EQ(headings(table()), QStringList({"ID", "Compte", "Montant", "Duree", "Date Demande", "Statut", "Ancienneté"}));
    EXPECT_EQ(cellText(table(), 1, 0), "2");
    EXPECT_EQ(cellText(table(), 1, 1), "00210002");
    // Thousands are separated by the narrow no-break space U+202F, so an ordinary space would not
    // match.
    EXPECT_EQ(cellText(table(), 1, 2), QString::fromUtf8("1\u202F500\u202F000 FCFA"));
    EXPECT_EQ(cellText(table(), 1, 3), "12 mois");
    EXPECT_EQ(cellText(table(), 1, 4), "11/03/2025");
    EXPECT_TRUE(alignedRight(table(), 1, 2));

    const QString orange = "warning", red = "danger", green = "success", blue = "info";
    // The label follows the step and the colour mostly the status. At step 8, "approuve" is green,
    // while "rejete" and a null status are both red.
    EXPECT_EQ(badge(0, 5), QString::fromUtf8("Émise|") + orange);
    EXPECT_EQ(badge(1, 5), "Analyste financier|" + blue);
    EXPECT_EQ(badge(2, 5), QString::fromUtf8("Terminé|") + red);
    EXPECT_EQ(badge(3, 5), QString::fromUtf8("Terminé|") + red);
    EXPECT_EQ(badge(4, 5), QString::fromUtf8("Terminé|") + green);
    // Step 9 has no label of its own, so its number is shown.
    EXPECT_EQ(badge(5, 5), QString::fromUtf8("Étape 9|") + blue);
    EXPECT_EQ(badge(6, 5), QString::fromUtf8("Enregistré|") + orange);

    // Only whole days count: 2 days 23 hours gives no badge, exactly 3 days gives orange and 7
    // days gives red.
    EXPECT_EQ(badge(0, 6), "none");
    EXPECT_EQ(badge(1, 6), "3j|" + orange);
    EXPECT_EQ(badge(2, 6), "7j|" + red);
    EXPECT_EQ(badge(3, 6), "12j|" + red);
    // A future date, an unreadable one and a missing one all leave the age cell without a badge.
    EXPECT_EQ(badge(4, 6), "none");
    EXPECT_EQ(badge(5, 6), "none");
    EXPECT_EQ(badge(6, 6), "none");

    // The account code copies itself and opens nothing; the rest of the row opens the request.
    auto* code = qobject_cast<CopyableText*>(table()->cellWidget(1, 1));
    ASSERT_TRUE(code);
    QTest::mouseClick(code, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "00210002");
    EXPECT_EQ(location(), "/demandes-credit");
    // The signal is emitted by hand in place of a real row activation. Row 1 holds id 2, hence the
    // address ending in 2.
    emit table()->rowActivated(1);
    EXPECT_EQ(location(), "/demandes-credit/2");
}

TEST_F(DemandeListTest, CountWordingAndEmptyBlock) {
    setOnline();
    answer("GET", path, 200, pageJson(Json::array(), 1, 1, 0));
    auto* p = openList();
    // Zero takes the singular, as French does.
    EXPECT_EQ(find<QLabel>("demandeCount")->text(), "0 demande");
    EXPECT_TRUE(findText("Aucune demande de financement."));
    EXPECT_FALSE(table()->isVisibleTo(p));

    answer("GET", path, 200, pageJson(Json::array({demande(1, 2, "en_attente", nullptr)}), 1, 1, 1));
    click("refreshButton");
    // The table was hidden by the empty answer, so its return shows that the second answer has
    // been drawn.
    ASSERT_TRUE(waitUntil([&] { return !p->isLoading() && table()->isVisibleTo(p); }));
    EXPECT_EQ(find<QLabel>("demandeCount")->text(), "1 demande");
}

TEST_F(DemandeListTest, PagingAndFiltersAskTheRightPage) {
    setOnline();
    // The answer repeats the page number asked for, so the label and buttons follow the requests
    // really sent.
    server.on("GET", path).handle([](const RecordedRequest& r) {
        const QUrlQuery q(QString::fromUtf8(r.rawQuery));
        const qint64 page = q.queryItemValue("page").toLongLong();
        return FakeReply::json(200, pageJson(Json::array({demande(page, 3, "en_attente", nullptr)}), page, 3, 41));
    });
    auto* p = openList();
    auto* previous = find<QAbstractButton>("pagePrevious");
    auto* next = find<QAbstractButton>("pageNext");
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(find<QLabel>("pagePageLabel")->text(), "Page 1 / 3");
    EXPECT_TRUE(find<QPushButton>("filterToutes")->isChecked());

    // Goes from page 1 to 2 to 3, each click starting from a page that has finished loading.
    for (int i = 0; i < 2; ++i) {
        next->click();
        ASSERT_TRUE(waitUntil([&] { return !p->isLoading(); }));
    }
    EXPECT_EQ(find<QLabel>("pagePageLabel")->text(), "Page 3 / 3");
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(previous->isEnabled());

    click("filterApprouvees");
    ASSERT_TRUE(waitUntil([&] { return !p->isLoading(); }));
    // Choosing a filter on page 3 goes back to page 1, since the filtered list may have fewer
    // pages.
    EXPECT_EQ(lastQuery().queryItemValue("page"), "1");
    EXPECT_EQ(lastQuery().queryItemValue("statut"), "approuve");
    EXPECT_TRUE(find<QPushButton>("filterApprouvees")->isChecked());
    EXPECT_FALSE(find<QPushButton>("filterToutes")->isChecked());

    // Tapping the selected chip again reloads page 1 with the same filter.
    const int before = server.count(path, "GET");
    click("filterApprouvees");
    ASSERT_TRUE(waitUntil([&] { return !p->isLoading(); }));
    EXPECT_EQ(server.count(path, "GET"), before + 1);
    EXPECT_TRUE(find<QPushButton>("filterApprouvees")->isChecked());

    click("filterToutes");
    ASSERT_TRUE(waitUntil([&] { return !p->isLoading(); }));
    // "Toutes" leaves the parameter out instead of sending it empty.
    EXPECT_FALSE(lastQuery().hasQueryItem("statut"));
}

TEST_F(DemandeListTest, TheLatestFilterWinsOverASlowerEarlierAnswer) {
    setOnline();
    server.on("GET", path).handle([](const RecordedRequest& r) {
        const QUrlQuery q(QString::fromUtf8(r.rawQuery));
        const QString statut = q.queryItemValue("statut");
        FakeReply reply = FakeReply::json(
            200, pageJson(Json::array({demande(statut == "rejete" ? 30 : 10, 2, statut.toStdString(), nullptr)}), 1, 1, 1));
        // Only this filter is slow, so its answer arrives after the one for "rejete", which was
        // asked later. The ids 10 and 30 tell which answer is on screen.
        if (statut == "en_attente") reply.delay = std::chrono::milliseconds(400);
        return reply;
    });
    auto* p = openList();
    click("filterEnAttente");
    click("filterRejetees");
    // The three requests are the opening load and one for each chip.
    ASSERT_TRUE(waitUntil([&] { return server.count(path, "GET") == 3 && !p->isLoading(); }));
    // The wait must outlast the 400 ms delay, or the check would pass before the late answer had a
    // chance to replace the rows.
    QTest::qWait(600);  // the slow answer for "en_attente" has come back meanwhile
    ASSERT_TRUE(table());
    EXPECT_EQ(cellText(table(), 0, 0), "30");
    EXPECT_TRUE(find<QPushButton>("filterRejetees")->isChecked());
}

TEST_F(DemandeListTest, OfflineRowsComeFromTheStoreWithTheirStep) {
    Json stored = demande(9, 6, "en_attente", "2025-03-10T08:00:00");
    // The fixture is left offline, and the row is stored before the page opens because the first
    // load reads it.
    database->creditDao().upsertDemandes({db::demandeCreditToRow(DemandeCredit::fromJson(stored))});
    openList();
    ASSERT_TRUE(table());
    EXPECT_EQ(server.count(path, "GET"), 0);
    EXPECT_EQ(badge(0, 5), "Conseiller en conformité|info");
    // From 10 March 08:00 to 14 March 09:00 is 4 days and 1 hour, between the orange and red
    // limits.
    EXPECT_EQ(badge(0, 6), "4j|warning");
    EXPECT_EQ(find<QLabel>("pagePageLabel")->text(), "Page 1 / 1");
}

TEST_F(DemandeListTest, AfterAServerErrorTheStoredRowsKeepTheStepAndStatusTheServerGave) {
    setOnline();
    answer("GET", path, 200,
           pageJson(Json::array({demande(3, 8, "approuve", "2025-03-12"), demande(2, 8, "rejete", "2025-03-11"),
                                 demande(1, 4, "en_attente", "2025-03-10")}),
                    1, 1, 3));
    auto* p = openList();
    answer("GET", path, 500, Json{{"message", "Erreur interne"}});
    click("refreshButton");
    // Waiting for the second request keeps the end of the first load from being taken for the end
    // of the refresh.
    ASSERT_TRUE(waitUntil([&] { return server.count(path, "GET") == 2 && !p->isLoading(); }));
    ASSERT_TRUE(table());
    ASSERT_EQ(table()->model()->rowCount(), 3);
    EXPECT_EQ(badge(0, 5), QString::fromUtf8("Terminé|success"));
    EXPECT_EQ(badge(1, 5), QString::fromUtf8("Terminé|danger"));
    EXPECT_EQ(badge(2, 5), "Direction|info");
}

TEST_F(DemandeListTest, ALocalFailureShowsTheErrorBlockAndRetries) {
    // Dropping the table before opening makes the offline load fail on its query.
    database->connection().execute("DROP TABLE demandes_credit");
    auto* p = openList();
    EXPECT_TRUE(message().startsWith("Erreur: "));
    EXPECT_EQ(messageColor(), "#f44336");
    auto* block = find<QWidget>("errorBlock");
    ASSERT_TRUE(block);
    EXPECT_FALSE(find<QWidget>("pageBar")->isVisibleTo(p));
    EXPECT_EQ(find<QPushButton>("errorBlockRetry")->text(), "Reessayer");
    EXPECT_TRUE(find<QPushButton>("filterEnAttente")->isEnabled());

    // "Reessayer" loads again: the server is asked, the broken store still fails.
    setOnline();
    // Without this, the first failure's message would satisfy the last check.
    clearMessage();
    answer("GET", path, 200, pageJson(Json::array({demande(1, 2, "en_attente", nullptr)}), 1, 1, 1));
    click("errorBlockRetry");
    ASSERT_TRUE(waitUntil([&] { return !p->isLoading() && server.count(path, "GET") == 1; }));
    EXPECT_TRUE(find<QWidget>("errorBlock"));
    EXPECT_TRUE(message().startsWith("Erreur: "));
}

}  // namespace
