/*
 * Sends real requests from an ApiClient to FakeServer instances and checks both ends: the
 * HttpResponse or HttpFailure the caller gets, and the request the server recorded. A test
 * registers routes with on(), drives the coroutine to its end through runTask or failureOf, then
 * reads lastRequest, count or requests. The state that matters across calls is
 * ApiClient::authToken, which decides the Authorization header and which a 401 clears. Tests that
 * need short time-outs or odd base URLs build their own ApiClient beside the fixture's.
 */
#include "network/api_client.h"
#include "network/api_endpoints.h"
#include "support/fake_server.h"
#include "support/task_runner.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

namespace veltra {
namespace {

using namespace std::chrono_literals;
using test::FakeServer;
using test::runTask;
using Kind = HttpFailure::Kind;

// Runs the task and hands back the HttpFailure it threw, copied so it outlives the catch block. A
// request that succeeds ends in a runtime_error, so a test expecting a failure cannot pass by
// accident; exceptions of other types go through untouched.
HttpFailure failureOf(QCoro::Task<HttpResponse> task) {
    try {
        runTask(std::move(task));
    } catch (const HttpFailure& failure) {
        return failure;
    }
    throw std::runtime_error("the request succeeded");
}

// GoogleTest builds a new fixture for each test, so routes, recorded requests and the token do not
// carry over from one test to the next.
class ApiClientTest : public ::testing::Test {
protected:
    // Must stay declared before api: members are initialised in declaration order, and the
    // initialiser of api reads server.baseUrl(). It also means the server is destroyed after the
    // client.
    FakeServer server;
    ApiClient api{ApiClientOptions{.baseUrl = server.baseUrl(), .connectTimeout = 5s, .receiveTimeout = 5s}};
    // Refers into api, so requests made through it follow whatever api.authToken holds when they
    // start.
    HttpClient& http = api.httpClient;
};

TEST_F(ApiClientTest, SendsJsonHeadersAndDecodesTheAnswer) {
    server.on("POST", "/api/v1/auth/login").reply(200, Json{{"token", "t"}, {"n", 42}, {"r", 42.0}}).header("X-Trace", "abc");
    const auto response = runTask(http.post(ApiEndpoints::authLogin, Json{{"LoginOp", "jd"}, {"MotPasseOp", "p"}}));

    EXPECT_EQ(response.status, 200);
    // Text is compared rather than values, which shows that 42 and 42.0 stay distinct and that
    // keys keep their insertion order; sorted keys would put "n" first.
    EXPECT_EQ(response.data.dump(), R"({"token":"t","n":42,"r":42.0})");
    // Header lookup ignores case: the route set "X-Trace", and the content type is found under
    // upper-case letters.
    EXPECT_EQ(response.header("x-trace"), "abc");
    EXPECT_EQ(response.header("CONTENT-TYPE"), "application/json");
    const auto request = server.lastRequest("/api/v1/auth/login");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->header("Accept"), "application/json");
    EXPECT_EQ(request->header("Content-Type"), "application/json");
    EXPECT_EQ(request->body, R"({"LoginOp":"jd","MotPasseOp":"p"})");

    server.on("PUT", "/api/v1/x").reply(200, Json::object());
    server.on("DELETE", "/api/v1/x").replyText(204, "");
    // No body argument is given, so the recorded PUT must carry zero bytes, not "null" or "{}".
    runTask(http.put("/api/v1/x"));
    runTask(http.del("/api/v1/x"));
    EXPECT_TRUE(server.lastRequest("/api/v1/x", "PUT")->body.isEmpty());
    EXPECT_EQ(server.count("/api/v1/x", "DELETE"), 1);
}

TEST_F(ApiClientTest, AcceptsOnly2xxAndKeepsTheFailureBody) {
    struct Case {
        int status;
        QByteArray body;
        bool ok;
    };
    // Rows 200 and 299 mark the two ends of the accepted range. The 302 has no Location header to
    // follow, so it must surface as a failure like the 4xx and 5xx rows.
    const Case cases[] = {
        {200, R"({"a":1})", true},
        {201, R"({"a":1})", true},
        {204, "", true},
        {299, "[]", true},
        {302, "", false},
        {400, R"({"errors":{"Nom":["requis"]}})", false},
        {401, R"({"message":"x"})", false},
        {404, R"({"a":1})", false},
        {422, R"({"message":"Invalide"})", false},
        {500, "<html>boom</html>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // A path per status keeps the routes apart, and lets the checks after the loop ask for
        // s500 and s400 again.
        const QString path = QStringLiteral("/api/v1/s%1").arg(c.status);
        server.on("GET", path).replyText(c.status, c.body, "application/json");
        if (c.ok) {
            const auto response = runTask(http.get(path));
            EXPECT_EQ(response.status, c.status);
            EXPECT_EQ(response.bytes, c.body);
        } else {
            const auto failure = failureOf(http.get(path));
            EXPECT_EQ(failure.kind, Kind::badResponse);
            EXPECT_EQ(failure.statusCode, c.status);
            EXPECT_EQ(failure.rawBody, c.body);
            // The failure's body must be what decodeBody makes of the raw bytes; the literal
            // checks after the loop pin down two of those decoded forms.
            EXPECT_EQ(failure.body, decodeBody(c.body));
            EXPECT_EQ(failure.method, "GET");
            EXPECT_EQ(failure.path, path);
        }
    }
    // HTML is not JSON, so it arrives as a JSON string holding the page, while the 400 body stays
    // an object that can be indexed by key.
    EXPECT_EQ(failureOf(http.get("/api/v1/s500")).body, Json("<html>boom</html>"));
    EXPECT_EQ(failureOf(http.get("/api/v1/s400")).body["errors"]["Nom"][0], "requis");
}

TEST_F(ApiClientTest, BadBodiesDecodeToTextWithoutFailing) {
    // Text that does not parse comes back as a JSON string with the same text, and an empty body
    // becomes null. 1e99999 is beyond the range of a double, so it takes the text path, while the
    // 30-digit integer still parses as a number. The bytes FF FE are invalid UTF-8, and each turns
    // into U+FFFD (EF BF BD), leaving a valid string.
    const std::pair<QByteArray, Json> cases[] = {
        {"", nullptr},
        {"<html><body>maintenance</body></html>", "<html><body>maintenance</body></html>"},
        {R"({"data": [1, 2)", R"({"data": [1, 2)"},
        {"1e99999", "1e99999"},
        {"[123456789012345678901234567890]", Json::parse("[123456789012345678901234567890]")},
        {"\xff\xfe{", "\xef\xbf\xbd\xef\xbf\xbd{"},
        {"null", nullptr},
        {" 42 ", 42},
    };
    int n = 0;
    for (const auto& [body, expected] : cases) {
        SCOPED_TRACE(body.toStdString());
        const QString path = QStringLiteral("/api/v1/odd%1").arg(++n);
        // Each body is labelled application/json, so it is the content and not the header that
        // decides between parsed value and text.
        server.on("GET", path).replyText(200, body, "application/json");
        EXPECT_EQ(runTask(http.get(path)).data, expected);
    }
    // Deep nesting neither overflows the stack nor throws.
    const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
    server.on("GET", "/api/v1/deep").replyText(200, deep, "application/json");
    // The type check matters: 100000 matched brackets are valid JSON, and a fallback to text would
    // give a string instead of an array.
    EXPECT_TRUE(runTask(http.get("/api/v1/deep")).data.is_array());
}

TEST_F(ApiClientTest, TokenLifecycle) {
    server.on("GET", "/api/v1/ping").reply(200, Json::object());
    // Sends a new ping with the current token and reports the header as the server received it.
    // nullopt means the header was absent, which is kept apart from a header with an empty value.
    auto authorization = [&] {
        runTask(http.get(ApiEndpoints::ping));
        const auto request = server.lastRequest("/api/v1/ping");
        return request->hasHeader("Authorization") ? std::optional(request->header("Authorization")) : std::nullopt;
    };

    EXPECT_FALSE(api.authToken.has_value());
    EXPECT_EQ(authorization(), std::nullopt);
    // An empty token still sends the header ("Bearer "; receivers drop the trailing space).
    api.authToken = QString();
    EXPECT_EQ(authorization(), QByteArray("Bearer"));
    api.authToken = QStringLiteral("tok-1");
    EXPECT_EQ(authorization(), QByteArray("Bearer tok-1"));

    // A request already sent keeps its header when a 401 clears the token meanwhile.
    server.on("GET", "/api/v1/slow").reply(200, Json::object()).delay(300ms);
    server.on("GET", "/api/v1/clients").reply(401, Json{{"message", "Unauthenticated."}});
    // QCoro tasks start running when called, so this request leaves with tok-1 before anything
    // waits for it. The 300 ms delay holds its answer back while the 401 below arrives and clears
    // the token.
    auto slow = http.get("/api/v1/slow");
    const auto failure = failureOf(http.get(ApiEndpoints::clients));
    EXPECT_EQ(failure.kind, Kind::badResponse);
    EXPECT_EQ(failure.statusCode, 401);
    EXPECT_EQ(failure.body["message"], "Unauthenticated.");
    // The token is already gone when the caller sees the failure; no extra call is needed to drop
    // it.
    EXPECT_FALSE(api.authToken.has_value());
    // Finishes the pending request before its record is inspected. Its 200 must not bring the
    // token back, which the last authorization() call confirms.
    runTask(std::move(slow));
    EXPECT_EQ(server.lastRequest("/api/v1/slow")->header("Authorization"), "Bearer tok-1");
    EXPECT_EQ(authorization(), std::nullopt);

    // A 401 challenge with WWW-Authenticate is still just a failure that clears the token.
    api.authToken = QStringLiteral("tok-2");
    server.on("GET", "/api/v1/me").reply(401, Json::object()).header("WWW-Authenticate", "Bearer");
    EXPECT_EQ(failureOf(http.get("/api/v1/me")).statusCode, 401);
    EXPECT_FALSE(api.authToken.has_value());

    // Other failures leave it.
    api.authToken = QStringLiteral("tok-3");
    server.on("GET", "/api/v1/boom").reply(500, Json::object());
    // The returned failure is not needed, but failureOf still throws if the 500 were taken for a
    // success.
    failureOf(http.get("/api/v1/boom"));
    EXPECT_EQ(api.authToken, QStringLiteral("tok-3"));
}

TEST_F(ApiClientTest, BearerOnlyToTheBaseOrigin) {
    FakeServer other;
    other.on("GET", "/doc").replyBytes(200, "x");
    server.on("GET", "/api/v1/doc").replyBytes(200, "y");
    api.authToken = QStringLiteral("secret");

    // target is the server expected to receive the request for url, and path is the key under
    // which it records it.
    struct Case {
        QString url;
        FakeServer* target;
        QString path;
        bool bearer;
    };
    // Reaches the same server and port under the name localhost, yet must get no token: the host
    // is compared as written, not by the address it resolves to.
    const QString localhost = QStringLiteral("http://localhost:%1/api/v1/doc").arg(server.port());
    const Case cases[] = {
        {"/api/v1/doc", &server, "/api/v1/doc", true},
        {server.baseUrl().toString() + "/api/v1/doc", &server, "/api/v1/doc", true},
        {other.baseUrl().toString() + "/doc", &other, "/doc", false},
        {localhost, &server, "/api/v1/doc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        // Three rows share one server and path. Clearing first ensures that lastRequest returns
        // this row's request and not one left by an earlier row.
        c.target->clearRequests();
        runTask(http.getBytes(c.url));
        EXPECT_EQ(c.target->lastRequest(c.path)->hasHeader("Authorization"), c.bearer);
    }
}

TEST_F(ApiClientTest, RedirectsNeverCarryTheBearerElsewhere) {
    FakeServer other;
    other.on("GET", "/landing").reply(200, Json{{"where", "other"}});
    server.on("GET", "/api/v1/here").reply(200, Json{{"where", "here"}});
    // The Location here names another port, hence another origin, whereas /moved below redirects
    // to a path on the same server.
    server.on("GET", "/api/v1/away")
        .reply(302, Json::object())
        .header("Location", other.baseUrl().toString().toUtf8() + "/landing");
    server.on("GET", "/api/v1/moved").reply(301, Json::object()).header("Location", "/api/v1/here");

    api.authToken = QStringLiteral("secret");
    // A same-origin redirect is followed out of the caller's sight, and the second request carries
    // the token again.
    EXPECT_EQ(runTask(http.get("/api/v1/moved")).data["where"], "here");
    EXPECT_EQ(server.lastRequest("/api/v1/here")->header("Authorization"), "Bearer secret");

    // A cross-origin redirect is not followed: the caller gets the 302 itself as badResponse, and
    // the other server sees no request at all, not even one without a token.
    const auto refused = failureOf(http.get("/api/v1/away"));
    EXPECT_EQ(refused.kind, Kind::badResponse);
    EXPECT_EQ(refused.statusCode, 302);
    EXPECT_EQ(other.requests().size(), 0u);
    // Refusing a redirect is not an authentication failure, so the token stays.
    EXPECT_EQ(api.authToken, QStringLiteral("secret"));

    // Without a token the redirect still does not leave the server's origin.
    api.authToken.reset();
    EXPECT_EQ(failureOf(http.get("/api/v1/away")).statusCode, 302);
    EXPECT_EQ(other.requests().size(), 0u);
}

TEST_F(ApiClientTest, ReceiveTimeoutIsInactivityNotTotalTime) {
    // The connect limit is far above the 600 ms receive limit, so only the receive limit can end
    // these requests early.
    ApiClient quick{ApiClientOptions{.baseUrl = server.baseUrl(), .connectTimeout = 5s, .receiveTimeout = 600ms}};
    quick.authToken = QStringLiteral("keep");

    server.on("GET", "/api/v1/silent").reply(200, Json::object()).silent();
    QElapsedTimer clock;
    clock.start();
    const auto failure = failureOf(quick.httpClient.get("/api/v1/silent"));
    EXPECT_EQ(failure.kind, Kind::receiveTimeout);
    EXPECT_FALSE(failure.statusCode.has_value());
    // The lower bound sits a little under 600 ms to allow for timer coarseness. The upper one
    // stays below the 5 s connect limit, so that limit cannot be what fired.
    EXPECT_GE(clock.elapsed(), 500);
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_EQ(quick.authToken, QStringLiteral("keep"));

    // Ten pieces 100 ms apart: longer than the time-out in all, never that long without data.
    server.on("GET", "/api/v1/trickle").replyBytes(200, QByteArray(100, 'a')).chunked(10, 100ms);
    // 100 bytes in pieces of 10 take about 1 s against a limit of 600 ms, so success shows that
    // arriving data restarts the wait.
    EXPECT_EQ(runTask(quick.httpClient.getBytes("/api/v1/trickle")).bytes, QByteArray(100, 'a'));

    // Silence is now set on the whole server, so even a path with no route ends in a time-out.
    server.setSilent(true);
    EXPECT_EQ(failureOf(quick.httpClient.get("/api/v1/anything")).kind, Kind::receiveTimeout);
}

TEST_F(ApiClientTest, LargeAnswersArriveWholeAndInOrderWhileTheEventLoopTurns) {
    // Several pieces of the client's reading: sent at once, or trickled in odd pieces; an error
    // status keeps its whole body too.
    struct Case {
        int status;
        int size;
        int chunk;
    };
    // Sizes lie just past 3, 2 and 1 MiB, so no body is a round multiple of a power-of-two buffer.
    // A chunk of 0 sends the body at once; 300001 splits 2097153 bytes into six full pieces and a
    // last one of 297147.
    for (const Case c : {Case{200, (3 << 20) + 7, 0}, Case{200, (2 << 20) + 1, 300001}, Case{503, (1 << 20) + 3, 0}}) {
        QByteArray body(c.size, Qt::Uninitialized);
        // i * 7 alone would repeat every 26 bytes and could hide a lost or swapped block. Adding i
        // / 4093 shifts the pattern by one letter per 4093 bytes: at i = 4093 the letter is 'a',
        // where the plain pattern would give 'z'.
        for (int i = 0; i < c.size; ++i) body[i] = char('a' + (i * 7 + i / 4093) % 26);
        const QString path = QStringLiteral("/api/v1/large%1").arg(c.size);
        // Must be a reference: chunked() below has to change the route the server holds, not a
        // copy of it.
        auto& route = server.on("GET", path).replyBytes(c.status, body);
        if (c.chunk) route.chunked(c.chunk, 1ms);
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        // An interval of 0 makes the timer fire on each pass of the event loop, so ticks counts
        // the passes made while the body is being received.
        ticker.start(0);
        if (c.status == 200) {
            EXPECT_TRUE(runTask(http.getBytes(path)).bytes == body) << c.size;  // not printed whole
        } else {
            const auto failure = failureOf(http.getBytes(path));
            EXPECT_EQ(failure.statusCode, c.status);
            EXPECT_TRUE(failure.rawBody == body) << c.size;
        }
        // Zero ticks would mean the transfer blocked the event loop, which would freeze a user
        // interface running on it.
        EXPECT_GT(ticks, 0);
    }
}

TEST_F(ApiClientTest, ConnectTimeoutAndRefusedConnection) {
    // The receive limit of 10 s is kept well above the connect limit, so a failure within 5 s can
    // only come from the 300 ms connect limit.
    ApiClient hanging{ApiClientOptions{.baseUrl = server.unconnectableUrl(), .connectTimeout = 300ms, .receiveTimeout = 10s}};
    hanging.authToken = QStringLiteral("keep");
    QElapsedTimer clock;
    clock.start();
    const auto timedOut = failureOf(hanging.httpClient.get(ApiEndpoints::ping));
    EXPECT_EQ(timedOut.kind, Kind::connectionTimeout);
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(hanging.authToken, QStringLiteral("keep"));

    // Here the connection is turned down instead of left hanging, which must give connectionError
    // and not a time-out. With no answer there is neither a status nor a body, and the token is
    // kept.
    ApiClient refused{ApiClientOptions{.baseUrl = FakeServer::refusingUrl(), .connectTimeout = 5s, .receiveTimeout = 5s}};
    refused.authToken = QStringLiteral("keep");
    const auto failure = failureOf(refused.httpClient.get(ApiEndpoints::ping, {{"search", QStringLiteral("q")}}));
    EXPECT_EQ(failure.kind, Kind::connectionError);
    EXPECT_FALSE(failure.statusCode.has_value());
    EXPECT_TRUE(failure.body.is_null());
    EXPECT_EQ(refused.authToken, QStringLiteral("keep"));
}

TEST_F(ApiClientTest, FailureTextHoldsNoSecrets) {
    api.authToken = QStringLiteral("tok-secret");
    server.on("POST", "/api/v1/auth/login").reply(422, Json{{"message", "x"}});
    // Plants one secret in each place a request can hold one: the header through authToken, the
    // query string and the JSON body.
    const auto failure = failureOf(http.post("/api/v1/auth/login?q=query-secret", Json{{"MotPasseOp", "pw-secret"}}));
    const std::string text = failure.what();
    // The path is cut at the "?", so the text keeps the method, route and status but drops the
    // query.
    EXPECT_EQ(text, "HttpFailure(badResponse, POST /api/v1/auth/login, status 422)");
    for (const char* secret : {"tok-secret", "query-secret", "pw-secret", "Bearer"})
        EXPECT_EQ(text.find(secret), std::string::npos);
}

TEST_F(ApiClientTest, QueryValuesFullyEncodedInOrder) {
    server.on("GET", "/api/v1/clients").reply(200, Json::object());
    // The values hold characters with a meaning of their own in a query. A bare "+" would be read
    // as a space by form decoders, and "&", "=" or "#" would split or end the value.
    runTask(http.get(ApiEndpoints::clients, {{"search", QStringLiteral("a+b c")},
                                             {"nom", QStringLiteral("é&=?#%")},
                                             {"page", qint64(2)},
                                             {"date_from", QStringLiteral("2024-01-31")}}));
    // The raw query is compared because decoding it would hide wrong or double escapes. "é"
    // becomes its two UTF-8 bytes, C3 A9, and parameters stay in the order given.
    EXPECT_EQ(server.lastRequest("/api/v1/clients")->rawQuery,
              "search=a%2Bb%20c&nom=%C3%A9%26%3D%3F%23%25&page=2&date_from=2024-01-31");
}

TEST_F(ApiClientTest, PathSegmentsReachTheServerEncodedOnce) {
    // The id already contains "%2E", which must be treated as plain text: its "%" turns into
    // "%25", giving "%252E", so one decoding restores the id.
    const QString id = QStringLiteral("a/b%2E?#é ..");
    const QString path = ApiEndpoints::compte(id);
    server.on("GET", path).reply(200, Json::object());
    runTask(http.get(path));
    const auto request = server.lastRequest(path);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->path, "/api/v1/comptes/a%2Fb%252E%3F%23%C3%A9%20..");
    // 16 is the length of "/api/v1/comptes/", so mid(16) leaves just the encoded segment. It is
    // pure ASCII by then, so toLatin1 loses nothing.
    EXPECT_EQ(QUrl::fromPercentEncoding(request->path.mid(16).toLatin1()), id);

    // A base URL with its own path keeps it in front.
    FakeServer prefixed;
    prefixed.on("GET", "/backend/api/v1/ping").reply(200, Json::object());
    // The base ends in "/" and the endpoint begins with one; they must join with a single slash.
    // Plain URL resolution would let the absolute endpoint path replace /backend.
    ApiClient under{ApiClientOptions{.baseUrl = QUrl(prefixed.baseUrl().toString() + "/backend/")}};
    runTask(under.httpClient.get(ApiEndpoints::ping));
    EXPECT_EQ(prefixed.count("/backend/api/v1/ping"), 1);
}

TEST_F(ApiClientTest, MultipartCarriesItsBoundaryAndSafeFileNames) {
    QTemporaryDir dir;
    const QString filePath = dir.filePath(QStringLiteral("relevé.pdf"));
    QFile file(filePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4 disk");
    // Closing flushes the content to disk before the form reads the file by its path.
    file.close();

    api.authToken = QStringLiteral("tok");
    server.on("POST", "/api/v1/virements").reply(201, Json{{"data", {{"CodeVirement", 5}}}});
    // Mixes the kinds of part: text fields, a file given as bytes with an awkward name, and a file
    // read from disk whose name comes from its path.
    MultipartForm form;
    form.addField("CompteSrce", QStringLiteral("C1"))
        .addField("Motif", QStringLiteral("Loyer d’avril"))
        .addFile({.fieldName = "odv",
                  .bytes = "%PDF-1.4 mem",
                  .fileName = "C:/docs/a\"b\\c\r\n.pdf",
                  .contentType = "application/pdf"})
        .addFile({.fieldName = "piece", .filePath = filePath});
    const auto response = runTask(http.post(ApiEndpoints::virements, form));
    EXPECT_EQ(response.status, 201);

    const auto request = server.lastRequest("/api/v1/virements");
    ASSERT_TRUE(request);
    const QByteArray type = request->header("Content-Type");
    ASSERT_TRUE(type.startsWith("multipart/form-data; boundary=")) << type.toStdString();
    QByteArray boundary = type.mid(type.indexOf("boundary=") + 9);
    // The header may quote the boundary, but the quotes are not part of the delimiter lines in the
    // body, so they are removed before comparing.
    if (boundary.startsWith('"')) boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray& body = request->body;
    EXPECT_TRUE(body.startsWith("--" + boundary + "\r\n"));
    EXPECT_TRUE(body.endsWith("--" + boundary + "--\r\n"));
    EXPECT_EQ(request->header("Accept"), "application/json");
    EXPECT_EQ(request->header("Authorization"), "Bearer tok");
    // From C:/docs/a"b\c, CR, LF, .pdf only the last path part survives. The quote and backslash
    // are escaped, and the line break is removed because it would end the header line early. The
    // literal is split before "avril" because "a" is a hex digit and would be read as part of the
    // \x99 escape.
    for (const QByteArray& expected :
         {QByteArray("Content-Disposition: form-data; name=\"CompteSrce\"\r\n\r\nC1\r\n"),
          QByteArray("name=\"Motif\"\r\n\r\nLoyer d\xe2\x80\x99"
                     "avril\r\n"),
          QByteArray("Content-Disposition: form-data; name=\"odv\"; filename=\"a\\\"b\\\\c.pdf\""),
          QByteArray("Content-Type: application/pdf\r\n\r\n%PDF-1.4 mem\r\n"),
          QByteArray("form-data; name=\"piece\"; filename=\"relev\xc3\xa9.pdf\""), QByteArray("%PDF-1.4 disk\r\n")}) {
        EXPECT_TRUE(body.contains(expected)) << expected.toStdString();
    }
    EXPECT_FALSE(body.contains("C:/docs"));

    // A file that cannot be read fails before anything is sent.
    const auto before = server.requests().size();
    MultipartForm missing;
    missing.addFile({.fieldName = "piece", .filePath = dir.filePath("absent.pdf")});
    // The kind is unknown since no connection was tried. The request count is compared with the
    // earlier one because the upload above is already recorded.
    EXPECT_EQ(failureOf(http.post(ApiEndpoints::virements, missing)).kind, Kind::unknown);
    EXPECT_EQ(server.requests().size(), before);
}

TEST_F(ApiClientTest, GetBytesKeepsBytesAndHeaders) {
    // The explicit length keeps the zero byte in the middle, where a plain C string would end. It
    // also takes in the literal's closing NUL: 18 written bytes plus 1.
    const QByteArray pdf("%PDF-1.4\0\x01\xff binary", 19);
    server.on("GET", "/api/v1/virements/5/odv")
        .replyBytes(200, pdf, "application/pdf")
        .header("Content-Disposition", "attachment; filename=\"odv.pdf\"");
    const auto response = runTask(http.getBytes(ApiEndpoints::virementOdv(5), {{"v", qint64(1)}}));
    EXPECT_EQ(response.bytes, pdf);
    // getBytes leaves data null even on success; callers read bytes, so a PDF is never put through
    // the JSON decoder.
    EXPECT_TRUE(response.data.is_null());
    EXPECT_EQ(response.header("content-type"), "application/pdf");
    EXPECT_EQ(response.header("Content-Disposition"), "attachment; filename=\"odv.pdf\"");
    EXPECT_EQ(server.lastRequest("/api/v1/virements/5/odv")->rawQuery, "v=1");

    server.on("GET", "/api/v1/missing.pdf").replyText(404, R"({"message":"absent"})", "application/json");
    const auto failure = failureOf(http.getBytes("/api/v1/missing.pdf"));
    EXPECT_EQ(failure.statusCode, 404);
    EXPECT_EQ(failure.rawBody, R"({"message":"absent"})");
}

TEST_F(ApiClientTest, UnusableAddressesFailWithoutSending) {
    // Neither URL has a host, so there is nothing to connect to, and the failure must come before
    // any request reaches the fixture's server.
    for (const char* url : {"http://", "https:///x"}) {
        SCOPED_TRACE(url);
        EXPECT_EQ(failureOf(http.get(QString::fromUtf8(url))).kind, Kind::unknown);
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST(ApiClientOptions, BaseUrlFromEnvironmentOrBuild) {
    // Clears any value inherited from the shell, so the default compiled into the build is what
    // applies.
    qunsetenv("VELTRA_API_BASE_URL");
    EXPECT_EQ(ApiClient().httpClient.baseUrl(), QUrl(QStringLiteral(VELTRA_API_BASE_URL_DEFAULT)));
    qputenv("VELTRA_API_BASE_URL", "http://127.0.0.1:9/");
    // The variable is read each time a default ApiClient is built, so a change made within the
    // process takes effect on the next one.
    EXPECT_EQ(ApiClient().httpClient.baseUrl(), QUrl("http://127.0.0.1:9/"));
    // The environment belongs to the whole process; leaving the value set would affect tests that
    // run later in it.
    qunsetenv("VELTRA_API_BASE_URL");
    const ApiClient api;
    EXPECT_FALSE(api.authToken.has_value());
    EXPECT_EQ(api.httpClient.connectTimeout(), 30s);
    EXPECT_EQ(api.httpClient.receiveTimeout(), 120s);
}

}  // namespace
}  // namespace veltra
