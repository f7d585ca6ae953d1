/*
 * Drives the customer list through its table, pager, search field and buttons, with rows coming
 * from the server or from the local copy. A test sets the connection, replies, permissions and
 * stored customers first, then calls open(), which shows the page and waits for its first load.
 * Paging, searching and retrying start further loads, so their results are awaited before they are
 * checked. The last test follows one customer from a queued creation, through the push, to the row
 * that the server returns.
 */
#include "client_pages_fixture.h"

#include "data_sources/remote/client_remote_data_source.h"
#include "repositories/offline_first_client_repository.h"
#include "ui/controls/data_table.h"
#include "ui/pages/clients/client_list_page.h"
#include "support/task_runner.h"
#include "utils/app_exception.h"

using namespace veltra;
using namespace veltra::test;

namespace {

// Omitted values become JSON null, which the table must show as an empty cell.
Json clientJson(qint64 code, const char* nom, Json prenoms = nullptr, Json ville = nullptr) {
    return {{"CodeClient", code}, {"Nom", nom}, {"Prenoms", prenoms}, {"Contact1", nullptr}, {"CodeVille", ville}};
}

// Wraps rows in the paging envelope. The total stays at 45 whatever the rows are, so the pager
// text in these tests follows last_page: page(rows, 1, 1) gives "Page 1 / 1".
Json page(Json rows, int current, int last) {
    return {{"data", rows}, {"current_page", current}, {"last_page", last}, {"per_page", 20}, {"total", 45}};
}

// The customer repository whose list read can be made to fail.
class FailingClientRepository : public OfflineFirstClientRepository {
public:
    using OfflineFirstClientRepository::OfflineFirstClientRepository;
    // As this is a coroutine, the exception is stored in the task and reaches the caller when the
    // task is awaited, like a failure of the real read.
    QCoro::Task<PaginatedResponse<Client>> getClients(qint64 p, std::optional<QString> search) override {
        if (failures > 0) {
            --failures;
            throw AppException(QStringLiteral("Base locale illisible"));
        }
        co_return co_await OfflineFirstClientRepository::getClients(p, search);
    }
    // Number of reads still to fail; each failing read uses one up. With 1, the first load fails
    // and the retry reaches the real repository.
    int failures = 0;
};

struct ClientListTest : ClientPagesFixture {
    ClientListPage* open() {
        auto* p = show<ClientListPage>();
        EXPECT_TRUE(waitUntil([&] { return !p->isLoading(); }));
        return p;
    }
    DataTable* table() { return find<DataTable>(QStringLiteral("clientTable")); }
    int rowCount() { return table()->model()->rowCount(); }
};

}  // namespace

TEST_F(ClientListTest, ShowsTheServersPageWithPagerAndOpensRows) {
    setOnline();
    server.on("GET", "/api/v1/clients").handle([](const RecordedRequest& r) {
        // The code in the first row reveals which page was served: 10 for page 1 and 20 for page
        // 2.
        const int p = r.rawQuery.contains("page=2") ? 2 : 1;
        return FakeReply::json(
            200, page(Json::array({clientJson(p * 10, "KOUASSI", "Jean", "ABJ"), clientJson(-1700000000, "ADJOUA")}), p, 3));
    });
    auto* p = open();
    ASSERT_EQ(server.count("/api/v1/clients"), 1);
    // Without a search text the parameter is left out altogether.
    EXPECT_EQ(server.requests().back().rawQuery, QByteArray("page=1"));
    ASSERT_TRUE(table()->isVisible());
    ASSERT_EQ(rowCount(), 2);
    EXPECT_EQ(cell(table(), 0, 0), "10");
    EXPECT_EQ(cell(table(), 0, 2), "Jean");
    EXPECT_EQ(cell(table(), 0, 4), "ABJ");
    EXPECT_EQ(cell(table(), 1, 2), "");
    EXPECT_EQ(find<QLabel>("pagePageLabel")->text(), "Page 1 / 3");
    EXPECT_FALSE(find<QToolButton>("pagePrevious")->isEnabled());
    EXPECT_TRUE(find<QToolButton>("pageNext")->isEnabled());

    find<QToolButton>("pageNext")->click();
    // The page number is part of the condition because isLoading() is also false while page 1 is
    // simply being shown.
    ASSERT_TRUE(waitUntil([&] { return !p->isLoading() && p->currentPage() == 2; }));
    EXPECT_EQ(server.requests().back().rawQuery, QByteArray("page=2"));
    EXPECT_EQ(find<QLabel>("pagePageLabel")->text(), "Page 2 / 3");
    EXPECT_TRUE(find<QToolButton>("pagePrevious")->isEnabled());

    // A provisional (negative) code is a queued creation: it opens nothing.
    emit table()->rowActivated(1);
    EXPECT_EQ(location(), "");
    // Button names end with the customer code, so this one exists only once page 2 has been drawn.
    find<QToolButton>("viewButton_20")->click();
    EXPECT_EQ(location(), "/clients/20");
    find<QToolButton>("editButton_20")->click();
    EXPECT_EQ(location(), "/clients/20/edit");
}

TEST_F(ClientListTest, ButtonsFollowThePermissionKeys) {
    struct Case {
        QStringList keys;
        bool create, update;
    } cases[] = {
        {{"*"}, true, true},
        {{"clients:view"}, false, false},
        {{"clients:create"}, true, false},
        {{"clients:update"}, false, true},
    };
    setOnline();
    server.on("GET", "/api/v1/clients").reply(200, page(Json::array({clientJson(5, "KONE")}), 1, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.join(',').toStdString());
        // The permissions are set before the page is opened, so this loop covers the first drawing
        // only; the change on an open page is tested after it.
        setAbilities(c.keys);
        open();
        EXPECT_EQ(find<QPushButton>("newClientButton")->isVisibleTo(window.get()), c.create);
        EXPECT_NE(find<QToolButton>("viewButton_5"), nullptr);
        // An edit button that is not allowed is absent from its row, while the button for a new
        // customer exists but is hidden. The two therefore need different checks.
        EXPECT_EQ(find<QToolButton>("editButton_5") != nullptr, c.update);
        // With a single page both chevrons are off.
        EXPECT_EQ(find<QLabel>("pagePageLabel")->text(), "Page 1 / 1");
        EXPECT_FALSE(find<QToolButton>("pagePrevious")->isEnabled());
        EXPECT_FALSE(find<QToolButton>("pageNext")->isEnabled());
    }
    // The page redraws when the keys change.
    setAbilities({"clients:view"});
    open();
    ASSERT_FALSE(find<QPushButton>("newClientButton")->isVisibleTo(window.get()));
    // The page is not opened again here: the buttons must follow the new keys at once, without any
    // wait.
    setAbilities({"*"});
    EXPECT_TRUE(find<QPushButton>("newClientButton")->isVisibleTo(window.get()));
    EXPECT_NE(find<QToolButton>("editButton_5"), nullptr);
}

TEST_F(ClientListTest, SearchWaitsForTypingToStopAndKeepsBlanks) {
    setOnline();
    server.on("GET", "/api/v1/clients").reply(200, page(Json::array(), 1, 1));
    auto* p = open();
    server.clearRequests();
    auto* search = find<QLineEdit>("clientSearch");
    QTest::keyClicks(search, "ko");
    // This pause is shorter than the search delay, so the next key must restart it. A request for
    // "ko" alone would show up in the count.
    QTest::qWait(200);
    QTest::keyClicks(search, "u");
    ASSERT_TRUE(waitUntil([&] { return server.count("/api/v1/clients") == 1; }));
    QTest::qWait(600);  // no second request follows
    ASSERT_EQ(server.count("/api/v1/clients"), 1);
    EXPECT_EQ(server.requests().back().rawQuery, QByteArray("page=1&search=kou"));
    ASSERT_TRUE(waitUntil([&] { return !p->isLoading(); }));
    EXPECT_TRUE(visible<QLabel>("emptyText"));
    EXPECT_EQ(find<QLabel>("emptyText")->text(), "Aucun client trouve.");

    search->setText(" kou ");
    // The requests are not cleared between these searches, so the expected count grows by one each
    // time.
    ASSERT_TRUE(waitUntil([&] { return server.count("/api/v1/clients") == 2; }));
    EXPECT_EQ(server.requests().back().rawQuery, QByteArray("page=1&search=%20kou%20"));
    // An emptied search loads the full list again, with no search parameter in the query.
    search->clear();
    ASSERT_TRUE(waitUntil([&] { return server.count("/api/v1/clients") == 3; }));
    EXPECT_EQ(server.requests().back().rawQuery, QByteArray("page=1"));
}

TEST_F(ClientListTest, AnOlderAnswerArrivingLastDoesNotReplaceTheNewerOne) {
    using namespace std::chrono_literals;
    setOnline();
    server.on("GET", "/api/v1/clients").handle([](const RecordedRequest& r) {
        // A query for "ab" also contains "search=a", which is why "ab" has to be excluded
        // explicitly. Only the answer for "a" holds customer 1 and is delayed; the first load and
        // "ab" get customer 2 without delay.
        FakeReply reply = FakeReply::json(
            200,
            page(Json::array({clientJson(r.rawQuery.contains("search=a") && !r.rawQuery.contains("search=ab") ? 1 : 2, "X")}), 1,
                 1));
        if (r.rawQuery.contains("search=a") && !r.rawQuery.contains("search=ab")) reply.delay = 900ms;
        return reply;
    });
    auto* p = open();
    auto* search = find<QLineEdit>("clientSearch");
    QTest::keyClicks(search, "a");
    // The request for "a" must have left before "b" is typed. Otherwise the search delay would
    // merge both keys into one request and there would be no older answer. Reading lastRequest()
    // directly is possible because open() has already caused a request.
    ASSERT_TRUE(waitUntil([&] { return server.lastRequest("/api/v1/clients")->rawQuery.contains("search=a"); }));
    QTest::keyClicks(search, "b");
    ASSERT_TRUE(waitUntil([&] { return server.lastRequest("/api/v1/clients")->rawQuery.contains("search=ab"); }));
    ASSERT_TRUE(waitUntil([&] { return !p->isLoading(); }));
    QTest::qWait(1000);  // the slow answer for "a" has come by now
    ASSERT_EQ(p->rows().size(), 1);
    // Customer 1 here would mean that the late answer for "a" had replaced the one for "ab".
    EXPECT_EQ(p->rows()[0].CodeClient, 2);
}

TEST_F(ClientListTest, OfflineRowsComeFromTheLocalCopyWithExactPaging) {
    // 25 customers at 20 a page make two pages: codes 25 to 6 on the first and 5 to 1 on the
    // second.
    for (int i = 1; i <= 25; ++i) {
        Client c;
        c.CodeClient = i;
        c.Nom = QStringLiteral("CLIENT %1").arg(i);
        storeClient(c);
    }
    auto* p = open();
    // setOnline() was not called, so the list must not contact the server at all.
    EXPECT_EQ(server.count("/api/v1/clients"), 0);
    EXPECT_EQ(rowCount(), 20);
    EXPECT_EQ(cell(table(), 0, 0), "25");  // highest code first
    EXPECT_EQ(find<QLabel>("pagePageLabel")->text(), "Page 1 / 2");
    find<QToolButton>("pageNext")->click();
    ASSERT_TRUE(waitUntil([&] { return !p->isLoading() && p->currentPage() == 2; }));
    EXPECT_EQ(rowCount(), 5);
}

TEST_F(ClientListTest, AFailedLoadShowsTheErrorViewAndRetries) {
    // Built on the same database as the other helpers, so the customer stored below is the one
    // that the retry finds.
    auto repository = std::make_shared<FailingClientRepository>(std::make_unique<ClientRemoteDataSource>(*api),
                                                                container.read(databaseProvider),
                                                                container.read(connectivityServiceProvider), *platform);
    repository->failures = 1;
    // The override has to be in place before open(), whose first load must already go through the
    // failing repository.
    container.override<OfflineFirstClientRepository>(desktopClientRepositoryProvider, repository);
    Client c;
    c.CodeClient = 3;
    c.Nom = QStringLiteral("TRAORE");
    storeClient(c);
    open();
    ASSERT_TRUE(visible<QWidget>("loadError"));
    EXPECT_EQ(find<QLabel>("loadErrorTitle")->text(), "Erreur lors du chargement des clients");
    EXPECT_EQ(find<QLabel>("loadErrorText")->text(), "Exception: Base locale illisible");
    EXPECT_EQ(message(), "Erreur: Exception: Base locale illisible");
    EXPECT_FALSE(visible<QWidget>("pager"));
    EXPECT_FALSE(visible<QWidget>("clientTable"));
    find<QPushButton>("retryButton")->click();
    // The table was hidden by the error view, so its return marks the end of the retry.
    ASSERT_TRUE(waitUntil([&] { return visible<QWidget>("clientTable") != nullptr; }));
    EXPECT_EQ(cell(table(), 0, 1), "TRAORE");
    EXPECT_TRUE(visible<QWidget>("pager"));
}

TEST_F(ClientListTest, AQueuedCreationIsListedAsQueuedUntilThePushCreatesIt) {
    // Twenty stored customers fill one page exactly, so the single queued creation is enough to
    // cause a second page.
    for (int i = 1; i <= 20; ++i) {
        Client c;
        c.CodeClient = i;
        c.Nom = QStringLiteral("CLIENT %1").arg(i);
        storeClient(c);
    }
    auto& repository = container.read(desktopClientRepositoryProvider);
    const Client placeholder = runTask(repository.createClient(Json{{"Nom", "YAO"}, {"Prenoms", "Ama"}, {"Contact1", "0707"}}));
    // The negative code marks the customer as provisional until the server gives it a real one.
    ASSERT_LT(placeholder.CodeClient, 0);

    auto* p = open();
    ASSERT_EQ(rowCount(), 20);
    // The queued row comes first although its code is the lowest, and it shows this text instead
    // of the negative number.
    EXPECT_EQ(cell(table(), 0, 0), "En attente de synchronisation");
    EXPECT_EQ(cell(table(), 0, 1), "YAO");
    EXPECT_EQ(cell(table(), 0, 2), "Ama");
    EXPECT_EQ(cell(table(), 1, 0), "20");
    // Counted with the stored rows: the lowest stored one moves to page 2.
    EXPECT_EQ(find<QLabel>("pagePageLabel")->text(), "Page 1 / 2");
    EXPECT_EQ(table()->cellWidget(0, 5), nullptr);  // neither viewed nor edited
    // The row still responds, but with an explanation in place of a detail page.
    emit table()->rowActivated(0);
    EXPECT_EQ(location(), "");
    EXPECT_EQ(message(), "Hors ligne : le client sera créé au retour de la connexion.");
    find<QToolButton>("pageNext")->click();
    ASSERT_TRUE(waitUntil([&] { return !p->isLoading() && p->currentPage() == 2; }));
    // 21 rows in total: the first page holds the queued one and codes 20 to 2, which leaves code 1
    // alone here.
    ASSERT_EQ(rowCount(), 1);
    EXPECT_EQ(cell(table(), 0, 0), "1");

    // The search keeps it by name, and counts it.
    struct Case {
        const char* search;
        // "CLIENT 1" matches codes 1 and 10 to 19, so 11 rows. "ama" finds only the queued
        // customer, by first name and without regard to case. "zz" finds nothing and still gives
        // one page.
        int rows;
    } cases[] = {{"CLIENT 1", 11}, {"ama", 1}, {"zz", 0}};  // each a change of row count
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        find<QLineEdit>("clientSearch")->setText(QString::fromUtf8(c.search));
        // Until the search delay has passed, isLoading() is false and the old rows are still
        // there. The row count is what tells the new result apart, going from 1 to 11, then 1,
        // then 0.
        ASSERT_TRUE(waitUntil([&] { return !p->isLoading() && int(p->rows().size()) == c.rows; }));
        EXPECT_EQ(find<QLabel>("pagePageLabel")->text(), "Page 1 / 1");
    }

    setOnline();
    server.on("POST", "/api/v1/sync/push")
        .reply(200, Json{{"results", {{{"status", "synced"}}}},
                         {"summary", {{"total", 1}, {"synced", 1}, {"failed", 0}, {"conflicts", 0}}},
                         {"server_time", "T1"}});
    // The push is run to its end here, so the request can be checked without waiting.
    runTask(container.read(syncServiceProvider).pushPendingOperations());
    ASSERT_EQ(server.count("/api/v1/sync/push"), 1);
    EXPECT_EQ(server.requests().back().json()["operations"][0]["record_data"]["Nom"], "YAO");
    answer("GET", "/api/v1/clients", page(Json::array({clientJson(501, "YAO", "Ama")}), 1, 1));
    open();
    // The server's list holds only customer 501, so a second row would be the queued creation
    // still being shown after its push.
    ASSERT_EQ(rowCount(), 1);
    EXPECT_EQ(cell(table(), 0, 0), "501");

    // From the local copy again, the server's customer stands where the queued row was.
    answer("GET", "/api/v1/clients", Json::object(), 500);
    p = open();
    ASSERT_EQ(rowCount(), 20);
    EXPECT_EQ(cell(table(), 0, 0), "501");
    // Code 20 directly below 501 shows that the queued row is gone: still listed, it would take
    // one of the first two places.
    EXPECT_EQ(cell(table(), 1, 0), "20");
    // The 20 original customers and 501 make 21 rows, hence two pages.
    EXPECT_EQ(p->lastPage(), 2);
}
