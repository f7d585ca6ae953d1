/*
 * Checks the credit data source, which covers credit products, loan simulation and the steps of a
 * credit request. Each row gives the request line, the scripted reply, the call, then the query,
 * the body and the expected result, so the reply and the call come before the query and the body.
 * Most expected results are built by running the same sample through the model's own fromJson and
 * toString. These rows therefore check the request and the unwrapping of the answer, not the
 * conversion of single fields.
 */
#include "data_sources/remote/credit_remote_data_source.h"
#include "remote_source_cases.h"

namespace veltra::test::sources {
namespace {

// Has a rate given as text and a nested list, so reading it goes through both a numeric conversion
// and a child object.
const Json pme = Json::parse(R"({"CodeCredit":"PME","TauxInteret":"7.5","DureePret":12,
                                 "credit_comptes":[{"id":4,"CodeProduit":"EP01"}]})");
// The smallest request used by the rows: it has the id, without which reading fails with a format
// error.
const Json demande = Json::parse(R"({"id":15,"CodeCompte":"00123","Statut":"en_attente"})");
// The figures agree with one another for 1500000 over 12 months at 7.5 %: capital 1500000 / 12 =
// 125000, total interest 112500, monthly interest 112500 / 12 = 9375, instalment 125000 + 9375 =
// 134375, balance left 1500000 - 125000 = 1375000. The total interest is text while the total
// repaid is a number, so both forms are read.
const Json simulation = Json::parse(R"({"echeancier":[{"numero":1,"date":"2025-01-31","capital":125000,
                                        "interet":9375,"mensualite":134375,"solde_restant":1375000}],
                                        "total_interets":"112500","total_remboursement":1612500})");

// Wraps the given items with fixed paging values: 93 entries at 20 a page make 5 pages. The values
// do not follow the number of items passed, so a page of one item still reports a total of 93.
Json page(const Json& items) {
    return {{"data", items}, {"meta", {{"current_page", 2}, {"last_page", 5}, {"per_page", 20}, {"total", 93}}}};
}

// Adapts a call on the data source to the form the case table needs, a function from an ApiClient
// to a text. This lets a row name just the operation and its arguments.
template <class Op>
std::function<QString(ApiClient&)> op(Op call) {
    // The call is captured by copy because the returned function runs after op has ended. The
    // source is local to the function, so result must produce its text before the source is
    // destroyed; handing out an unfinished task instead would leave it with a dangling source.
    return [call](ApiClient& a) {
        CreditRemoteDataSource source(a);
        return result(call(source));
    };
}

// Request paths differ by family: products and simulation are under credits, request steps under
// demandes-credit, with the step name as the last segment.
TEST(CreditRemoteDataSource, RequestsAndAnswers) {
    using S = CreditRemoteDataSource;
    // Shared by the rows for reading, creating and updating a product, whether the reply is bare
    // or in an envelope.
    const QString credit = Credit::fromJson(pme).toString();
    // Expected after each request step that succeeds, since the replies carry this same request.
    const QString request = DemandeCredit::fromJson(demande).toString();
    // The same request inside a data envelope. Rows alternate between this and the bare form, and
    // both must read alike.
    const Json wrapped = {{"data", demande}};
    // Captured by value in the lambdas that use it, so each row works on its own copy.
    const Json form = Json::parse(R"({"CodeCredit":"PME","LibelleCredit":"Crédit PME","PeriodeInteret":"AN",
                                      "TauxInteret":7.5,"MontantMaximum":5000000.0,"DureePret":12,"DiffereMaximum":3})");
    // The exact body for the form above; the two adjacent literals join into one text. Amounts
    // keep their decimal, as in 5000000.0, while the durations stay integers.
    const char* formText = R"({"CodeCredit":"PME","LibelleCredit":"Crédit PME","PeriodeInteret":"AN",)"
                           R"("TauxInteret":7.5,"MontantMaximum":5000000.0,"DureePret":12,"DiffereMaximum":3})";
    // What happens to an empty or zero option depends on the operation. A deferral of 0 is sent as
    // "DiffereMois":0, and leaving it out drops the key. Approval with empty observations sends
    // "ObservationsOp":"", but a transfer with empty observations sends {}, the same as with none.
    // Simulation reads a bare answer, so an enveloped one fails at echeancier. In page({pme, 3})
    // the second element is not an object, and the whole page fails at data. A CodeCredit sent
    // back as the number 1 is refused, not turned into text.
    runCases({
        {"getCredits: page", "GET", "/api/v1/credits", json(page({pme})), op([](S& s) { return s.getCredits(2); }),
         "page=2", {}, PaginatedResponse<Credit>::fromJson(page({pme})).toString()},
        {"getCredits: one bad element fails the page", "GET", "/api/v1/credits", json(page({pme, 3})),
         op([](S& s) { return s.getCredits(1); }), "page=1", {}, typeFailure("data")},
        {"getCredits: not an object", "GET", "/api/v1/credits", json("[]"), op([](S& s) { return s.getCredits(1); }),
         "page=1", {}, typeFailure("")},
        {"getCredit: code is one encoded segment", "GET", "/api/v1/credits/PME%2F2%20%C3%A9", json({{"data", pme}}),
         op([](S& s) { return s.getCredit("PME/2 é"); }), {}, {}, credit},
        {"createCredit: caller's map unchanged", "POST", "/api/v1/credits", json(pme),
         op([form](S& s) { return s.createCredit(form); }), {}, formText, credit},
        {"updateCredit", "PUT", "/api/v1/credits/PME", json({{"data", pme}}),
         op([form](S& s) { return s.updateCredit("PME", form); }), {}, formText, credit},
        {"updateCredit: answer without a code", "PUT", "/api/v1/credits/PME", json({{"data", {{"CodeCredit", 1}}}}),
         op([form](S& s) { return s.updateCredit("PME", form); }), {}, formText, typeFailure("CodeCredit")},
        {"simuler without deferral", "POST", "/api/v1/credits/simuler", json(simulation),
         op([](S& s) { return s.simuler("PME", 12, 1500000); }), {},
         R"({"CodeCredit":"PME","Montant":1500000.0,"DureeMois":12})",
         SimulationResult::fromJson(simulation).toString()},
        {"simuler with deferral 0; an enveloped answer fails", "POST", "/api/v1/credits/simuler",
         json({{"data", simulation}}), op([](S& s) { return s.simuler("PME", 12, 1500000.5, 0); }), {},
         R"({"CodeCredit":"PME","Montant":1500000.5,"DureeMois":12,"DiffereMois":0})", typeFailure("echeancier")},
        {"getDemandes: page only", "GET", "/api/v1/demandes-credit", json(page({demande})),
         op([](S& s) { return s.getDemandes(2); }), "page=2", {},
         PaginatedResponse<DemandeCredit>::fromJson(page({demande})).toString()},
        {"getDemandes: page then status", "GET", "/api/v1/demandes-credit", json(R"({"data":[]})"),
         op([](S& s) { return s.getDemandes(1, "en_attente"); }), "page=1&statut=en_attente", {},
         PaginatedResponse<DemandeCredit>{}.toString()},
        {"getDemandes: status fully encoded", "GET", "/api/v1/demandes-credit", json(R"({"data":[]})"),
         op([](S& s) { return s.getDemandes(1, "a+b é&c"); }), "page=1&statut=a%2Bb%20%C3%A9%26c", {},
         PaginatedResponse<DemandeCredit>{}.toString()},
        {"getDemande: bare", "GET", "/api/v1/demandes-credit/15", json(demande),
         op([](S& s) { return s.getDemande(15); }), {}, {}, request},
        {"getDemande: answer without id", "GET", "/api/v1/demandes-credit/15", json(R"({"CodeCompte":"00123"})"),
         op([](S& s) { return s.getDemande(15); }), {}, {}, readFailure(JsonReadError::Kind::format, "id")},
        {"approveDemande without observations", "PUT", "/api/v1/demandes-credit/15/approuver", json(wrapped),
         op([](S& s) { return s.approveDemande(15, "PME"); }), {}, R"({"CodeCredit":"PME"})", request},
        {"approveDemande with empty observations", "PUT", "/api/v1/demandes-credit/15/approuver", json(demande),
         op([](S& s) { return s.approveDemande(15, "PME", ""); }), {}, R"({"CodeCredit":"PME","ObservationsOp":""})",
         request},
        {"rejectDemande", "PUT", "/api/v1/demandes-credit/15/rejeter", json(wrapped),
         op([](S& s) { return s.rejectDemande(15, "non"); }), {}, R"({"ObservationsOp":"non"})", request},
        {"refuserDemande", "PUT", "/api/v1/demandes-credit/15/refuser", json(demande),
         op([](S& s) { return s.refuserDemande(15, ""); }), {}, R"({"ObservationsOp":""})", request},
        {"renvoyerDemande without target step", "PUT", "/api/v1/demandes-credit/15/renvoyer", json(wrapped),
         op([](S& s) { return s.renvoyerDemande(15, "pièces manquantes"); }), {},
         R"({"ObservationsOp":"pièces manquantes"})", request},
        {"renvoyerDemande with target step", "PUT", "/api/v1/demandes-credit/15/renvoyer", json(wrapped),
         op([](S& s) { return s.renvoyerDemande(15, "pièces manquantes", 3); }), {},
         R"({"ObservationsOp":"pièces manquantes","ProgressionCible":3})", request},
        {"transfererDemande without observations", "PUT", "/api/v1/demandes-credit/15/transferer", json(wrapped),
         op([](S& s) { return s.transfererDemande(15); }), {}, "{}", request},
        {"transfererDemande with empty observations", "PUT", "/api/v1/demandes-credit/15/transferer", json(wrapped),
         op([](S& s) { return s.transfererDemande(15, ""); }), {}, "{}", request},
        {"transfererDemande with observations", "PUT", "/api/v1/demandes-credit/15/transferer", json(demande),
         op([](S& s) { return s.transfererDemande(15, "vu"); }), {}, R"({"ObservationsOp":"vu"})", request},
    });
}

}  // namespace
}  // namespace veltra::test::sources
