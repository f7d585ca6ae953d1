/*
 * Checks the requests and answers of the customer and account data sources against a scripted
 * server. Each test is one table: a row gives the expected request, the reply, the call, and the
 * text of the result or of the failure. Both sources read paged lists and single items, but they
 * treat optional query values and badly shaped answers differently from one operation to the next,
 * and the rows record those differences. Sample replies and their expected readings are kept in
 * pairs, so the two halves of a pair must be edited together.
 */
#include "data_sources/remote/client_remote_data_source.h"
#include "data_sources/remote/compte_remote_data_source.h"
#include "source_cases.h"

namespace veltra {
namespace {

using namespace test;

// NbEnfant and CodeClient are text here to exercise the conversion; the accented name checks that
// UTF-8 passes through intact.
const char* kClient = R"({"CodeClient":"42","Nom":"Koné","NbEnfant":"3"})";
// Reading of the sample above, with "42" and "3" turned into the integers 42 and 3.
const QString kClientRead = R"({"CodeClient":42,"Nom":"Koné","NbEnfant":3})";

// Covers the customer calls, including the list of a customer's accounts, which is not paged and
// may come bare or under data.
TEST(ClientRemoteDataSource, Operations) {
    // One code is a number and the other a text, and both must come out as numbers. The paging
    // values sit under meta here, while other rows have them at the top level; both places are
    // read.
    const Json page = Json::parse(R"({"data":[{"CodeClient":1,"Nom":"A"},{"CodeClient":"2","Nom":"B"}],
        "meta":{"current_page":2,"last_page":5,"per_page":20,"total":93}})");
    // The null entries are deliberate: a field set to null must reach the server as null, which is
    // not the same as leaving the key out.
    const Json data = Json::parse(R"({"Nom":"Koné","Prenoms":null,"NbEnfant":3,"CodeCommune":null})");
    // The body expected for both create and update, nulls included.
    const QByteArray dataBody = R"({"Nom":"Koné","Prenoms":null,"NbEnfant":3,"CodeCommune":null})";
    // Search text is percent-encoded in full: in "Koné A+B&c=1" the space becomes %20, + becomes
    // %2B, & becomes %26 and = becomes %3D. A raw & would end the value and start another
    // parameter. An empty search is dropped, yet two spaces are sent as %20%20, since nothing is
    // trimmed. One customer without Nom fails the whole page instead of being skipped. For the
    // accounts, a data value that is not a list gives an empty list, but a list with a non-object
    // in it fails. Delete succeeds on an HTML reply because its body is not read.
    runSourceCases<ClientRemoteDataSource>({
        {"page with search", "GET", "/api/v1/clients", "page=2&search=Kon%C3%A9%20A%2BB%26c%3D1", "", ok(page),
         [](auto& s) { return outcome(s.getClients(2, QStringLiteral("Koné A+B&c=1"))); },
         R"({"data":[{"CodeClient":1,"Nom":"A"},{"CodeClient":2,"Nom":"B"}],"current_page":2,"last_page":5,"per_page":20,"total":93})"},
        {"empty search is not sent", "GET", "/api/v1/clients", "page=1", "", ok(R"({"data":[],"total":0})"),
         [](auto& s) { return outcome(s.getClients(1, QString())); },
         R"({"data":[],"current_page":1,"last_page":1,"per_page":20,"total":0})"},
        {"blank search is sent untrimmed", "GET", "/api/v1/clients", "page=1&search=%20%20", "", ok("{}"),
         [](auto& s) { return outcome(s.getClients(1, QStringLiteral("  "))); },
         R"({"data":[],"current_page":1,"last_page":1,"per_page":20,"total":0})"},
        {"no search", "GET", "/api/v1/clients", "page=3", "", ok(R"({"data":[],"current_page":3})"),
         [](auto& s) { return outcome(s.getClients(3)); },
         R"({"data":[],"current_page":3,"last_page":1,"per_page":20,"total":0})"},
        {"one bad customer fails the page", "GET", "/api/v1/clients", "page=1", "",
         ok(R"({"data":[{"CodeClient":1,"Nom":"A"},{"CodeClient":2}]})"), [](auto& s) { return outcome(s.getClients(1)); },
         "type error at Nom"},
        {"page answer not an object", "GET", "/api/v1/clients", "page=1", "", ok("[]"),
         [](auto& s) { return outcome(s.getClients(1)); }, "type error at "},
        {"one customer in its envelope", "GET", "/api/v1/clients/42", "", "", ok(Json{{"data", Json::parse(kClient)}}),
         [](auto& s) { return outcome(s.getClient(42)); }, kClientRead},
        {"one customer bare", "GET", "/api/v1/clients/42", "", "", ok(kClient), [](auto& s) { return outcome(s.getClient(42)); },
         kClientRead},
        {"one customer, list answer", "GET", "/api/v1/clients/42", "", "", ok("[]"),
         [](auto& s) { return outcome(s.getClient(42)); }, "type error at "},
        {"accounts under data", "GET", "/api/v1/clients/42/comptes", "", "",
         ok(R"({"data":[{"CodeCompte":"C1","solde":"1500"},{"CodeCompte":"C2"}]})"),
         [](auto& s) { return outcome(s.getClientComptes(42)); }, R"([{"CodeCompte":"C1","solde":1500.0},{"CodeCompte":"C2"}])"},
        {"accounts bare", "GET", "/api/v1/clients/42/comptes", "", "", ok(R"([{"CodeCompte":"C1"}])"),
         [](auto& s) { return outcome(s.getClientComptes(42)); }, R"([{"CodeCompte":"C1"}])"},
        {"accounts data not a list", "GET", "/api/v1/clients/42/comptes", "", "", ok(R"({"data":{"CodeCompte":"C1"}})"),
         [](auto& s) { return outcome(s.getClientComptes(42)); }, "[]"},
        {"accounts with a non-object", "GET", "/api/v1/clients/42/comptes", "", "", ok(R"([{"CodeCompte":"C1"},3])"),
         [](auto& s) { return outcome(s.getClientComptes(42)); }, "type error at data"},
        {"create", "POST", "/api/v1/clients", "", dataBody, ok(Json{{"data", Json::parse(kClient)}}),
         [data](auto& s) { return outcome(s.createClient(data)); }, kClientRead},
        {"update", "PUT", "/api/v1/clients/42", "", dataBody, ok(kClient),
         [data](auto& s) { return outcome(s.updateClient(42, data)); }, kClientRead},
        {"delete ignores the answer", "DELETE", "/api/v1/clients/17", "", "", FakeReply::text(200, "<html>ok</html>"),
         [](auto& s) { return outcome(s.deleteClient(17)); }, "done"},
        {"server failure reaches the caller", "GET", "/api/v1/clients/7", "", "", FakeReply::json(500, Json{{"message", "boom"}}),
         [](auto& s) { return outcome(s.getClient(7)); }, "http failure 500"},
    });
}

// Covers the account calls: the paged list, one account with its nested product, the movements
// over a period, and creation.
TEST(CompteRemoteDataSource, Operations) {
    // The code holds a slash and a space so that it can test path encoding: it must travel as the
    // single segment 001%2F%202. Left raw, the slash would split the path in two.
    const char* compte = R"({"CodeCompte":"001/ 2","RetraitMax":"150000","produit":{"CodeProduit":"EP","DepotMin":500}})";
    // Conversion reaches into the nested product: RetraitMax goes from the text "150000" to
    // 150000.0, and DepotMin from the integer 500 to 500.0. The code itself keeps its slash and
    // space.
    const QString compteRead = R"({"CodeCompte":"001/ 2","RetraitMax":150000.0,"produit":{"CodeProduit":"EP","DepotMin":500.0}})";
    // Passed to the create call as it stands; the expected body in the create row repeats the same
    // keys and values.
    const Json request = Json::parse(R"({"CodeProduit":"EP","TypeClient":"INDIVIDUEL","RetraitMax":150000.0,"CodeClient":42})");
    // Amounts may arrive as text, but paging values may not: "total":"3" fails the page. In a
    // movement, a CodeBrouillard of "x" cannot be read as a number and is left out of the result,
    // whereas a missing CodeMouvement fails the whole page. An empty search is not sent, but an
    // empty start date is, as date_from=; for the period, nullopt is what leaves a bound out.
    runSourceCases<CompteRemoteDataSource>({
        {"page with search", "GET", "/api/v1/comptes", "page=2&search=ABC", "",
         ok(Json{{"data", {Json::parse(compte)}}, {"current_page", 2}, {"last_page", 2}, {"per_page", 20}, {"total", 21}}),
         [](auto& s) { return outcome(s.getComptes(2, QStringLiteral("ABC"))); },
         QStringLiteral(R"({"data":[%1],"current_page":2,"last_page":2,"per_page":20,"total":21})").arg(compteRead)},
        {"empty search is not sent", "GET", "/api/v1/comptes", "page=1", "", ok("{}"),
         [](auto& s) { return outcome(s.getComptes(1, QString())); },
         R"({"data":[],"current_page":1,"last_page":1,"per_page":20,"total":0})"},
        {"paging number as text fails", "GET", "/api/v1/comptes", "page=1", "", ok(R"({"data":[],"total":"3"})"),
         [](auto& s) { return outcome(s.getComptes(1)); }, "type error at total"},
        {"code is one encoded segment", "GET", "/api/v1/comptes/001%2F%202", "", "", ok(Json{{"data", Json::parse(compte)}}),
         [](auto& s) { return outcome(s.getCompte(QStringLiteral("001/ 2"))); }, compteRead},
        {"account bare", "GET", "/api/v1/comptes/C1", "", "", ok(R"({"CodeCompte":"C1","GsmCompte":"07"})"),
         [](auto& s) { return outcome(s.getCompte(QStringLiteral("C1"))); }, R"({"CodeCompte":"C1","GsmCompte":"07"})"},
        {"account with a bad product", "GET", "/api/v1/comptes/C1", "", "", ok(R"({"CodeCompte":"C1","produit":[]})"),
         [](auto& s) { return outcome(s.getCompte(QStringLiteral("C1"))); }, "type error at produit"},
        {"movements, no period", "GET", "/api/v1/comptes/C1/mouvements", "page=1", "",
         ok(R"({"data":[{"CodeMouvement":"7","Credit":"5000","CodeBrouillard":"x"}],"meta":{"total":1}})"),
         [](auto& s) { return outcome(s.getMouvements(QStringLiteral("C1"), std::nullopt, std::nullopt, 1)); },
         R"({"data":[{"CodeMouvement":7,"Credit":5000.0}],"current_page":1,"last_page":1,"per_page":20,"total":1})"},
        {"movements, period", "GET", "/api/v1/comptes/C%201/mouvements", "page=2&date_from=2025-01-01&date_to=2025-03-31", "",
         ok("{}"),
         [](auto& s) {
             // The page is the last argument but the first query parameter. The space in "C 1" is
             // encoded as %20 in the path.
             return outcome(
                 s.getMouvements(QStringLiteral("C 1"), QStringLiteral("2025-01-01"), QStringLiteral("2025-03-31"), 2));
         },
         R"({"data":[],"current_page":1,"last_page":1,"per_page":20,"total":0})"},
        {"movements, empty start is sent", "GET", "/api/v1/comptes/C1/mouvements", "page=1&date_from=", "", ok("{}"),
         [](auto& s) { return outcome(s.getMouvements(QStringLiteral("C1"), QString(), std::nullopt, 1)); },
         R"({"data":[],"current_page":1,"last_page":1,"per_page":20,"total":0})"},
        {"movement without number fails the page", "GET", "/api/v1/comptes/C1/mouvements", "page=1", "",
         ok(R"({"data":[{"CodeMouvement":1},{"Debit":2}]})"),
         [](auto& s) { return outcome(s.getMouvements(QStringLiteral("C1"), std::nullopt, std::nullopt, 1)); },
         "format error at CodeMouvement"},
        {"create", "POST", "/api/v1/comptes", "",
         R"({"CodeProduit":"EP","TypeClient":"INDIVIDUEL","RetraitMax":150000.0,"CodeClient":42})",
         ok(Json{{"data", Json::parse(compte)}}), [request](auto& s) { return outcome(s.createCompte(request)); }, compteRead},
    });
}

}  // namespace
}  // namespace veltra
