/*
 * Checks the cash desk and transaction data sources, first with tables of requests and replies,
 * then with a test that looks at the headers of repeated deposits. The desk table is mostly about
 * telling "no desk is open" from an answer that cannot be read. The transaction table covers the
 * daily journal and the exact body of a deposit. The last test runs its own fake server, since it
 * must compare several requests with one another.
 */
#include "data_sources/remote/guichet_remote_data_source.h"
#include "data_sources/remote/transaction_remote_data_source.h"
#include "source_cases.h"

namespace veltra {
namespace {

using namespace test;

// Opening and closing both read the desk that comes back, so an answer without IndexGuichet is an
// error there, while the read of the current desk can give "none".
TEST(GuichetRemoteDataSource, Operations) {
    // Shared by the rows that read the current desk, because there the reply is the only thing
    // that changes.
    auto current = [](auto& s) { return outcome(s.getCurrentGuichet()); };
    const char* path = "/api/v1/guichets/current";
    // For the current desk, data decides the outcome. If it is missing, null or an empty object,
    // the result is "none", and so is a 204 without a body; a bare desk without the envelope
    // counts as none too. If data holds something else, such as [1], the envelope itself is read
    // as the desk: it fails without an index, and gives desk 3 when IndexGuichet is 3. In the
    // close row the call takes the amount handed over before the physical cash, the reverse of the
    // body, so 95000 and 120000.5 must not be swapped.
    runSourceCases<GuichetRemoteDataSource>({
        {"open desk in its envelope", "GET", path, "", "", ok(R"({"data":{"IndexGuichet":"7","SoldeOuverture":"150000"}})"),
         current, R"({"IndexGuichet":7,"SoldeOuverture":150000.0})"},
        {"empty desk object", "GET", path, "", "", ok(R"({"data":{}})"), current, "none"},
        {"null desk", "GET", path, "", "", ok(R"({"data":null})"), current, "none"},
        {"empty answer object", "GET", path, "", "", ok("{}"), current, "none"},
        {"bare desk means none", "GET", path, "", "", ok(R"({"IndexGuichet":7})"), current, "none"},
        {"no body", "GET", path, "", "", FakeReply::text(204, ""), current, "none"},
        {"data not an object: the envelope is read", "GET", path, "", "", ok(R"({"data":[1]})"), current,
         "format error at IndexGuichet"},
        {"envelope carrying the index", "GET", path, "", "", ok(R"({"data":[1],"IndexGuichet":3})"), current,
         R"({"IndexGuichet":3})"},
        {"list answer", "GET", path, "", "", ok("[]"), current, "type error at "},
        {"text answer", "GET", path, "", "", FakeReply::text(200, "<html>maintenance</html>", "text/html"), current,
         "type error at "},
        {"open", "POST", "/api/v1/guichets/ouvrir", "", R"({"SoldeOuverture":150000.0})",
         ok(R"({"data":{"IndexGuichet":8,"LoginOp":"caisse1","SoldeOuverture":150000}})"),
         [](auto& s) { return outcome(s.ouvrirGuichet(150000)); },
         R"({"IndexGuichet":8,"LoginOp":"caisse1","SoldeOuverture":150000.0})"},
        // Two different amounts: the physical cash goes first, the amount handed over second.
        {"close", "PUT", "/api/v1/guichets/7/fermer", "", R"({"SoldePhysique":120000.5,"MontantVerse":95000.0})",
         ok(R"({"IndexGuichet":7,"DateFermeture":"2025-03-07 18:00:00","MontantVerse":95000,"SoldePhysique":"120000.5"})"),
         [](auto& s) { return outcome(s.fermerGuichet(7, 95000, 120000.5)); },
         R"({"IndexGuichet":7,"DateFermeture":"2025-03-07 18:00:00","SoldePhysique":120000.5,"MontantVerse":95000.0})"},
        {"closed desk without index", "PUT", "/api/v1/guichets/7/fermer", "", R"({"SoldePhysique":1.0,"MontantVerse":2.0})",
         ok(R"({"data":{"LoginOp":"x"}})"), [](auto& s) { return outcome(s.fermerGuichet(7, 2, 1)); },
         "format error at IndexGuichet"},
    });
}

// Unlike a journal page, which is read line by line, a deposit answer comes back whole once it is
// known to be an object.
TEST(TransactionRemoteDataSource, Operations) {
    // Fields are filled by position: account, amount, operator, document type, document number,
    // reason. The last three are all texts, so a swap would still compile; the expected body is
    // what catches it.
    const DepotRequest byThirdParty{"001-000123", 15000, "Yao Kouassi", "CNI", "CI-123", "Épargne"};
    // The three absent values must go out as null keys, not be left out of the body.
    const DepotRequest plain{"001-000123", 2500.5, "Awa", std::nullopt, std::nullopt, std::nullopt};
    // Serves as both the reply and the expected result, so the envelope and the message have to be
    // kept.
    const char* answer = R"({"data":{"CodeBrouillard":12,"CodeCompte":"001-000123","Credit":15000.0},"message":"ok"})";
    // The journal date is sent as given, with no check of its form: "x" goes out as date=x. A line
    // without CodeBrouillard fails the page, even when the line before it is good.
    runSourceCases<TransactionRemoteDataSource>({
        {"journal of a day", "GET", "/api/v1/brouillards", "page=2&date=2025-03-07", "",
         ok(R"({"data":[{"CodeBrouillard":"12","Debit":"5000"}],"meta":{"current_page":2,"last_page":2,"total":21}})"),
         [](auto& s) { return outcome(s.getBrouillards(QStringLiteral("2025-03-07"), 2)); },
         R"({"data":[{"CodeBrouillard":12,"Debit":5000.0}],"current_page":2,"last_page":2,"per_page":20,"total":21})"},
        {"journal line without code fails the page", "GET", "/api/v1/brouillards", "page=1&date=2025-03-07", "",
         ok(R"({"data":[{"CodeBrouillard":1},{"Debit":"5000"}]})"),
         [](auto& s) { return outcome(s.getBrouillards(QStringLiteral("2025-03-07"), 1)); }, "format error at CodeBrouillard"},
        {"journal element not an object", "GET", "/api/v1/brouillards", "page=1&date=x", "", ok(R"({"data":["a"]})"),
         [](auto& s) { return outcome(s.getBrouillards(QStringLiteral("x"), 1)); }, "type error at data"},
        {"deposit by a third party", "POST", "/api/v1/transactions/depot", "",
         R"({"CodeCompte":"001-000123","Montant":15000.0,"NomOperateur":"Yao Kouassi","CodePieceId":"CNI","NumPieceId":"CI-123","Motif":"Épargne"})",
         ok(answer), [byThirdParty](auto& s) { return outcome(s.depot(byThirdParty)); }, answer},
        {"deposit, absent keys as null", "POST", "/api/v1/transactions/depot", "",
         R"({"CodeCompte":"001-000123","Montant":2500.5,"NomOperateur":"Awa","CodePieceId":null,"NumPieceId":null,"Motif":null})",
         ok("{}"), [plain](auto& s) { return outcome(s.depot(plain)); }, "{}"},
        {"deposit answer not an object", "POST", "/api/v1/transactions/depot", "",
         R"({"CodeCompte":"001-000123","Montant":2500.5,"NomOperateur":"Awa","CodePieceId":null,"NumPieceId":null,"Motif":null})",
         ok("[1]"), [plain](auto& s) { return outcome(s.depot(plain)); }, "type error at "},
    });
}

}  // namespace
}  // namespace veltra

namespace veltra {
namespace {

// A deposit goes under an operation key: the caller's when given (a retry of the same action),
// a fresh one per call otherwise.
TEST(TransactionRemoteDataSource, DepositCarriesAnOperationKey) {
    using namespace std::chrono_literals;
    // Declared before the client and the source so that it is destroyed after them.
    test::FakeServer server;
    // The content of the reply does not matter here, as long as it is an object that the deposit
    // accepts.
    server.on("POST", "/api/v1/transactions/depot").reply(200, Json{{"data", Json::object()}});
    ApiClient api{ApiClientOptions{.baseUrl = server.baseUrl(), .connectTimeout = 5s, .receiveTimeout = 5s}};
    TransactionRemoteDataSource source(api);
    const DepotRequest request{"001-000123", 2500, "Awa", std::nullopt, std::nullopt, std::nullopt};
    // Two identical deposits without a key stand for two separate actions. The request data is the
    // same, so a key derived from it would make these two calls look like one.
    test::runTask(source.depot(request));
    test::runTask(source.depot(request));
    // The same key given twice stands for a retry, and it must reach the server unchanged both
    // times.
    test::runTask(source.depot(request, QStringLiteral("given-key")));
    test::runTask(source.depot(request, QStringLiteral("given-key")));
    const auto& sent = server.requests();
    // ASSERT stops the test here if a request is missing; the lines below index up to sent[3] and
    // would otherwise read past the end.
    ASSERT_EQ(sent.size(), 4u);
    // Needed beside the comparison that follows: an empty first key and a filled second one would
    // also differ.
    EXPECT_FALSE(sent[0].header("Idempotency-Key").isEmpty());
    EXPECT_NE(sent[0].header("Idempotency-Key"), sent[1].header("Idempotency-Key"));
    EXPECT_EQ(sent[2].header("Idempotency-Key"), "given-key");
    EXPECT_EQ(sent[3].header("Idempotency-Key"), "given-key");
}

}  // namespace
}  // namespace veltra
