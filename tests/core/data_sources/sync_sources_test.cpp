/*
 * Pushes and pulls run against a fake server, and each case compares the request that arrived and
 * the text of the outcome with its row in the table. A row's callable builds the source on the
 * ApiClient that runCases supplies, and a JsonReadError thrown while the answer is read becomes
 * the text that typeFailure predicts. The push rows share one request and one exact body, so they
 * differ only in the answer.
 */
#include "data_sources/remote/sync_remote_data_source.h"
#include "remote_source_cases.h"

namespace veltra::test::sources {
namespace {

const char* pushAnswer = R"({"results":[{"local_id":"1","status":"synced","server_id":17,"error":null},
                                        {"local_id":"2","status":"failed","error":"introuvable"}],
                             "summary":{"total":2,"synced":1,"failed":1,"conflicts":0},"server_time":"t2"})";
const char* pullAnswer = R"({"data":{"t_client":[{"CodeClient":1}],"t_compte":[]},"server_time":"t3"})";

TEST(SyncRemoteDataSource, RequestsAndAnswers) {
    const SyncPushRequest request{{
        {"t_client", "create", {{"Nom", "Kone"}, {"Solde", 1500.0}}, "2025-01-31T10:15:00.123"},
        {"t_client", "delete", {{"CodeClient", 12}}, "2025-01-31T10:16:00.000"},
    }};
    const char* pushBody = R"({"operations":[{"table":"t_client","operation":"create",)"
                           R"("record_data":{"Nom":"Kone","Solde":1500.0},"created_at":"2025-01-31T10:15:00.123"},)"
                           R"({"table":"t_client","operation":"delete","record_data":{"CodeClient":12},)"
                           R"("created_at":"2025-01-31T10:16:00.000"}]})";
    // The source is a temporary, which works because result() runs the task to its end before the
    // full expression is over and the temporary is destroyed.
    const auto push = [request](ApiClient& a) { return result(SyncRemoteDataSource(a).push(request)); };
    const auto pull = [](std::optional<QString> last) {
        return [last](ApiClient& a) { return result(SyncRemoteDataSource(a).pull(last)); };
    };
    // The expected text comes from the model's own reader and toString(), so these rows check the
    // transport and not the wording of the record.
    const QString pulled = SyncPullResponse::fromJson(Json::parse(pullAnswer)).toString();
    // In the stored time a space becomes %20, a colon %3A and the plus %2B, since a bare plus in a
    // query can be read as a space. The last row wraps the answer once more: "data" then holds
    // another "data" with an object where a table's list belongs, hence the failing key
    // "data.data".
    runCases({
        {"push in queue order",
         "POST",
         "/api/v1/sync/push",
         json(pushAnswer),
         push,
         {},
         pushBody,
         SyncPushResponse::fromJson(Json::parse(pushAnswer)).toString()},
        {"push answer without summary",
         "POST",
         "/api/v1/sync/push",
         json(R"({"results":[],"server_time":"t"})"),
         push,
         {},
         pushBody,
         typeFailure("summary")},
        {"push answer that is not an object",
         "POST",
         "/api/v1/sync/push",
         FakeReply::text(200, "ok"),
         push,
         {},
         pushBody,
         typeFailure("")},
        {"pull never synchronised: no query", "GET", "/api/v1/sync/pull", json(pullAnswer), pull(std::nullopt), {}, {}, pulled},
        {"pull sends the stored time unchanged",
         "GET",
         "/api/v1/sync/pull",
         json(pullAnswer),
         pull("2025-01-31 10:00:00+01:00"),
         "last_sync=2025-01-31%2010%3A00%3A00%2B01%3A00",
         {},
         pulled},
        {"pull answer is not unwrapped",
         "GET",
         "/api/v1/sync/pull",
         json(Json{{"data", Json::parse(pullAnswer)}}),
         pull("t"),
         "last_sync=t",
         {},
         typeFailure("data.data")},
    });
}

}  // namespace
}  // namespace veltra::test::sources
