#include "models/api/login_response.h"
#include "models/credit.h"
#include "models/demande_credit.h"
#include "models/reference/commune.h"
#include "models/reference/lien_parente.h"
#include "models/reference/ville.h"
#include "models/simulation_result.h"
#include "models/sync/sync_pull_response.h"
#include "models/sync/sync_push_request.h"
#include "models/sync/sync_push_response.h"

#include <gtest/gtest.h>

#include <functional>

using namespace veltra;

namespace {

struct RoundTripCase {
    const char* name;
    std::function<void()> check;
};

// Read the full sample, write it back byte for byte (key order, reals as reals, nulls), read it
// again to an equal record with an equal hash.
template <class T>
RoundTripCase readable(const char* name, const char* sample) {
    return {name, [sample] {
                const Json in = Json::parse(sample);
                const T x = T::fromJson(in);
                EXPECT_EQ(x.toJson().dump(), in.dump());
                const T back = T::fromJson(x.toJson());
                EXPECT_EQ(back, x);
                EXPECT_EQ(qHash(back), qHash(x));
                EXPECT_TRUE(x.toString().startsWith(QString::fromLatin1(T::recordName) + "("));
            }};
}

// Records that are only ever written: the exact JSON.
template <class T>
RoundTripCase written(const char* name, std::function<T()> make, const char* expected) {
    return {name, [make, expected] { EXPECT_EQ(make().toJson().dump(), Json::parse(expected).dump()); }};
}

SyncOperation operation(const char* op, Json data) { return {"t_client", op, std::move(data), "2025-01-31T10:15:00.123"}; }

const RoundTripCase roundTrips[] = {
    readable<ModeFinancementInfo>("ModeFinancementInfo",
                                  R"({"CodeModeFinancement":"FP","LibelleModeFinancement":"Fonds propres"})"),
    readable<ProduitCompteInfo>("ProduitCompteInfo", R"({"CodeProduit":"EP01","NomProduit":"Épargne"})"),
    readable<CreditCompte>("CreditCompte",
                           R"({"id":4,"CodeCredit":"PME","CodeProduit":"EP01","SoldeMinimum":10000.0,
                               "produit":{"CodeProduit":"EP01","NomProduit":null}})"),
    readable<Credit>("Credit",
                     R"({"CodeCredit":"PME","LibelleCredit":"Crédit PME","CodeModeFinancement":"FP",
                         "TauxInteret":7.5,"PeriodeInteret":"AN","MontantMaximum":5000000.0,"DureePret":12,
                         "DiffereMaximum":3,"DateSaisie":"2024-01-02","DateModif":null,"Operateur":"awa",
                         "mode_financement":{"CodeModeFinancement":"FP","LibelleModeFinancement":null},
                         "credit_comptes":[{"id":4,"CodeCredit":"PME","CodeProduit":"EP01","SoldeMinimum":0.5,
                                            "produit":null}]})"),
    readable<Credit>("CreditBare",
                     R"({"CodeCredit":"PME","LibelleCredit":null,"CodeModeFinancement":null,"TauxInteret":null,
                         "PeriodeInteret":null,"MontantMaximum":null,"DureePret":null,"DiffereMaximum":null,
                         "DateSaisie":null,"DateModif":null,"Operateur":null,"mode_financement":null,
                         "credit_comptes":[]})"),
    readable<DemandeCredit>("DemandeCredit",
                            R"({"id":15,"CodeCompte":"00123","TypeDemandeur":"particulier","MontantDemande":1500000.0,
                                "DureeMois":12,"Motif":"Commerce","Statut":"en_attente","Progression":3,
                                "DateDemande":"2025-01-02","DateTraitement":null,"ObservationsOp":"vu",
                                "SituationPro":"Salarié","SituationMatrimoniale":"Mariée","Age":41,
                                "NomProjet":"Boutique","SecteurActivite":"Commerce","StatutProjet":"En cours",
                                "Region":"Centre","PresentationPorteurProjet":"…","Produits":"Tissus",
                                "ClientCible":"Ménages","MontantGlobal":2500000.25})"),
    readable<EcheancierEntry>("EcheancierEntry",
                              R"({"numero":1,"date":"2025-01-31","capital":10000.0,"interet":500.0,
                                  "mensualite":10500.0,"solde_restant":90000.0,"differe":true})"),
    readable<SimulationResult>("SimulationResult",
                               R"({"echeancier":[{"numero":1,"date":"2025-01-31","capital":null,"interet":500.0,
                                                  "mensualite":500.0,"solde_restant":100000.0,"differe":true}],
                                   "total_interets":500.0,"total_remboursement":null})"),
    readable<SyncResult>("SyncResult",
                         R"({"local_id":"7","status":"synced","server_id":{"CodeClient":17,"x":[1.5,"a"]},"error":null})"),
    readable<SyncSummary>("SyncSummary", R"({"total":2,"synced":1,"failed":1,"conflicts":0})"),
    readable<SyncPushResponse>("SyncPushResponse",
                               R"({"results":[{"local_id":null,"status":"failed","server_id":null,"error":"refusé"}],
                                   "summary":{"total":1,"synced":0,"failed":1,"conflicts":0},"server_time":"t1"})"),
    readable<SyncPullResponse>("SyncPullResponse",
                               R"({"data":{"t_compte":[{"CodeCompte":"001","solde":150000.0}],"t_client":[7,null]},
                                   "server_time":"2025-02-01 10:00:00"})"),
    readable<Operateur>("Operateur",
                        R"({"LoginOp":"awa","CodeGroupe":"ADM","NomOperateur":"Diallo","PrenOperateur":"Awa",
                            "FonctOperateur":"Caissière","TitreOperateur":"Mme","DateNaisOp":"1990-01-01",
                            "LieuNaisOp":"Abidjan","RespoCoffre":"1","RespoMobileMoney":"0","Indicatif":"+225",
                            "TelOperateur":"0700000000","DernAuthentif":"2025-01-02 08:00:00","DernPoste":"PC-3",
                            "DateSaisie":"2024-01-01","DateModif":null,
                            "groupe":{"CodeGroupe":"ADM","abilities":["*"],"operateurs_count":3}})"),
    readable<LoginResponse>("LoginResponse",
                            R"({"token":"tok-1","operateur":{"LoginOp":"awa","CodeGroupe":null,"NomOperateur":null,
                                "PrenOperateur":null,"FonctOperateur":null,"TitreOperateur":null,"DateNaisOp":null,
                                "LieuNaisOp":null,"RespoCoffre":null,"RespoMobileMoney":null,"Indicatif":null,
                                "TelOperateur":null,"DernAuthentif":null,"DernPoste":null,"DateSaisie":null,
                                "DateModif":null,"groupe":null},"abilities":["clients:create","*"]})"),
    readable<Ville>("Ville", R"({"CodeVille":"ABJ","CodePays":"CI","LibelleVille":"Abidjan"})"),
    readable<Commune>("Commune", R"({"CodeCommune":12,"CodeVille":"ABJ","LibelleCommune":"Cocody"})"),
    readable<LienParente>("LienParente", R"({"CodeParente":"P","LienParente":"Père"})"),
    written<SyncOperation>(
        "SyncOperation",
        [] {
            return operation("create", {{"Nom", "Kone"}, {"NbEnfant", 2}});
        },
        R"({"table":"t_client","operation":"create","record_data":{"Nom":"Kone","NbEnfant":2},
                               "created_at":"2025-01-31T10:15:00.123"})"),
    written<SyncPushRequest>(
        "SyncPushRequest",
        [] {
            return SyncPushRequest{{operation("create", {{"Montant", 1500.0}}), operation("delete", {{"CodeClient", 12}})}};
        },
        R"({"operations":[
                                   {"table":"t_client","operation":"create","record_data":{"Montant":1500.0},
                                    "created_at":"2025-01-31T10:15:00.123"},
                                   {"table":"t_client","operation":"delete","record_data":{"CodeClient":12},
                                    "created_at":"2025-01-31T10:15:00.123"}]})"),
};

// Keeps the test names short and stable.
[[maybe_unused]] void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class RecordRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RecordRoundTrip, WritesWhatItReadsAndReadsBackEqual) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(CreditSyncReference, RecordRoundTrip, ::testing::ValuesIn(roundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

using Kind = JsonReadError::Kind;

// Runs `read` and gives the failure's kind and key, or "<read>" when it did not fail.
std::pair<Kind, std::string> failureOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const JsonReadError& e) {
        return {e.kind(), e.key()};
    }
    return {Kind::type, "<read>"};
}

template <class T>
std::function<void()> reading(const char* json) {
    return [json] { T::fromJson(Json::parse(json)); };
}

TEST(CreditSyncReferenceRecords, BadInputFailsWithKindAndKey) {
    struct Case {
        std::function<void()> read;
        Kind kind;
        const char* key;
    };
    const Case cases[] = {
        {reading<Credit>(R"({"CodeCredit":12})"), Kind::type, "CodeCredit"},
        {reading<Credit>(R"({"LibelleCredit":"Crédit PME"})"), Kind::type, "CodeCredit"},
        {reading<Credit>(R"({"CodeCredit":"PME","LibelleCredit":5})"), Kind::type, "LibelleCredit"},
        {reading<Credit>(R"({"CodeCredit":"PME","mode_financement":{"LibelleModeFinancement":"Fonds propres"}})"), Kind::type,
         "CodeModeFinancement"},
        {reading<Credit>(R"({"CodeCredit":"PME","mode_financement":"FP"})"), Kind::type, "mode_financement"},
        {reading<Credit>(R"({"CodeCredit":"PME","credit_comptes":{}})"), Kind::type, "credit_comptes"},
        {reading<Credit>(R"({"CodeCredit":"PME","credit_comptes":[{"id":1},3]})"), Kind::type, "credit_comptes"},
        {reading<Credit>(R"({"CodeCredit":"PME","credit_comptes":[{"id":"4","produit":{"NomProduit":"Epargne"}}]})"), Kind::type,
         "CodeProduit"},
        {reading<DemandeCredit>(R"({"CodeCompte":"00123"})"), Kind::format, "id"},
        {reading<DemandeCredit>(R"({"id":"quinze","CodeCompte":"00123"})"), Kind::format, "id"},
        {reading<DemandeCredit>(R"({"id":15})"), Kind::type, "CodeCompte"},
        {reading<DemandeCredit>(R"({"id":15,"CodeCompte":"00123","Motif":true})"), Kind::type, "Motif"},
        {reading<EcheancierEntry>(R"({"numero":2})"), Kind::type, "date"},
        {reading<EcheancierEntry>(R"({"date":"2025-01-31"})"), Kind::format, "numero"},
        {reading<EcheancierEntry>(R"({"numero":1,"date":"2025-01-31","differe":1})"), Kind::type, "differe"},
        {reading<SimulationResult>(R"({"total_interets":100})"), Kind::type, "echeancier"},
        {reading<SimulationResult>(R"({"echeancier":[{"numero":1}]})"), Kind::type, "date"},
        {reading<SimulationResult>(R"({"echeancier":[null]})"), Kind::type, "echeancier"},
        {reading<SyncPushResponse>(R"({"results":[],"server_time":"t"})"), Kind::type, "summary"},
        {reading<SyncPushResponse>(R"({"results":[],"summary":{"total":0,"synced":0,"failed":0,"conflicts":0}})"), Kind::type,
         "server_time"},
        {reading<SyncSummary>(R"({"total":"2","synced":0,"failed":0,"conflicts":0})"), Kind::type, "total"},
        {reading<SyncResult>(R"({"local_id":5,"status":"synced"})"), Kind::type, "local_id"},
        {reading<SyncResult>(R"({"local_id":"5"})"), Kind::type, "status"},
        {reading<SyncPullResponse>(R"({"data":{"t_client":null},"server_time":"t"})"), Kind::type, "data.t_client"},
        {reading<SyncPullResponse>(R"({"data":{"data":{},"server_time":"t"}})"), Kind::type, "data.data"},
        {reading<SyncPullResponse>(R"({"data":[],"server_time":"t"})"), Kind::type, "data"},
        {reading<Commune>(R"({"CodeCommune":"12"})"), Kind::type, "CodeCommune"},
        // Past the 64-bit range: a failure, not a wrapped-round value.
        {reading<Commune>(R"({"CodeCommune":18446744073709551615})"), Kind::format, "CodeCommune"},
        {reading<SyncSummary>(R"({"total":9223372036854775808,"synced":0,"failed":0,"conflicts":0})"), Kind::format, "total"},
        {reading<DemandeCredit>(R"({"id":9223372036854775808,"CodeCompte":"00123"})"), Kind::format, "id"},
        {reading<Commune>(R"({"LibelleCommune":"Cocody"})"), Kind::type, "CodeCommune"},
        {reading<Ville>(R"({"LibelleVille":"Abidjan"})"), Kind::type, "CodeVille"},
        {reading<LienParente>(R"({"CodeParente":"P","LienParente":1})"), Kind::type, "LienParente"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(failureOf(cases[i].read), std::make_pair(cases[i].kind, std::string(cases[i].key))) << "case " << i;
}

TEST(CreditSyncReferenceRecords, CreditNumbersReadFromNumbersOrTexts) {
    const auto pme = [](const char* extra) {
        return Credit::fromJson(Json::parse(std::string(R"({"CodeCredit":"PME")") + extra + "}"));
    };
    const auto a = pme(R"(,"DureePret":"12","DiffereMaximum":3,"TauxInteret":"7.5","MontantMaximum":5000000)");
    EXPECT_EQ(a.DureePret, 12);
    EXPECT_EQ(a.DiffereMaximum, 3);
    EXPECT_EQ(a.TauxInteret, 7.5);
    EXPECT_EQ(a.MontantMaximum, 5000000.0);
    EXPECT_EQ(a.toJson()["MontantMaximum"].dump(), "5000000.0");
    for (const char* noDuration : {R"(,"DureePret":12.0)", R"(,"DureePret":"12.5")", R"(,"DureePret":1e2)",
                                   R"(,"DureePret":true)", R"(,"DureePret":"douze")"})
        EXPECT_EQ(pme(noDuration).DureePret, std::nullopt) << noDuration;
    EXPECT_EQ(pme(R"(,"TauxInteret":"7,5")").TauxInteret, std::nullopt);
    EXPECT_EQ(pme(R"(,"TauxInteret":[7.5])").TauxInteret, std::nullopt);

    // an empty list is kept apart from no list
    EXPECT_NE(pme(R"(,"credit_comptes":[])"), pme(""));
    EXPECT_NE(qHash(pme(R"(,"credit_comptes":[])")), qHash(pme("")));

    const auto linked = pme(R"(,"credit_comptes":[{"id":"4","CodeProduit":"EP01","SoldeMinimum":"10000",
                                                    "produit":{"CodeProduit":"EP01","NomProduit":"Epargne"}}])");
    ASSERT_TRUE(linked.credit_comptes && linked.credit_comptes->size() == 1);
    const auto& link = linked.credit_comptes->front();
    EXPECT_EQ(link.id, 4);
    EXPECT_EQ(link.SoldeMinimum, 10000.0);
    EXPECT_EQ(link.produit, (ProduitCompteInfo{"EP01", "Epargne"}));
    for (const char* id : {"4.9", R"("4.9")"})
        EXPECT_EQ(CreditCompte::fromJson(Json::parse(std::string(R"({"id":)") + id + "}")).id, 4) << id;
    EXPECT_EQ(CreditCompte::fromJson(Json::parse(R"({"id":"quatre"})")).id, std::nullopt);

    // the caller's object is left unchanged, and every key is written
    const Json bare = {{"CodeCredit", "PME"}};
    const auto onlyCode = Credit::fromJson(bare);
    EXPECT_EQ(bare.size(), 1u);
    const Json written = onlyCode.toJson();
    EXPECT_EQ(written.size(), 13u);
    EXPECT_EQ(std::count_if(written.begin(), written.end(), [](const Json& v) { return v.is_null(); }), 12);
}

TEST(CreditSyncReferenceRecords, RequestAndScheduleNumbers) {
    const auto demande = [](const char* json) { return DemandeCredit::fromJson(Json::parse(json)); };
    EXPECT_EQ(demande(R"({"id":"15","CodeCompte":"00123"})"), demande(R"({"id":15.9,"CodeCompte":"00123"})"));
    const auto d = demande(R"({"id":1,"CodeCompte":"00123","DureeMois":12.0,"Progression":"3","Age":"trente",
                               "MontantDemande":"1500000"})");
    EXPECT_EQ(d.DureeMois, 12);
    EXPECT_EQ(d.Progression, 3);
    EXPECT_EQ(d.Age, std::nullopt);
    EXPECT_EQ(d.MontantDemande, 1500000.0);
    EXPECT_EQ(demande(R"({"id":1,"CodeCompte":"00123","MontantDemande":"1 500 000"})").MontantDemande, std::nullopt);
    const Json written = demande(R"({"id":15,"CodeCompte":"00123"})").toJson();
    EXPECT_EQ(written.size(), 22u);
    EXPECT_EQ(written.begin()->dump(), "15");

    const auto line = EcheancierEntry::fromJson(Json::parse(
        R"({"numero":1,"date":"2025-01-31","capital":"10000","interet":500,"mensualite":10500,"solde_restant":90000})"));
    EXPECT_FALSE(line.differe);
    EXPECT_EQ(line.capital, 10000.0);
    EXPECT_EQ(line.toJson().dump(), R"({"numero":1,"date":"2025-01-31","capital":10000.0,"interet":500.0,)"
                                    R"("mensualite":10500.0,"solde_restant":90000.0,"differe":false})");
    EXPECT_FALSE(EcheancierEntry::fromJson(Json::parse(R"({"numero":1,"date":"d","differe":null})")).differe);
    const auto second = EcheancierEntry::fromJson(Json::parse(R"({"numero":"2","date":"2025-02-28"})"));
    EXPECT_EQ(second.numero, 2);
    EXPECT_EQ(second.mensualite, std::nullopt);

    const auto empty = SimulationResult::fromJson(Json::parse(R"({"echeancier":[],"total_interets":"0"})"));
    EXPECT_TRUE(empty.echeancier.isEmpty());
    EXPECT_EQ(empty.total_interets, 0.0);
    EXPECT_EQ(empty.total_remboursement, std::nullopt);
}

TEST(CreditSyncReferenceRecords, SyncAndReferenceReadingRules) {
    EXPECT_EQ(SyncSummary::fromJson({{"total", 2.9}, {"synced", 2}, {"failed", 0}, {"conflicts", 0}}).total, 2);
    const auto result = SyncResult::fromJson({{"status", "synced"}, {"server_id", 17}});
    EXPECT_EQ(result.local_id, std::nullopt);
    EXPECT_EQ(result.error, std::nullopt);
    EXPECT_EQ(result.server_id.dump(), "17");
    EXPECT_NE(result, SyncResult::fromJson({{"status", "synced"}, {"server_id", "17"}}));

    const auto pulled = SyncPullResponse::fromJson(
        Json::parse(R"({"data":{"t_virement":[],"t_client":[{"CodeClient":1},7]},"server_time":"t"})"));
    EXPECT_EQ(pulled.data.dump(), R"({"t_virement":[],"t_client":[{"CodeClient":1},7]})");
    const auto push = SyncPushResponse::fromJson(
        Json::parse(R"({"results":[],"summary":{"total":0,"synced":0,"failed":0,"conflicts":0},"server_time":"t"})"));
    EXPECT_TRUE(push.results.isEmpty());
    EXPECT_EQ(push.server_time, "t");

    EXPECT_EQ(Commune::fromJson({{"CodeCommune", 12.7}}).CodeCommune, 12);
    const auto ville = Ville::fromJson({{"CodeVille", "ABJ"}});
    EXPECT_EQ(ville.toJson().dump(), R"({"CodeVille":"ABJ","CodePays":null,"LibelleVille":null})");
    const auto lien = LienParente::fromJson({{"CodeParente", "P"}, {"LienParente", "Père"}});
    EXPECT_EQ(lien.libelleLienParente, "Père");
    EXPECT_EQ(lien.toString(), "LienParente(CodeParente: P, libelleLienParente: Père)");
    EXPECT_EQ(LienParente::fromJson({{"CodeParente", "P"}, {"libelleLienParente", "Père"}}).libelleLienParente, std::nullopt);
}

}  // namespace
