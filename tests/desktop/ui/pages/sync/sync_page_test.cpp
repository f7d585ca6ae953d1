/*
 * Runs the sync page against a fake server with a real local queue, and checks what the user
 * reads: state line, pending count, last sync time and result. Tests fill the queue with enqueue,
 * choose whether the app is online, register the push and pull answers, and then press a button.
 * The run helper waits for a pass to finish, while tests that look at the page in mid-pass click
 * directly and delay the answer. Page texts are compared with the queue, the stored rows and the
 * requests received, so a right sentence over wrong data would still fail.
 */
#include "ui/pages/sync/sync_page.h"

#include "network/api_endpoints.h"
#include "desktop/ui/pages/page_fixture.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace veltra;
using namespace veltra::test;
using namespace std::chrono_literals;

namespace {

// A push answer with one result per status, and the server's error text for refused ones.
Json pushAnswer(const std::vector<std::pair<std::string, std::string>>& results, const char* serverTime) {
    Json list = Json::array();
    // Results carry no local id. An empty error text becomes JSON null, the form of an entry
    // without a reason.
    for (const auto& [status, error] : results)
        list.push_back({{"local_id", nullptr},
                        {"status", status},
                        {"server_id", nullptr},
                        {"error", error.empty() ? Json(nullptr) : Json(error)}});
    // The synced and failed totals are left at zero whatever the results say. Tests that expect "1
    // opération refusée" therefore show that the page's wording comes from the single results and
    // not from this summary.
    return {{"results", list},
            {"summary", {{"total", list.size()}, {"synced", 0}, {"failed", 0}, {"conflicts", 0}}},
            {"server_time", serverTime}};
}

struct SyncPageFixture : PageFixture {
    // Null while another page is open, because the cast fails; idle checks for that before using
    // it.
    SyncPage* syncPage() { return qobject_cast<SyncPage*>(page()); }
    // False when the sync page is not the current one, so waiting on it also waits for the page to
    // exist.
    bool idle() { return syncPage() && !syncPage()->isSyncing(); }
    QString result() { return text("syncResult"); }
    // The pending count as the page shows it, once it has loaded.
    QString shownCount() {
        // The count is loaded after the page opens, so reading it at once could find nothing. A
        // timeout is not asserted here and shows up as a wrong text in the caller.
        waitUntil([&] { return shown("syncPendingCount"); });
        return text("syncPendingCount");
    }
    // Waits for the pass to end and for a result to exist; being idle alone would also be true
    // before a first pass.
    void run(const char* button) {
        click(button);
        ASSERT_TRUE(waitUntil([&] { return idle() && syncPage()->lastResult().has_value(); }));
    }
};

}  // namespace

TEST_F(SyncPageFixture, NeverSynchronisedAndOfflinePassesSendNothing) {
    // Connectivity is not set in this test, so the app stays offline throughout.
    enqueue(2);
    open(QStringLiteral("/sync"));
    ASSERT_TRUE(syncPage());
    EXPECT_EQ(text("syncTitle"), "Synchronisation");
    EXPECT_EQ(text("syncStateLine"), "Hors ligne - mode local");
    EXPECT_EQ(text("syncLastTime"), "Jamais");
    EXPECT_EQ(shownCount(), "2");
    for (const char* b : {"syncFullButton", "syncPushButton", "syncPullButton"}) EXPECT_TRUE(shown(b)) << b;
    EXPECT_FALSE(shown("syncResultBox"));

    const std::pair<const char*, QString> passes[] = {
        {"syncPushButton", QStringLiteral("Hors ligne : aucune opération n’a été envoyée.")},
        {"syncPullButton", QStringLiteral("Hors ligne : aucune donnée n’a été reçue.")},
        {"syncFullButton", QStringLiteral("Hors ligne : rien n’a été envoyé ni reçu.")},
    };
    for (const auto& [button, line] : passes) {
        run(button);
        EXPECT_EQ(result(), line) << button;
        // Being offline is a warning and not an error: nothing failed, nothing was sent.
        EXPECT_EQ(syncPage()->lastResultKind(), SyncPage::ResultKind::warning);
        EXPECT_TRUE(shown("syncResultBox"));
    }
    // Not one request of any kind has gone out, and the two entries are still waiting, so the time
    // must stay at "Jamais".
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(shownCount(), "2");
    EXPECT_EQ(text("syncLastTime"), "Jamais");
}

TEST_F(SyncPageFixture, PushSettlesTheQueueAndRefreshesCountAndTime) {
    enqueue(2);
    connectivity->setOnline();
    // The delay holds the pass open long enough for the progress checks that follow the click.
    server.on("POST", ApiEndpoints::syncPush)
        .reply(200, pushAnswer({{"synced", ""}, {"synced", ""}}, "2025-03-14 10:00:00"))
        .delay(150ms);
    open(QStringLiteral("/sync"));
    EXPECT_EQ(text("syncStateLine"), "Connecte au serveur");
    EXPECT_EQ(shownCount(), "2");

    // Clicks directly because run would wait until the pass is over, and the progress line would
    // be gone.
    click("syncPushButton");
    // While the pass runs: the progress line instead of the buttons, and the state card says so.
    EXPECT_TRUE(shown("syncProgress"));
    EXPECT_FALSE(shown("syncPushButton"));
    EXPECT_EQ(text("syncStateLine"), "Synchronisation en cours...");
    ASSERT_TRUE(waitUntil([&] { return idle(); }));

    EXPECT_EQ(result(), QStringLiteral("Push terminé avec succès."));
    EXPECT_EQ(syncPage()->lastResultKind(), SyncPage::ResultKind::success);
    EXPECT_EQ(text("syncStateLine"), "Connecte au serveur");
    EXPECT_EQ(shownCount(), "0");
    EXPECT_EQ(text("syncLastTime"), "2025-03-14 10:00:00");
    // Both queued entries travel in one request. The assertion also protects the dereference of
    // lastRequest.
    ASSERT_EQ(server.count(ApiEndpoints::syncPush), 1);
    EXPECT_EQ(server.lastRequest(ApiEndpoints::syncPush)->json()["operations"].size(), 2u);

    // A pull afterwards moves the time to the pull's server time; the count is not asked again.
    server.on("GET", ApiEndpoints::syncPull).reply(200, Json{{"data", Json::object()}, {"server_time", "2025-03-14 10:05:00"}});
    // The result of the push is still on the page at this point; the text compared next is what
    // tells the two passes apart.
    run("syncPullButton");
    EXPECT_EQ(result(), QStringLiteral("Pull terminé avec succès."));
    EXPECT_EQ(text("syncLastTime"), "2025-03-14 10:05:00");

    // The dashboard shows the new count: no chip any more.
    router().go(QStringLiteral("/"));
    ASSERT_TRUE(waitUntil([&] { return pageName() == "DashboardPage"; }));
    // The dashboard needs a moment to load its count, otherwise the missing chip would prove
    // nothing.
    QTest::qWait(20);
    EXPECT_FALSE(shown("dashboardPendingChip"));
}

TEST_F(SyncPageFixture, RefusedOrUnansweredEntriesAreAWarningWithTheServersTexts) {
    enqueue(3);
    connectivity->setOnline();
    // Three entries are queued but two results come back: one synced, one refused, and the third
    // left without an answer.
    Json answer = pushAnswer({{"synced", ""}, {"failed", "Client en double"}}, "T1");
    // The handler holds answer by reference, so assigning a new value further down changes the
    // next reply without registering again.
    server.on("POST", ApiEndpoints::syncPush).handle([&](const auto&) { return FakeReply::json(200, answer); });
    open(QStringLiteral("/sync"));
    run("syncPushButton");
    EXPECT_EQ(syncPage()->lastResultKind(), SyncPage::ResultKind::warning);
    EXPECT_EQ(result(), QStringLiteral("Push terminé : 1 opération refusée par le serveur. 1 opération sans réponse du "
                                       "serveur, toujours en attente.\nClient en double"));
    // The refused entry is no longer pending; the unanswered one still is.
    EXPECT_EQ(shownCount(), "1");

    // A full pass whose push is refused in part says so too.
    enqueue(1);
    // One entry left from the first push plus the new one makes two, and both are refused. The
    // second has no text, so a single reason is listed under a count of two.
    answer = pushAnswer({{"failed", "Compte inconnu"}, {"failed", ""}}, "T2");
    server.on("GET", ApiEndpoints::syncPull).reply(200, Json{{"data", Json::object()}, {"server_time", "T3"}});
    run("syncFullButton");
    EXPECT_EQ(syncPage()->lastResultKind(), SyncPage::ResultKind::warning);
    EXPECT_EQ(result(), QStringLiteral("Synchronisation terminée : 2 opérations refusées par le serveur.\nCompte inconnu"));
    EXPECT_EQ(shownCount(), "0");
    // The time comes from the pull, which ran last, and not from "T2" in the push answer.
    EXPECT_EQ(text("syncLastTime"), "T3");
}

TEST_F(SyncPageFixture, ServerErrorsGiveTheRedLineAndMessage) {
    enqueue(2);
    connectivity->setOnline();
    server.on("POST", ApiEndpoints::syncPush).reply(500, Json{{"message", "Base indisponible"}});
    open(QStringLiteral("/sync"));
    run("syncPushButton");
    EXPECT_EQ(result(), QStringLiteral("Erreur push: Base indisponible"));
    EXPECT_EQ(syncPage()->lastResultKind(), SyncPage::ResultKind::error);
    EXPECT_EQ(message(), QStringLiteral("Erreur: Base indisponible"));
    // A push that fails as a whole settles nothing: both entries stay pending and no sync time is
    // recorded.
    EXPECT_EQ(shownCount(), "2");
    EXPECT_EQ(text("syncLastTime"), "Jamais");
    EXPECT_TRUE(shown("syncPushButton"));

    server.on("GET", ApiEndpoints::syncPull).reply(503, Json{{"message", "Maintenance"}});
    run("syncPullButton");
    EXPECT_TRUE(result().startsWith(QStringLiteral("Erreur pull: "))) << result().toStdString();

    // Full: the push fails first, nothing is pulled.
    const int pulls = server.count(ApiEndpoints::syncPull);
    // The push handler still answers 500, so this pass stops before its second half.
    run("syncFullButton");
    EXPECT_TRUE(result().startsWith(QStringLiteral("Erreur sync: "))) << result().toStdString();
    EXPECT_EQ(server.count(ApiEndpoints::syncPull), pulls);
}

TEST_F(SyncPageFixture, FullSynchronisationPushesThenPulls) {
    enqueue(1);
    connectivity->setOnline();
    // Two different times, P1 and P2, reveal which answer the page displays at the end.
    server.on("POST", ApiEndpoints::syncPush).reply(200, pushAnswer({{"synced", ""}}, "P1"));
    server.on("GET", ApiEndpoints::syncPull)
        .reply(200, Json{{"data", {{"t_client", Json::array({{{"CodeClient", 7}, {"Nom", "Traore"}}})}}}, {"server_time", "P2"}});
    open(QStringLiteral("/sync"));
    run("syncFullButton");
    EXPECT_EQ(result(), QStringLiteral("Synchronisation complete terminee."));
    EXPECT_EQ(syncPage()->lastResultKind(), SyncPage::ResultKind::success);
    EXPECT_EQ(shownCount(), "0");
    EXPECT_EQ(text("syncLastTime"), "P2");
    // Asserted before indexing, and also shows that a full pass takes exactly one push and one
    // pull.
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[0].path, ApiEndpoints::syncPush);
    EXPECT_EQ(server.requests()[1].path, ApiEndpoints::syncPull);
}

TEST_F(SyncPageFixture, AnswerAfterLeavingThePageChangesNothingThereButRefreshesTheCount) {
    enqueue(2);
    connectivity->setOnline();
    // The answer is held back for 200 ms so that the page is left while the request is still out.
    server.on("POST", ApiEndpoints::syncPush).reply(200, pushAnswer({{"synced", ""}, {"synced", ""}}, "T9")).delay(200ms);
    open(QStringLiteral("/sync"));
    EXPECT_EQ(shownCount(), "2");
    click("syncPushButton");
    router().go(QStringLiteral("/"));
    ASSERT_TRUE(waitUntil([&] { return pageName() == "DashboardPage"; }));
    // The push carries on without its page: its entries are settled in the database from the
    // dashboard.
    ASSERT_TRUE(waitUntil([&] { return database->syncDao().countPending() == 0; }));
    // The queue may be empty a little before the service reports its end. Waiting for both means
    // the sync page is reopened with no pass running.
    ASSERT_TRUE(waitUntil([&] { return !container.read(syncServiceProvider).isSyncing(); }));
    router().go(QStringLiteral("/sync"));
    ASSERT_TRUE(waitUntil([&] { return pageName() == "SyncPage"; }));
    EXPECT_EQ(shownCount(), "0");
    // The finished pass belonged to the earlier visit, so its result does not appear on return.
    EXPECT_FALSE(shown("syncResultBox"));
}

TEST_F(SyncPageFixture, PullShowsTheRowsWrittenAsItGoes) {
    connectivity->setOnline();
    Json clients = Json::array();
    // The codes run from 1 to 3000 without repeats, so the number of stored clients must equal the
    // number of rows sent.
    for (int i = 1; i <= 3000; ++i) clients.push_back({{"CodeClient", i}, {"Nom", "N"}});
    server.on("GET", ApiEndpoints::syncPull).reply(200, Json{{"data", {{"t_client", clients}}}, {"server_time", "T"}});
    open(QStringLiteral("/sync"));
    const QLocale french(QLocale::French);
    // Both %1 marks are replaced by the same formatted number. Taking it from QLocale keeps the
    // French group separator in step with Qt's own data.
    const QString done = QStringLiteral("Synchronisation en cours... %1 / %1 enregistrements").arg(french.toString(3000));
    click("syncPullButton");
    EXPECT_EQ(text("syncProgressText"), QStringLiteral("Synchronisation en cours..."));  // before the first rows
    ASSERT_TRUE(waitUntil([&] { return idle() && syncPage()->lastResult().has_value(); }));
    EXPECT_EQ(result(), QStringLiteral("Pull terminé avec succès."));
    // The last progress text is still readable after the pass, so the final figure can be checked
    // without catching it in flight.
    EXPECT_EQ(text("syncProgressText"), done);
    EXPECT_EQ(database->count(database->clients()), 3000);
}
