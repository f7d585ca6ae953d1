/*
 * Checks the login and logout requests of AuthRemoteDataSource and what comes of their answers.
 * The first test runs a table of exchanges through runCases; the second sets up its own FakeServer
 * and client, since it inspects the exception itself. Both log in with the same password, which
 * belongs in the request body and must stay out of the failure's message.
 */
#include "data_sources/remote/auth_remote_data_source.h"
#include "remote_source_cases.h"

namespace veltra::test::sources {
namespace {

// The same text is the answer and, through LoginResponse, the expected outcome. The envelope row
// wraps it in data and must fail on token, as login does not unwrap.
const char* loginAnswer = R"({"token":"tok-123","operateur":{"LoginOp":"awa","groupe":null},"abilities":[]})";

TEST(AuthRemoteDataSource, RequestsAndAnswers) {
    const LoginRequest request{"awa", "s3cret"};
    const auto login = [request](ApiClient& a) { return result(AuthRemoteDataSource(a).login(request)); };
    const auto logout = [](ApiClient& a) { return result(AuthRemoteDataSource(a).logout()); };
    runCases({
        {"login reads the bare answer",
         "POST",
         "/api/v1/auth/login",
         json(loginAnswer),
         login,
         {},
         R"({"LoginOp":"awa","MotPasseOp":"s3cret"})",
         LoginResponse::fromJson(Json::parse(loginAnswer)).toString()},
        {"login answer in an envelope",
         "POST",
         "/api/v1/auth/login",
         json(Json{{"data", Json::parse(loginAnswer)}}),
         login,
         {},
         R"({"LoginOp":"awa","MotPasseOp":"s3cret"})",
         typeFailure("token")},
        {"login answer without abilities",
         "POST",
         "/api/v1/auth/login",
         json(R"({"token":"t","operateur":{"LoginOp":"awa"}})"),
         login,
         {},
         R"({"LoginOp":"awa","MotPasseOp":"s3cret"})",
         typeFailure("abilities")},
        {"logout sends no body", "POST", "/api/v1/auth/logout", json(R"({"message":"ok"})"), logout, {}, {}, "done"},
        {"logout ignores the body", "POST", "/api/v1/auth/logout", FakeReply::text(200, "<html>"), logout, {}, {}, "done"},
    });
}

TEST(AuthRemoteDataSource, RefusedLoginNeverShowsThePassword) {
    FakeServer server;
    ApiClient api{ApiClientOptions{.baseUrl = server.baseUrl(), .connectTimeout = 5s, .receiveTimeout = 5s}};
    server.on("POST", "/api/v1/auth/login").reply(401, Json{{"message", "Identifiants invalides"}});
    try {
        runTask(AuthRemoteDataSource(api).login({"awa", "s3cret"}));
        // Reached only when no exception came; without it, a login that went through would pass
        // the test unnoticed.
        FAIL() << "login succeeded";
    } catch (const HttpFailure& failure) {
        EXPECT_EQ(failure.statusCode, 401);
        EXPECT_FALSE(QString::fromUtf8(failure.what()).contains("s3cret"));
    }
}

}  // namespace
}  // namespace veltra::test::sources
