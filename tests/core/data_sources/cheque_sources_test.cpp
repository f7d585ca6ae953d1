/*
 * Pins down how the cheque data source talks to the API, one table row per situation. Each row
 * names a request (method, path, query, body), the reply the server gives, the call to make, and
 * the text that must come out. That text is either the JSON of what was read or an error with the
 * field where reading stopped. The sample replies at the top are shared by several rows, so
 * changing one of them changes the expected result of all the rows that use it.
 */
#include "data_sources/remote/cheque_remote_data_source.h"
#include "source_cases.h"

namespace veltra {
namespace {

using namespace test;

TEST(ChequeRemoteDataSource, Operations) {
    // The code and the balance come as text here on purpose, so that rows using this sample also
    // check the conversion to numbers.
    const char* book =
        R"({"CodeChequier":"5","CodeCompte":"001-000123","NumDebut":"0000001","NumFin":"0000030","solde":"1500.50"})";
    // What the sample above must turn into: "5" becomes 5 and "1500.50" becomes 1500.5. The range
    // bounds stay text, because as a number "0000001" would lose its leading zeros.
    const QString bookRead =
        R"({"CodeChequier":5,"CodeCompte":"001-000123","NumDebut":"0000001","NumFin":"0000030","solde":1500.5})";
    // Montant is text in the reply, and NumCheque must remain text for the same reason as the
    // range bounds.
    const char* cheque = R"({"NumCheque":"0000001","CodeChequier":"5","Statut":"ANNULE","Montant":"25000"})";
    // The amount is written 25000.0 and not 25000 because it is read as a floating-point value,
    // and the decimal part shows in the output.
    const QString chequeRead = R"({"NumCheque":"0000001","CodeChequier":5,"Statut":"ANNULE","Montant":25000.0})";
    // Page values used when the answer gives none. They do not come from the request: the row that
    // asks for page=2 and receives {} still expects current_page 1.
    const QString emptyPage = R"({"data":[],"current_page":1,"last_page":1,"per_page":20,"total":0})";
    // Cashing hands back the whole answer, so both the data envelope and the message beside it
    // have to survive.
    const char* cashed = R"({"data":{"CodeBrouillard":88},"message":"Chèque encaissé"})";
    // Mixes text and number counters, because the report rows are passed through as they are:
    // nb_total stays "25" while nb_utilises stays 20. The answer has no current_page or per_page,
    // so the expected result shows the defaults 1 and 20 next to the received 3 and 41.
    const char* report = R"({"data":[{"CodeChequier":4,"NumDebut":"0000031","nb_total":"25","nb_utilises":20,
        "nb_restants":5,"montant_encaisse":1500.0}],"last_page":3,"total":41})";
    // An absent filter and an empty one differ: leaving out the account gives page=1, while an
    // empty QString gives page=1&CodeCompte=. A single book is accepted inside a data envelope or
    // bare, but the next range is read from the top level alone, so an enveloped one fails at
    // NumDebut. When the answer itself has the wrong shape there is no field to name, and the
    // expected text ends after "type error at " with its trailing space.
    runSourceCases<ChequeRemoteDataSource>({
        {"books, no account", "GET", "/api/v1/chequiers", "page=1", "", ok(Json{{"data", {Json::parse(book)}}}),
         [](auto& s) { return outcome(s.getChequiers(1)); },
         QStringLiteral(R"({"data":[%1],"current_page":1,"last_page":1,"per_page":20,"total":0})").arg(bookRead)},
        {"books of an account", "GET", "/api/v1/chequiers", "page=2&CodeCompte=001-000123", "", ok("{}"),
         [](auto& s) { return outcome(s.getChequiers(2, QStringLiteral("001-000123"))); }, emptyPage},
        {"books, empty account text is still sent", "GET", "/api/v1/chequiers", "page=1&CodeCompte=", "", ok("{}"),
         [](auto& s) { return outcome(s.getChequiers(1, QString())); }, emptyPage},
        {"books, element not an object", "GET", "/api/v1/chequiers", "page=1", "", ok(R"({"data":[7]})"),
         [](auto& s) { return outcome(s.getChequiers(1)); }, "type error at data"},
        {"one book in its envelope", "GET", "/api/v1/chequiers/5", "", "", ok(Json{{"data", Json::parse(book)}}),
         [](auto& s) { return outcome(s.getChequier(5)); }, bookRead},
        {"one book without code", "GET", "/api/v1/chequiers/5", "", "", ok(R"({"CodeCompte":"C1"})"),
         [](auto& s) { return outcome(s.getChequier(5)); }, "format error at CodeChequier"},
        {"cheques of a book by status", "GET", "/api/v1/chequiers/5/cheques", "page=2&Statut=EMIS", "",
         ok(Json{{"data", {Json::parse(cheque)}}, {"meta", {{"current_page", 2}, {"last_page", 2}, {"total", 21}}}}),
         [](auto& s) { return outcome(s.getChequierCheques(5, 2, QStringLiteral("EMIS"))); },
         QStringLiteral(R"({"data":[%1],"current_page":2,"last_page":2,"per_page":20,"total":21})").arg(chequeRead)},
        {"cheques of a book, any status", "GET", "/api/v1/chequiers/5/cheques", "page=1", "",
         ok(R"({"data":[{"NumCheque":"1"},{"NumCheque":2}]})"), [](auto& s) { return outcome(s.getChequierCheques(5, 1)); },
         "type error at NumCheque"},
        {"next range, bare", "GET", "/api/v1/chequiers/next-range", "", "",
         ok(R"({"NumDebut":"0000031","NumFin":"0000060","extra":1})"), [](auto& s) { return outcome(s.getNextChequierRange()); },
         R"({"NumDebut":"0000031","NumFin":"0000060"})"},
        {"next range in an envelope fails", "GET", "/api/v1/chequiers/next-range", "", "",
         ok(R"({"data":{"NumDebut":"0000031","NumFin":"0000060"}})"), [](auto& s) { return outcome(s.getNextChequierRange()); },
         "type error at NumDebut"},
        {"next range as numbers fails", "GET", "/api/v1/chequiers/next-range", "", "",
         ok(R"({"NumDebut":"0000031","NumFin":60})"), [](auto& s) { return outcome(s.getNextChequierRange()); },
         "type error at NumFin"},
        {"next range, list answer", "GET", "/api/v1/chequiers/next-range", "", "", ok("[]"),
         [](auto& s) { return outcome(s.getNextChequierRange()); }, "type error at "},
        {"create a book", "POST", "/api/v1/chequiers", "",
         R"({"CodeCompte":"001-000123","NumDebut":"0000001","NumFin":"0000030"})", ok(book),
         [](auto& s) {
             // The JSON goes out as the body with nothing added or renamed. The reply is the bare
             // book, where the read of one book gets it in an envelope; both must give the same
             // result.
             return outcome(
                 s.createChequier(Json::parse(R"({"CodeCompte":"001-000123","NumDebut":"0000001","NumFin":"0000030"})")));
         },
         bookRead},
        {"report with only the account", "GET", "/api/v1/chequiers/rapport", "page=1&CodeCompte=C1", "", ok(report),
         [](auto& s) { return outcome(s.getRapportMad(1, QStringLiteral("C1"))); },
         R"({"data":[{"CodeChequier":4,"NumDebut":"0000031","nb_total":"25","nb_utilises":20,"nb_restants":5,)"
         R"("montant_encaisse":1500.0}],"current_page":1,"last_page":3,"per_page":20,"total":41})"},
        {"report with both dates", "GET", "/api/v1/chequiers/rapport", "page=2&date_debut=2025-01-01&date_fin=2025-01-31", "",
         ok("{}"),
         [](auto& s) {
             // The account sits before the dates in the argument list, so nullopt is needed to
             // reach them, and it keeps CodeCompte out of the query altogether.
             return outcome(s.getRapportMad(2, std::nullopt, QStringLiteral("2025-01-01"), QStringLiteral("2025-01-31")));
         },
         emptyPage},
        {"report, every filter in order", "GET", "/api/v1/chequiers/rapport",
         "page=1&date_debut=2025-01-01&date_fin=2025-01-31&CodeCompte=C1", "", ok("{}"),
         [](auto& s) {
             // The arguments run page, account, start, end, but the query puts the account last,
             // after both dates. The expected query fixes that order.
             return outcome(s.getRapportMad(1, QStringLiteral("C1"), QStringLiteral("2025-01-01"), QStringLiteral("2025-01-31")));
         },
         emptyPage},
        {"a cheque number is one encoded segment", "GET", "/api/v1/cheques/0000%2F12", "", "", ok(cheque),
         [](auto& s) { return outcome(s.getCheque(QStringLiteral("0000/12"))); }, chequeRead},
        {"cash: the answer comes back unchanged", "POST", "/api/v1/cheques/0000001/encaisser", "",
         R"({"Montant":25000.0,"NomOperateur":"Yao","Observation":"RAS"})", ok(cashed),
         [](auto& s) {
             // The expected value is the reply parsed and dumped again, so spacing in the sample
             // does not matter, but a lost key or an unwrapped envelope would show.
             return outcome(s.encaisserCheque(QStringLiteral("0000001"),
                                              Json::parse(R"({"Montant":25000.0,"NomOperateur":"Yao","Observation":"RAS"})")));
         },
         QString::fromUtf8(Json::parse(cashed).dump())},
        {"cash, list answer", "POST", "/api/v1/cheques/0000001/encaisser", "", R"({"Montant":1.0})", ok("[]"),
         [](auto& s) {
             // A body holding nothing but the amount is still sent: the source does not insist on
             // NomOperateur. The failure comes from the answer, which must be an object even
             // though its content is otherwise passed through unread.
             return outcome(s.encaisserCheque(QStringLiteral("0000001"), Json{{"Montant", 1.0}}));
         },
         "type error at "},
        {"cancel", "POST", "/api/v1/cheques/0000001/annuler", "", R"({"Observation":"Chèque perdu"})",
         ok(Json{{"data", Json::parse(cheque)}}),
         [](auto& s) { return outcome(s.annulerCheque(QStringLiteral("0000001"), QStringLiteral("Chèque perdu"))); }, chequeRead},
        {"reject", "POST", "/api/v1/cheques/0000001/rejeter", "", R"({"Observation":""})", ok(cheque),
         [](auto& s) { return outcome(s.rejeterCheque(QStringLiteral("0000001"), QString())); }, chequeRead},
        {"reject, text answer", "POST", "/api/v1/cheques/0000001/rejeter", "", R"({"Observation":"x"})",
         FakeReply::text(200, "<html>"),
         [](auto& s) { return outcome(s.rejeterCheque(QStringLiteral("0000001"), QStringLiteral("x"))); }, "type error at "},
    });
}

}  // namespace
}  // namespace veltra
