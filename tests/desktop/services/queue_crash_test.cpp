// The push and the decision replay killed (SIGKILL) at random points, again and again, against a
// server that applies each operation key once: nothing may be lost or applied twice, and the
// store must stay sound.
#include "database/app_database.h"
#include "database/daos/pending_action_dao.h"
#include "database/daos/sync_dao.h"
#include "database/sqlite/connection.h"
#include "database/sqlite/statement.h"
#include "database/tables/pending_action_table.h"
#include "services/sync_queue_service.h"
#include "support/fake_server.h"
#include "support/wait_until.h"
#include "utils/platform_services.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

using namespace veltra;
using namespace veltra::test;
using namespace std::chrono_literals;

namespace {

// The server side: every operation applied once per operation key; a key seen before gets the
// first answer again without applying anything.
struct KeyedServer {
    FakeServer server;
    std::map<QByteArray, FakeReply> answered;
    std::vector<int> applied;  // the operation numbers, in the order applied
    int unkeyed = 0;
    int resent = 0;  // requests under a key already applied: sends the client could not settle
    QRandomGenerator random{20251231};

    FakeReply delayed(FakeReply reply) {
        reply.delay = std::chrono::milliseconds(random.bounded(0, 40));  // applied, answer still on its way
        return reply;
    }

    template <class Apply>
    FakeReply once(const RecordedRequest& request, Apply apply) {
        const QByteArray key = request.header("Idempotency-Key");
        if (key.isEmpty()) ++unkeyed;
        if (auto it = answered.find(key); !key.isEmpty() && it != answered.end()) {
            ++resent;
            return delayed(it->second);
        }
        FakeReply reply = apply(request.json());
        if (!key.isEmpty()) answered.emplace(key, reply);
        return delayed(reply);
    }

    KeyedServer() {
        server.on("POST", "/api/v1/sync/push").handle([this](const RecordedRequest& request) {
            return once(request, [this](const Json& body) {
                Json results = Json::array();
                for (const Json& op : body["operations"]) {
                    applied.push_back(op["record_data"]["n"].get<int>());
                    results.push_back({{"local_id", nullptr}, {"status", "synced"}, {"server_id", nullptr}, {"error", nullptr}});
                }
                return FakeReply::json(200, {{"results", results},
                                             {"summary", {{"total", 0}, {"synced", 0}, {"failed", 0}, {"conflicts", 0}}},
                                             {"server_time", "2025-03-14T10:00:00Z"}});
            });
        });
    }

    // Decisions are approvals of request `n`, numbered apart from the pushed operations.
    void acceptDecision(int n) {
        server.on("PUT", QStringLiteral("/api/v1/demandes-credit/%1/approuver").arg(n))
            .handle([this, n](const RecordedRequest& request) {
                return once(request, [this, n](const Json&) {
                    applied.push_back(n);
                    return FakeReply::json(200, {{"data", {{"id", n}, {"Statut", "approuve"}}}});
                });
            });
    }
};

}  // namespace

TEST(QueueCrashTest, KilledDuringPushAndReplayNothingIsLostOrAppliedTwice) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    KeyedServer keyed;
    CustomPlatformServices platform(home.path());
    QRandomGenerator random(7);
    std::set<int> queued;
    int next = 1;
    auto queueMore = [&] {
        // Written while no child runs, as a page of the program would between two pushes.
        db::AppDatabase database(platform);
        const int pushed = int(random.bounded(1, 4));
        for (int i = 0; i < pushed; ++i, ++next) {
            database.syncDao().enqueue("t_client", "create", QStringLiteral(R"({"n":%1})").arg(next));
            queued.insert(next);
        }
        const int decision = 10000 + next++;
        keyed.acceptDecision(decision);
        auto row = db::PendingActionsCompanion::insert("approve", decision, "2025-03-14T09:00:00.000");
        row.payload = R"({"codeCredit":"PME"})";
        row.operationKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
        database.pendingActionDao().enqueue(row);
        queued.insert(decision);
    };
    auto runChild = [&](std::optional<std::chrono::milliseconds> killAfter) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(VELTRA_QUEUE_CRASH_CHILD), {home.path(), keyed.server.baseUrl().toString()});
        EXPECT_TRUE(child.waitForStarted(5000));
        const auto deadline = killAfter.value_or(20s);
        waitUntil([&] { return child.state() == QProcess::NotRunning; }, deadline);
        bool killed = false;
        if (child.state() != QProcess::NotRunning) {
            child.kill();  // SIGKILL
            killed = true;
        }
        child.waitForFinished(5000);
        if (!killAfter) {
            EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(child.exitCode(), 0);
        }
        return killed;
    };

    int kills = 0, runs = 0;
    for (; runs < 24; ++runs) {
        queueMore();
        if (runChild(std::chrono::milliseconds(random.bounded(5, 160)))) ++kills;
    }
    runChild(std::nullopt);  // to the end, undisturbed

    std::map<int, int> times;
    for (int n : keyed.applied) ++times[n];
    int lost = 0, duplicated = 0;
    for (int n : queued) {
        if (times[n] == 0) ++lost;
        if (times[n] > 1) ++duplicated;
    }
    std::printf(
        "queue crash: %d runs, %d kills, %zu operations, %d lost, %d applied twice, %zu requests, "
        "%d sent again under an applied key\n",
        runs, kills, queued.size(), lost, duplicated, keyed.server.requests().size(), keyed.resent);
    EXPECT_GT(kills, 0);
    EXPECT_GT(keyed.resent, 0);  // some kills fell between the server's work and its settling
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(duplicated, 0);
    EXPECT_EQ(keyed.unkeyed, 0);
    EXPECT_EQ(keyed.applied.size(), queued.size());

    db::AppDatabase database(platform);
    EXPECT_EQ(database.syncDao().countPending(), 0);
    EXPECT_EQ(database.pendingActionDao().countWaiting(), 0);
    database.close();
    db::Connection check = db::Connection::open(QDir(platform.appSupportDir()).filePath(db::AppDatabase::fileName));
    db::Statement st = check.prepare(std::string_view("PRAGMA integrity_check"));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), "ok");
}
