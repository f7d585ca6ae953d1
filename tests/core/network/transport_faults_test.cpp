// The client at its trust boundaries, through the real client against peers that misbehave: a
// connection that drops once the request has arrived, redirects to a second origin, a certificate
// nobody trusts, a base URL that would carry the password in clear.
#include "network/api_client.h"
#include "network/api_endpoints.h"
#include "support/fake_server.h"
#include "support/raw_peer.h"
#include "support/task_runner.h"
#include "support/tls_peer.h"

#include <QNetworkInterface>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace veltra {
namespace {

using namespace std::chrono_literals;
using test::FakeReply;
using test::FakeServer;
using test::RawPeer;
using test::RecordedRequest;
using test::runTask;
using Kind = HttpFailure::Kind;

// Runs the task to its end and returns the HttpFailure it threw, so that a test can look at its
// fields. Other exceptions, such as the runtime_error of an expired deadline, are not caught here,
// and a request that succeeds throws as well, so neither can pass for the expected failure.
HttpFailure failureOf(QCoro::Task<HttpResponse> task) {
    try {
        runTask(std::move(task));
    } catch (const HttpFailure& failure) {
        return failure;
    }
    throw std::runtime_error("the request succeeded");
}

ApiClientOptions quick(const QUrl& base) { return {.baseUrl = base, .connectTimeout = 3s, .receiveTimeout = 3s}; }

// One request that changes something, with the method and path under which the peer counts it.
// send starts a new request on the given client at each call, so one entry can be sent several
// times.
struct Call {
    const char* name;
    QByteArray method;
    QString path;
    std::function<QCoro::Task<HttpResponse>(HttpClient&)> send;
};

// The table is built at the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<Call>& changingCalls() {
    static const std::vector<Call> calls = {
        {"deposit", "POST", ApiEndpoints::transactionsDepot,
         [](HttpClient& h) {
             return h.post(ApiEndpoints::transactionsDepot, Json{{"NumCompte", "C1"}, {"Montant", 5000}});
         }},
        {"login", "POST", ApiEndpoints::authLogin,
         [](HttpClient& h) {
             return h.post(ApiEndpoints::authLogin, Json{{"LoginOp", "jd"}, {"MotPasseOp", "pw"}});
         }},
        {"push, empty body", "POST", ApiEndpoints::syncPush, [](HttpClient& h) { return h.post(ApiEndpoints::syncPush); }},
        {"put", "PUT", "/api/v1/clients/7",
         [](HttpClient& h) {
             return h.put("/api/v1/clients/7", Json{{"Nom", "K"}});
         }},
        {"delete", "DELETE", "/api/v1/clients/7", [](HttpClient& h) { return h.del("/api/v1/clients/7"); }},
        {"multipart", "POST", ApiEndpoints::virements,
         [](HttpClient& h) {
             // The form is moved into the request, so it has to be built again for each send.
             MultipartForm form;
             form.addField("Motif", "Loyer").addFile({.fieldName = "odv", .bytes = "%PDF-1.4", .fileName = "odv.pdf"});
             return h.post(ApiEndpoints::virements, std::move(form));
         }},
    };
    return calls;
}

// Six calls, two ways to drop and two connection states make 24 cases. Each has its own peer and
// client, so the counts start from zero and no connection is inherited from the case before.
TEST(SentOnce, AChangeIsNeverSentAgainWhenItsConnectionDrops) {
    for (const Call& call : changingCalls()) {
        for (RawPeer::Action drop : {RawPeer::Action::close, RawPeer::Action::reset}) {
            for (bool keptAlive : {false, true}) {
                SCOPED_TRACE(std::string(call.name) + (drop == RawPeer::Action::close ? ", closed" : ", reset") +
                             (keptAlive ? ", after a read" : ", first request"));
                RawPeer peer;
                ApiClient api{quick(peer.baseUrl())};
                // The ping leaves the client with a connection already open, so the drop is tried
                // both on a first request and on one that follows a read.
                if (keptAlive) runTask(api.httpClient.get(ApiEndpoints::ping));
                // Armed after the ping: set earlier, the drop would hit the read instead of the
                // change.
                peer.then(drop);

                const HttpFailure failure = failureOf(call.send(api.httpClient));
                EXPECT_EQ(failure.kind, Kind::connectionError);
                EXPECT_FALSE(failure.hasResponse());
                EXPECT_TRUE(failure.sent);  // it reached the server: its effect is unknown, not "no connection"
                QTest::qWait(60);           // a silent re-send came 1-5 ms later
                EXPECT_EQ(peer.count(call.path, call.method), 1);

                // The client is not left broken: the next one goes through, once.
                EXPECT_EQ(runTask(call.send(api.httpClient)).status, 200);
                // One arrival from the dropped attempt and one from this call. A re-send of either
                // would make it 3.
                EXPECT_EQ(peer.count(call.path, call.method), 2);
            }
        }
    }
}

// The peer's connection count shows which requests shared a connection. Three pings use one, and
// the two deposits open one each, which gives 1 + 2 = 3.
TEST(SentOnce, ReadsShareAConnectionChangesTakeAFreshOne) {
    RawPeer peer;
    ApiClient api{quick(peer.baseUrl())};
    for (int i = 0; i < 3; ++i) runTask(api.httpClient.get(ApiEndpoints::ping));
    EXPECT_EQ(peer.connections(), 1);
    runTask(api.httpClient.post(ApiEndpoints::transactionsDepot, Json{{"Montant", 1}}));
    runTask(api.httpClient.post(ApiEndpoints::transactionsDepot, Json{{"Montant", 2}}));
    EXPECT_EQ(peer.connections(), 3);
    runTask(api.httpClient.get(ApiEndpoints::ping));
    EXPECT_EQ(peer.connections(), 3);  // the reads' connection is still the kept-alive one

    // A read whose kept-alive connection drops is asked again (a read changes nothing).
    peer.then(RawPeer::Action::close);
    EXPECT_EQ(runTask(api.httpClient.get(ApiEndpoints::syncPull)).status, 200);
    // The caller awaited one answer, but the peer saw the path twice: the request that was dropped
    // and its repeat.
    EXPECT_EQ(peer.count(ApiEndpoints::syncPull, "GET"), 2);
}

// The kind is connectionError here too, as with a dropped connection. The sent flag is what
// separates a change that surely had no effect from one whose effect is unknown.
TEST(SentOnce, NothingWentOutWhenTheServerCannotBeReached) {
    ApiClient api{quick(FakeServer::refusingUrl())};
    const HttpFailure failure = failureOf(api.httpClient.post(ApiEndpoints::transactionsDepot, Json{{"Montant", 1}}));
    EXPECT_EQ(failure.kind, Kind::connectionError);
    EXPECT_FALSE(failure.sent);
}

TEST(Redirects, NoRequestLeavesTheServersOriginAndChangesFollowNone) {
    FakeServer server;
    RawPeer elsewhere(QHostAddress(QStringLiteral("127.0.0.2")));  // a second origin that records what reaches it
    const QByteArray away = elsewhere.baseUrl().toString().toUtf8() + "/collect";
    ApiClient api{quick(server.baseUrl())};

    int status = 0;
    // The handlers are registered once but must answer with the code of the current round, so
    // status is captured by reference. The location is copied because the handler outlives the
    // call that made it.
    auto redirect = [&](QByteArray location) {
        return [&status, location](const RecordedRequest&) {
            FakeReply reply = FakeReply::json(status, Json::object());
            reply.headers.push_back({"Location", location});
            return reply;
        };
    };
    server.on("POST", ApiEndpoints::authLogin).handle(redirect(away));
    server.on("GET", ApiEndpoints::clients).handle(redirect(away));
    server.on("POST", ApiEndpoints::transactionsDepot).handle(redirect("/api/v1/here"));
    // A client that follows 301, 302 or 303 commonly turns a POST into a GET, while 307 and 308
    // repeat the method and the body. Followed to the other origin, the last two would hand over
    // the password.
    for (int code : {301, 302, 303, 307, 308}) {
        status = code;
        SCOPED_TRACE(status);
        const HttpFailure login =
            failureOf(api.httpClient.post(ApiEndpoints::authLogin, Json{{"LoginOp", "jd"}, {"MotPasseOp", "pw"}}));
        // A redirect that is not followed reaches the caller as a badResponse that still carries
        // the 3xx code.
        EXPECT_EQ(login.kind, Kind::badResponse);
        EXPECT_EQ(login.statusCode, status);

        // Without a token, a read is not taken elsewhere either.
        EXPECT_EQ(failureOf(api.httpClient.get(ApiEndpoints::clients)).statusCode, status);

        // A change follows no redirect, even one that stays on the server.
        EXPECT_EQ(failureOf(api.httpClient.post(ApiEndpoints::transactionsDepot, Json{{"Montant", 1}})).statusCode, status);
    }
    // The status codes above show what the client reported. This asks the second origin itself,
    // after all five rounds, whether anything arrived.
    EXPECT_TRUE(elsewhere.requests().empty());
    // This has to be checked before the read below, which is meant to reach the same path and
    // would raise the count.
    EXPECT_EQ(server.count("/api/v1/here"), 0);

    // A read may move within the server's origin.
    server.on("GET", "/api/v1/here").reply(200, Json{{"where", "here"}});
    server.on("GET", "/api/v1/moved").reply(308, Json::object()).header("Location", "/api/v1/here");
    EXPECT_EQ(runTask(api.httpClient.get("/api/v1/moved")).data["where"], "here");
}

TEST(Tls, AnUntrustedCertificateIsItsOwnFailureAndNothingIsSent) {
    test::TlsPeer peer;
    if (!peer.ready()) GTEST_SKIP() << "no openssl command to make the certificate";
    ApiClient api{quick(peer.baseUrl())};
    // The token is set so that the end of the test can show it was not dropped: a certificate
    // failure says nothing about the session.
    api.authToken = QStringLiteral("tok-secret");
    // Each lambda has its own type, so both are wrapped in std::function to give the braced list a
    // single element type.
    for (auto send : {std::function([&] { return api.httpClient.get(ApiEndpoints::ping); }), std::function([&] {
                          return api.httpClient.post(ApiEndpoints::authLogin, Json{{"MotPasseOp", "pw"}});
                      })}) {
        const HttpFailure failure = failureOf(send());
        EXPECT_EQ(failure.kind, Kind::tlsError);
        EXPECT_FALSE(failure.hasResponse());
        // The log's form says why, in the TLS layer's words.
        EXPECT_NE(std::string(failure.what()).find("self-signed"), std::string::npos) << failure.what();
    }
    // Without at least one connection, the empty record below would prove nothing about what the
    // client holds back.
    EXPECT_GE(peer.connections(), 1);
    EXPECT_TRUE(peer.received().isEmpty());
    EXPECT_EQ(api.authToken, QStringLiteral("tok-secret"));
}

// Three refusals are compared: one without a token, one of the token in use, and one of a token
// that has been replaced meanwhile. The second alone may clear the token and call
// onSessionRejected.
TEST(Unauthorized, OnlyTheCurrentTokensRefusalEndsTheSession) {
    FakeServer server;
    ApiClient api{quick(server.baseUrl())};
    int rejected = 0;
    api.onSessionRejected = [&] { ++rejected; };
    server.on("GET", ApiEndpoints::clients).reply(401, Json{{"message", "Unauthenticated."}});
    server.on("POST", ApiEndpoints::authLogin).reply(401, Json{{"message", "Identifiants invalides"}});

    // A wrong password carries no token: no session to end.
    failureOf(api.httpClient.post(ApiEndpoints::authLogin, Json{{"MotPasseOp", "x"}}));
    EXPECT_EQ(rejected, 0);

    api.authToken = QStringLiteral("tok-1");
    EXPECT_EQ(failureOf(api.httpClient.get(ApiEndpoints::clients)).statusCode, 401);
    EXPECT_EQ(rejected, 1);
    // The handler of this test does nothing but count, so it is the client that cleared the token.
    EXPECT_FALSE(api.authToken);

    // A refusal of the old token that arrives after a new sign-in leaves the new session alone.
    api.authToken = QStringLiteral("tok-1");
    server.on("GET", "/api/v1/slow").reply(401, Json::object()).delay(300ms);
    auto late = api.httpClient.get("/api/v1/slow");
    // The wait lets the request leave with tok-1. The server holds its answer for 300 ms, so the
    // token changes at about 100 ms, while the request is still under way.
    QTest::qWait(100);
    api.authToken = QStringLiteral("tok-2");
    EXPECT_EQ(failureOf(std::move(late)).statusCode, 401);
    EXPECT_EQ(api.authToken, QStringLiteral("tok-2"));
    EXPECT_EQ(rejected, 1);
}

// The rule is tested first by itself, on a table of addresses, and then through the client with a
// real listener.
TEST(BaseUrl, PlainHttpOnlyToThisMachine) {
    struct Case {
        const char* url;
        bool refused;
    };
    const Case cases[] = {
        {"https://api.veltrafinance.example", false},
        {"http://127.0.0.1:8080", false},
        {"http://127.0.0.2:9", false},
        {"http://localhost:8000/backend", false},
        {"http://[::1]:8000", false},
        {"http://api.veltrafinance.example", true},
        {"http://192.168.1.10:8000", true},
        {"ftp://api.veltrafinance.example", true},
        {"", true},
        {"https://user:pw@api.veltrafinance.example", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto refusal = baseUrlRefusal(QUrl(QString::fromLatin1(c.url)));
        EXPECT_EQ(refusal.has_value(), c.refused);
        if (refusal) {
            // The message has to point to https, yet must not quote the URL as given: for the last
            // case that would show the password.
            EXPECT_TRUE(refusal->contains(QStringLiteral("https://"))) << refusal->toStdString();
            EXPECT_FALSE(refusal->contains(QStringLiteral("pw@"))) << refusal->toStdString();
        }
    }

    // The client itself sends nothing to such an address: this machine under a non-loopback address.
    QHostAddress own;
    // The last matching address wins, and any of them will do. If the machine has none, own stays
    // null and the rest of the test is skipped.
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) own = a;
    if (own.isNull()) GTEST_SKIP() << "no non-loopback address to listen on";
    // The peer really listens on that address, so a request that did go out would be accepted and
    // counted.
    RawPeer peer(own);
    ApiClient api{quick(peer.baseUrl())};
    const HttpFailure failure = failureOf(api.httpClient.post(ApiEndpoints::authLogin, Json{{"MotPasseOp", "pw"}}));
    // A refused address is reported as unknown, not as connectionError, because no connection was
    // tried.
    EXPECT_EQ(failure.kind, Kind::unknown);
    EXPECT_FALSE(failure.sent);
    EXPECT_EQ(failureOf(api.httpClient.get(ApiEndpoints::ping)).kind, Kind::unknown);
    // Turns the event loop a little longer, so that a stray connection would have been counted
    // before the check.
    QTest::qWait(50);
    EXPECT_EQ(peer.connections(), 0);
}

}  // namespace
}  // namespace veltra
