/*
 * Checks the admin, coffre and report data sources against tables of HTTP exchanges. Each row
 * names the case, then gives the method, the path, the server's answer, the call to make, the
 * expected query and body, and the outcome as text: a described value, "done" or a type failure.
 * op turns a call on a source into the function a row needs, and runCases takes the rows. Paths
 * and queries are written in their encoded form, so the rows cover the encoding too.
 */
#include "data_sources/remote/admin_remote_data_source.h"
#include "data_sources/remote/coffre_remote_data_source.h"
#include "data_sources/remote/report_remote_data_source.h"
#include "remote_source_cases.h"

namespace veltra::test::sources {
namespace {

// Wraps a call on a Source as a function of the client alone, so one table can hold calls with
// different result types. The source lives only inside that function, so result has to finish the
// call before it returns. The call is captured by value because the function outlives op.
template <class Source, class Op>
std::function<QString(ApiClient&)> op(Op call) {
    return [call](ApiClient& a) {
        Source source(a);
        return result(call(source));
    };
}

const Json groupe = Json::parse(R"({"CodeGroupe":"CAI","AttributGroupe":"Caisse","abilities":["clients:view"],
                                    "operateurs_count":2})");
const Json operateur = Json::parse(R"({"LoginOp":"awa","CodeGroupe":"CAI"})");

TEST(AdminRemoteDataSource, RequestsAndAnswers) {
    using S = AdminRemoteDataSource;
    const auto getGroupes = op<S>([](S& s) { return s.getGroupes(); });
    // Expected for both a bare [groupe] and {"data":[groupe]}, as the source accepts either. In
    // the rows, braces around the single value groupe make a one-element array.
    const QString groupes = describe(Json::array({groupe}));
    // This is what the caller sends, while groupe is what the server answers. Their abilities
    // differ, so a source that returned its input instead of reading the answer would fail the
    // comparison.
    const Json groupeData = Json::parse(R"({"CodeGroupe":"CAI","AttributGroupe":"Caisse","abilities":["*"]})");
    const char* groupeBody = R"({"CodeGroupe":"CAI","AttributGroupe":"Caisse","abilities":["*"]})";
    const Json operateurData = Json::parse(R"({"LoginOp":"awa","MotPasseOp":"x","CodeGroupe":"CAI"})");
    const char* operateurBody = R"({"LoginOp":"awa","MotPasseOp":"x","CodeGroupe":"CAI"})";
    // Built with the model's own fromJson, so the rows check that the source hands the right part
    // of the answer to the model, not how the model reads it.
    const QString awa = Operateur::fromJson(operateur).toString();
    const Json operateurs = {{"data", {operateur}}, {"current_page", 1}, {"total", 1}};
    // Three rows share this page because the search text changes the request, not the answer: no
    // argument gives page=1, "" gives page=1&search=, and "awa d+" gives search=awa%20d%2B, where
    // a raw plus could be read as a space.
    const QString operateursPage = PaginatedResponse<Operateur>::fromJson(operateurs).toString();
    // Codes and logins form one path segment: "CAI/..?" becomes CAI%2F..%3F, since a raw slash or
    // question mark would split the path or start the query. getGroupes turns an answer without a
    // list into an empty one, while a single bad element makes getOperateurs fail the whole page.
    // deleteGroupe and resetPassword read no value, so an empty or plain-text answer still ends as
    // "done".
    runCases({
        {"getGroupes: bare list", "GET", "/api/v1/admin/groupes", json(Json::array({groupe})), getGroupes, {}, {},
         groupes},
        {"getGroupes: list under data", "GET", "/api/v1/admin/groupes", json({{"data", {groupe}}}), getGroupes, {}, {},
         groupes},
        {"getGroupes: no list gives none", "GET", "/api/v1/admin/groupes", json(R"({"data":{}})"), getGroupes, {}, {},
         "[]"},
        {"getGroupes: text gives none", "GET", "/api/v1/admin/groupes", FakeReply::text(200, "groupes"), getGroupes,
         {}, {}, "[]"},
        {"createGroupe: inner object", "POST", "/api/v1/admin/groupes", json({{"data", groupe}}),
         op<S>([groupeData](S& s) { return s.createGroupe(groupeData); }), {}, groupeBody, describe(groupe)},
        {"createGroupe: bare object", "POST", "/api/v1/admin/groupes", json(groupe),
         op<S>([groupeData](S& s) { return s.createGroupe(groupeData); }), {}, groupeBody, describe(groupe)},
        {"createGroupe: list fails", "POST", "/api/v1/admin/groupes", json(Json::array({groupe})),
         op<S>([groupeData](S& s) { return s.createGroupe(groupeData); }), {}, groupeBody, typeFailure("")},
        {"updateGroupe: code is one encoded segment", "PUT", "/api/v1/admin/groupes/CAI%2F..%3F", json(groupe),
         op<S>([groupeData](S& s) { return s.updateGroupe("CAI/..?", groupeData); }), {}, groupeBody,
         describe(groupe)},
        {"deleteGroupe: empty answer", "DELETE", "/api/v1/admin/groupes/CAI", FakeReply{204},
         op<S>([](S& s) { return s.deleteGroupe("CAI"); }), {}, {}, "done"},
        {"getOperateurs: no search", "GET", "/api/v1/admin/operateurs", json(operateurs),
         op<S>([](S& s) { return s.getOperateurs(); }), "page=1", {}, operateursPage},
        {"getOperateurs: empty search is sent", "GET", "/api/v1/admin/operateurs", json(operateurs),
         op<S>([](S& s) { return s.getOperateurs(""); }), "page=1&search=", {}, operateursPage},
        {"getOperateurs: search encoded", "GET", "/api/v1/admin/operateurs", json(operateurs),
         op<S>([](S& s) { return s.getOperateurs("awa d+"); }), "page=1&search=awa%20d%2B", {}, operateursPage},
        {"getOperateurs: one bad element fails the page", "GET", "/api/v1/admin/operateurs",
         json({{"data", {operateur, "bob"}}}), op<S>([](S& s) { return s.getOperateurs(); }), "page=1", {},
         typeFailure("data")},
        {"createOperateur", "POST", "/api/v1/admin/operateurs", json({{"data", operateur}}),
         op<S>([operateurData](S& s) { return s.createOperateur(operateurData); }), {}, operateurBody, awa},
        {"updateOperateur: login encoded", "PUT", "/api/v1/admin/operateurs/awa%20k%2F1", json(operateur),
         op<S>([operateurData](S& s) { return s.updateOperateur("awa k/1", operateurData); }), {}, operateurBody, awa},
        {"updateOperateur: answer without login", "PUT", "/api/v1/admin/operateurs/awa", json(R"({"data":{}})"),
         op<S>([operateurData](S& s) { return s.updateOperateur("awa", operateurData); }), {}, operateurBody,
         typeFailure("LoginOp")},
        {"resetPassword: password as typed", "PUT", "/api/v1/admin/operateurs/awa/reset-password",
         FakeReply::text(200, "ok"), op<S>([](S& s) { return s.resetPassword("awa", " p@ss word "); }), {},
         R"({"MotPasseOp":" p@ss word "})", "done"},
    });
}

// These calls hand back the answer as JSON, envelope included, except getMouvement, which takes
// the object under data and so fails on that key when the movement comes bare. An answer that is
// no object at all fails with the empty key, as [] does for getMouvements and plain text for
// createMouvementCaisse.
TEST(CoffreRemoteDataSource, RequestsAndAnswers) {
    using S = CoffreRemoteDataSource;
    const Json mouvement = Json::parse(R"({"CodeMouvement":12,"type":"coffre_vers_banque","Montant":250000.0})");
    const Json list = {{"data", {mouvement}}, {"current_page", 1}};
    const Json position = Json::parse(R"({"solde_coffre":1000000.0,"total_banque":5,"liquidite_totale":1000005.0,
                                          "comptes_banque":[]})");
    // Holds the same keys and values as the body its row expects, so a key that the source added,
    // dropped or renamed would show as a difference.
    const Json banque = Json::parse(R"({"type":"coffre_vers_banque","CodeCompteBanque":"B1","Montant":250000.0})");
    const Json caisse = Json::parse(R"({"type":"caisse_vers_caisse","GuichetSrce":1,"GuichetDest":2,"Montant":1000.5})");
    // getMouvement takes a number or a text: 12 gives the segment 12, and "MV/1" gives MV%2F1.
    runCases({
        {"getMouvements: first page, whole answer", "GET", "/api/v1/coffre/mouvements", json(list),
         op<S>([](S& s) { return s.getMouvements(); }), "page=1", {}, describe(list)},
        {"getMouvements: not an object", "GET", "/api/v1/coffre/mouvements", json("[]"),
         op<S>([](S& s) { return s.getMouvements(); }), "page=1", {}, typeFailure("")},
        {"getMouvement: number code, inner object", "GET", "/api/v1/coffre/mouvements/12",
         json({{"data", mouvement}}), op<S>([](S& s) { return s.getMouvement(12); }), {}, {}, describe(mouvement)},
        {"getMouvement: text code encoded", "GET", "/api/v1/coffre/mouvements/MV%2F1", json({{"data", mouvement}}),
         op<S>([](S& s) { return s.getMouvement("MV/1"); }), {}, {}, describe(mouvement)},
        {"getMouvement: bare movement fails", "GET", "/api/v1/coffre/mouvements/12", json(mouvement),
         op<S>([](S& s) { return s.getMouvement(12); }), {}, {}, typeFailure("data")},
        {"getGuichetsOuverts", "GET", "/api/v1/coffre/guichets-ouverts", json(R"({"data":[{"IndexGuichet":3}]})"),
         op<S>([](S& s) { return s.getGuichetsOuverts(); }), {}, {}, R"({"data":[{"IndexGuichet":3}]})"},
        {"getPosition: an envelope is kept", "GET", "/api/v1/coffre/position", json({{"data", position}}),
         op<S>([](S& s) { return s.getPosition(); }), {}, {}, describe(Json{{"data", position}})},
        {"createMouvement: body unchanged", "POST", "/api/v1/coffre/mouvement", json(R"({"message":"ok"})"),
         op<S>([banque](S& s) { return s.createMouvement(banque); }), {},
         R"({"type":"coffre_vers_banque","CodeCompteBanque":"B1","Montant":250000.0})", R"({"message":"ok"})"},
        {"createMouvementCaisse: body unchanged", "POST", "/api/v1/coffre/mouvement-caisse", json(R"({"id":9})"),
         op<S>([caisse](S& s) { return s.createMouvementCaisse(caisse); }), {},
         R"({"type":"caisse_vers_caisse","GuichetSrce":1,"GuichetDest":2,"Montant":1000.5})", R"({"id":9})"},
        {"createMouvementCaisse: text answer fails", "POST", "/api/v1/coffre/mouvement-caisse",
         FakeReply::text(200, "ok"), op<S>([caisse](S& s) { return s.createMouvementCaisse(caisse); }), {},
         R"({"type":"caisse_vers_caisse","GuichetSrce":1,"GuichetDest":2,"Montant":1000.5})", typeFailure("")},
    });
}

// Reports come back unchanged, so the rows mostly concern the queries. CodeCompte precedes the
// dates and is encoded: "001 23&x" becomes 001%2023%26x, because a raw & would end the value and
// start another parameter. Dates go out as given, with no check of their form: the last row passes
// "a" and "b" and expects them in the query.
TEST(ReportRemoteDataSource, RequestsAndAnswers) {
    using S = ReportRemoteDataSource;
    // Serves as both the answer and the expected outcome. The two adjacent raw strings join into
    // one JSON text.
    const char* journalier = R"({"total_operations":3,"total_debits":1500.0,"total_credits":0,"par_type_operation":[],)"
                             R"("par_guichet":[]})";
    runCases({
        {"getControleJournalier", "GET", "/api/v1/reports/controle-journalier", json(journalier),
         op<S>([](S& s) { return s.getControleJournalier("2025-01-31"); }), "date=2025-01-31", {}, journalier},
        {"getControleGlobal: an envelope is kept", "GET", "/api/v1/reports/controle-global",
         json(R"({"data":{"total_comptes":2}})"), op<S>([](S& s) { return s.getControleGlobal(); }), {}, {},
         R"({"data":{"total_comptes":2}})"},
        {"getListingRecettes", "GET", "/api/v1/reports/listing-recettes", json(R"({"recettes":[],"total":0})"),
         op<S>([](S& s) { return s.getListingRecettes("2025-01-01", "2025-01-31"); }),
         "date_from=2025-01-01&date_to=2025-01-31", {}, R"({"recettes":[],"total":0})"},
        {"getReleveCompte: account code encoded", "GET", "/api/v1/reports/releve-compte",
         json(R"({"compte":{},"mouvements":[]})"),
         op<S>([](S& s) { return s.getReleveCompte("001 23&x", "2025-01-01", "2025-01-31"); }),
         "CodeCompte=001%2023%26x&date_from=2025-01-01&date_to=2025-01-31", {}, R"({"compte":{},"mouvements":[]})"},
        {"getReleveCompte: list answer fails", "GET", "/api/v1/reports/releve-compte", json("[]"),
         op<S>([](S& s) { return s.getReleveCompte("00123", "a", "b"); }), "CodeCompte=00123&date_from=a&date_to=b",
         {}, typeFailure("")},
    });
}

}  // namespace
}  // namespace veltra::test::sources
