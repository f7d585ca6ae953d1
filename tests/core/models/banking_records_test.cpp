/*
 * Banking records are checked for how they read server JSON and write it back. A typed suite takes
 * one full sample per record kind through JSON text and back, then strips it to its required
 * fields and repeats the trip. A table of small inputs fixes the reading rules field by field,
 * including which kind of error names which key. The remaining tests cover sparse records, the
 * report row that contains a book, and pages in which a single bad element makes the whole read
 * fail.
 */
#include "models/api/depot_request.h"
#include "models/brouillard.h"
#include "models/chequier.h"
#include "models/client.h"
#include "models/compte.h"
#include "models/compte_mouvement.h"
#include "models/guichet.h"
#include "models/rapport_mad_row.h"
#include "models/virement.h"
#include "network/paginated_response.h"

#include <gtest/gtest.h>

using namespace veltra;

namespace {

// A fully populated server form of each record kind: every key, in declared order, with values
// of the kinds that the writer gives back (reals as reals, integers as integers).
template <class T>
Json fullSample();

template <>
Json fullSample<Client>() {
    // Contact2 and DateModif are present as null on purpose: the writer gives absent values as
    // null keys, so a sample that left them out would not match the written text.
    return Json::parse(R"({"CodeClient":42,"Sexe":"F","Civilite":"Mme","Nom":"Koné","Prenoms":"Awa Marie",
        "DateNais":"1990-05-01","LieuNais":"Bouaké","NomPere":"Koné Ali","NomMere":"Traoré Fanta",
        "SituationMatri":"MARIE","NbEnfant":3,"CodePieceId":"AUTR","PrecisionPieceId":"Carte consulaire",
        "NumPieceId":"C-0099","CodePays":"CI","Profession":"Commerçante","CodeVille":"ABJ","CodeCommune":12,
        "Quartier":"Zone 4","Rue":"Rue 12","NumPorte":"7B","Indicatif":"+225","Contact1":"0700000000",
        "Contact2":null,"Email":"awa@example.org","DateSaisie":"2024-01-02 10:00:00","DateModif":null,
        "Operateur":"caisse1"})");
}
template <>
Json fullSample<Produit>() {
    // DureeProduit is a text even though it holds digits, while the limits and the rate are reals
    // and must be spelled with a decimal point to match what is written back.
    return Json::parse(R"({"CodeProduit":"EP01","NomProduit":"Épargne","Retraits":"OUI","FreqRetraits":"MENSUEL",
        "RetraitMax":150000.0,"Depots":"OUI","FreqDepots":"LIBRE","DepotMin":500.0,"DureeProduit":"12",
        "EligibleCredit":"NON","Decouvert":"NON","TauxDecouvert":2.5})");
}
template <>
Json fullSample<Compte>() {
    // A whole number in an amount field would break the round trip: a MaxiDecouvert of 0 is read
    // as a real and written as 0.0. The null "produit" holds the last place in the key order until
    // the next step fills it.
    Json j = Json::parse(R"({"CodeCompte":"001-000123","CodeProduit":"EP01","TypeClient":"INDIVIDUEL",
        "DateOuverture":"2024-02-01","RetraitMax":150000.0,"DepotMin":500.0,"MaxiDecouvert":0.0,
        "GsmCompte":"0700000000","DateFermeture":null,"DateSaisie":"2024-02-01 09:00:00","DateModif":null,
        "Operateur":"caisse1","solde":1234567.5,"titulaire":"Koné Awa","produit":null})");
    // The nested sample needs its specialisation declared above this one, because specialising a
    // template after a use that would instantiate it is ill-formed.
    j["produit"] = fullSample<Produit>();
    return j;
}
template <>
Json fullSample<CompteMouvement>() {
    // Only one of Debit and Credit is filled, so the round trip covers a null amount next to a
    // real one. Guichet is a text here, unlike the integer IndexGuichet of the Guichet record.
    return Json::parse(R"({"CodeMouvement":9001,"CodeBrouillard":77,"CodeCompte":"001-000123",
        "DateSaisie":"2024-03-05 14:30:00","CodeTypeOperation":"DEP","Reference":"R-1","Debit":null,
        "Credit":25000.0,"Solde":125000.0,"NomOperateur":"Awa","Guichet":"3","LibelleTypeOperation":"Dépôt"})");
}
template <>
Json fullSample<Guichet>() {
    // The four amounts all differ, so a value written under another balance's key would change the
    // text and fail the comparison.
    return Json::parse(R"({"IndexGuichet":7,"LoginOp":"caisse1","DateOuverture":"2025-03-07 08:00:00",
        "SoldeOuverture":150000.0,"DateFermeture":"2025-03-07 18:00:00","SoldeFermeture":245000.0,
        "SoldePhysique":240000.0,"MontantVerse":95000.0})");
}
template <>
Json fullSample<Brouillard>() {
    // This is the mirror of the movement sample: here Debit is filled and Credit is null.
    return Json::parse(R"({"CodeBrouillard":12,"Guichet":"7","DateSaisie":"2025-03-07 09:15:00",
        "CodeCompte":"001-000123","CodeTypeOperation":"RET","LibelleOperation":"Retrait","Debit":5000.0,
        "Credit":null,"NomOperateur":"Awa"})");
}
template <>
Json fullSample<DepotRequest>() {
    return Json::parse(R"({"CodeCompte":"001-000123","Montant":15000.0,"NomOperateur":"Yao Kouassi",
        "CodePieceId":"CNI","NumPieceId":"CI-123","Motif":"Épargne"})");
}
template <>
Json fullSample<Virement>() {
    return Json::parse(R"({"CodeVirement":15,"DateSoumis":"2025-03-07T10:00:00","OperateurSoumis":"caisse1",
        "CompteSoumis":"001-000123","CompteSrce":"001-000123","CompteDest":"001-000456","Montant":2500.5,
        "Statut":"EN_ATTENTE","DateStatut":null,"OperateurStatut":null})");
}
template <>
Json fullSample<Cheque>() {
    // NumCheque stays a text because its leading zeros matter: "0000001" read as an integer would
    // come back as 1.
    return Json::parse(R"({"NumCheque":"0000001","CodeChequier":5,"CodeBrouillard":12,"Statut":"EMIS",
        "Observation":"RAS","DateSaisie":"2025-03-07","Operateur":"caisse1","Montant":25000.0})");
}
template <>
Json fullSample<Chequier>() {
    // The empty list keeps "cheques" in its place between Operateur and nomTitulaire. The cheques
    // are then added to that list, which leaves the key order alone.
    Json j = Json::parse(R"({"CodeChequier":5,"CodeCompte":"001-000123","NumDebut":"0000001","NumFin":"0000030",
        "DateSaisie":"2025-03-01","Operateur":"caisse1","cheques":[],"nomTitulaire":"Koné Awa",
        "nomProduit":"Épargne","solde":1500.5})");
    j["cheques"].push_back(fullSample<Cheque>());
    Json second = fullSample<Cheque>();
    // The second cheque differs from the first in number and status, so a swapped or repeated
    // element would show in the written text.
    second["NumCheque"] = "0000002";
    second["Statut"] = "ENCAISSE";
    j["cheques"].push_back(second);
    return j;
}
template <>
Json fullSample<RapportMadRow>() {
    // The row is a whole book followed by the four report values. nb_utilises is a text among
    // numbers because these values are kept as received: "2" has to come back as "2", not as 2.
    Json j = fullSample<Chequier>();
    j["nb_total"] = 30;
    j["nb_utilises"] = "2";
    j["nb_restants"] = 28;
    j["montant_encaisse"] = 25000.0;
    return j;
}

template <class T>
class RecordRoundTrip : public ::testing::Test {};

using RecordKinds = ::testing::Types<Client, Produit, Compte, CompteMouvement, Guichet, Brouillard, DepotRequest, Virement,
                                     Cheque, Chequier, RapportMadRow>;
// Adding a kind to this list also takes a fullSample specialisation for it, since the primary
// template is declared without a body and would fail at link time.
TYPED_TEST_SUITE(RecordRoundTrip, RecordKinds);

TYPED_TEST(RecordRoundTrip, ThroughJsonTextAndBack) {
    const Json sample = fullSample<TypeParam>();
    // Texts are compared below rather than JSON values, because a text also shows the order of the
    // keys and tells 42 from 42.0.
    const TypeParam x = TypeParam::fromJson(sample);
    // The writer gives the server's form back: keys in order, integers and reals as received.
    EXPECT_EQ(x.toJson().dump(), sample.dump());
    // The second record is read from parsed text, not from the Json object in memory, so number
    // spelling and escaping of accented letters are part of the trip.
    const TypeParam y = TypeParam::fromJson(Json::parse(x.toJson().dump()));
    EXPECT_EQ(y, x);
    // Equal records must have equal hashes, or lookups in a QHash or QSet would miss them.
    EXPECT_EQ(qHash(y), qHash(x));
    EXPECT_TRUE(x.toString().startsWith(QString::fromLatin1(TypeParam::recordName) + "("));

    // The sparse form (required fields only) round-trips too, every other key written as null.
    const Json written = x.toJson();
    Json sparse = written;
    // Finds the required fields by trial: each key in turn is set to null, and the change is kept
    // only if the record can still be read. For Client, a null Nom is refused with a type error,
    // so Nom keeps its value. The loop walks "written" because "sparse" is reassigned inside it,
    // which would invalidate iterators into it.
    for (const auto& [key, value] : written.items()) {
        // The probe starts from the reduced form so far, so fields found optional stay null
        // together and the end result is one record with all of them empty at once.
        Json probe = sparse;
        probe[key] = nullptr;
        try {
            (void)TypeParam::fromJson(probe);
            sparse = probe;
        } catch (const JsonReadError&) {
        }
    }
    const TypeParam minimal = TypeParam::fromJson(sparse);
    EXPECT_EQ(TypeParam::fromJson(minimal.toJson()), minimal);
    EXPECT_EQ(qHash(TypeParam::fromJson(minimal.toJson())), qHash(minimal));
    // Guards the two checks above: if each probe had been refused, nothing would have been
    // removed, minimal would equal x and the sparse round trip would prove nothing new.
    EXPECT_NE(minimal, x);
}

// --- Reading rules ---------------------------------------------------------------------------

using Kind = JsonReadError::Kind;

// One row of the reading table. With "failure" empty the read must succeed and "expect" is parsed;
// with it set, the read must throw that kind of error for failKey, and "expect" may be null
// because it is not looked at.
struct ReadCase {
    const char* name;
    Json (*read)(const Json&);  // reads the input and writes the record back
    const char* input;
    const char* expect;  // keys that the written record must hold, exactly (42 is not 42.0)
    std::optional<Kind> failure = std::nullopt;
    const char* failKey = "";
};

// Each instance has the same plain signature whatever the record kind, so one table can mix kinds
// through a function pointer. Going through the writer also lets expectations be stated as JSON
// instead of member by member.
template <class T>
Json readWrite(const Json& j) {
    return T::fromJson(j).toJson();
}

const ReadCase readCases[] = {
    // Client: the code falls back to 0, counts to none; text fields and Nom are strict.
    {"client code as text", readWrite<Client>, R"({"CodeClient":"42","Nom":"A"})", R"({"CodeClient":42})"},
    {"client code padded", readWrite<Client>, R"({"CodeClient":" 7 ","Nom":"A"})", R"({"CodeClient":7})"},
    {"client code real", readWrite<Client>, R"({"CodeClient":42.0,"Nom":"A"})", R"({"CodeClient":0})"},
    {"client code word", readWrite<Client>, R"({"CodeClient":"douze","Nom":"A"})", R"({"CodeClient":0})"},
    {"client code missing", readWrite<Client>, R"({"Nom":"A"})", R"({"CodeClient":0,"Nom":"A"})"},
    {"client code hex", readWrite<Client>, R"({"CodeClient":"0x1F","Nom":"A"})", R"({"CodeClient":31})"},
    // Integers past the 64-bit range never wrap round to other values.
    {"client code past 64 bits", readWrite<Client>, R"({"CodeClient":9223372036854775808,"Nom":"A"})", R"({"CodeClient":0})"},
    {"client code at the top", readWrite<Client>,
     R"({"CodeClient":9223372036854775807,"Nom":"A","NbEnfant":18446744073709551615})",
     R"({"CodeClient":9223372036854775807,"NbEnfant":null})"},
    {"movement number past 64 bits", readWrite<CompteMouvement>, R"({"CodeMouvement":18446744073709551615})", nullptr,
     Kind::format, "CodeMouvement"},
    {"movement line past 64 bits", readWrite<CompteMouvement>, R"({"CodeMouvement":1,"CodeBrouillard":9223372036854775808})",
     R"({"CodeBrouillard":null})"},
    {"children as text", readWrite<Client>, R"({"CodeClient":1,"Nom":"A","NbEnfant":"3","CodeCommune":3})",
     R"({"NbEnfant":3,"CodeCommune":3})"},
    {"children unreadable", readWrite<Client>, R"({"CodeClient":1,"Nom":"A","NbEnfant":2.5,"CodeCommune":"trois"})",
     R"({"NbEnfant":null,"CodeCommune":null})"},
    {"children empty text", readWrite<Client>, R"({"CodeClient":1,"Nom":"A","NbEnfant":""})", R"({"NbEnfant":null})"},
    {"client without name", readWrite<Client>, R"({"CodeClient":1})", nullptr, Kind::type, "Nom"},
    {"client name null", readWrite<Client>, R"({"CodeClient":1,"Nom":null})", nullptr, Kind::type, "Nom"},
    {"client city as number", readWrite<Client>, R"({"CodeClient":1,"Nom":"A","CodeVille":12})", nullptr, Kind::type,
     "CodeVille"},
    {"client not an object", readWrite<Client>, R"([1])", nullptr, Kind::type, "Client"},

    // Compte and Produit: decimals from numbers or numeric texts, strict texts, optional product.
    {"ceiling as text", readWrite<Compte>, R"({"CodeCompte":"C1","RetraitMax":"150000","solde":"0"})",
     R"({"RetraitMax":150000.0,"solde":0.0})"},
    {"ceiling unreadable", readWrite<Compte>, R"({"CodeCompte":"C1","RetraitMax":"abc","DepotMin":true})",
     R"({"RetraitMax":null,"DepotMin":null,"MaxiDecouvert":null})"},
    {"ceiling integer", readWrite<Compte>, R"({"CodeCompte":"C1","MaxiDecouvert":0})", R"({"MaxiDecouvert":0.0})"},
    {"account code missing", readWrite<Compte>, R"({"CodeProduit":"EP"})", nullptr, Kind::type, "CodeCompte"},
    {"account code number", readWrite<Compte>, R"({"CodeCompte":12})", nullptr, Kind::type, "CodeCompte"},
    {"gsm as number", readWrite<Compte>, R"({"CodeCompte":"C1","GsmCompte":700000000})", nullptr, Kind::type, "GsmCompte"},
    {"product null", readWrite<Compte>, R"({"CodeCompte":"C1","produit":null})", R"({"produit":null})"},
    {"product a list", readWrite<Compte>, R"({"CodeCompte":"C1","produit":[]})", nullptr, Kind::type, "produit"},
    {"nested product pre-read", readWrite<Compte>,
     R"({"CodeCompte":"C1","produit":{"CodeProduit":"EP","DepotMin":"500","TauxDecouvert":"x"}})",
     R"({"produit":{"CodeProduit":"EP","NomProduit":null,"Retraits":null,"FreqRetraits":null,"RetraitMax":null,
        "Depots":null,"FreqDepots":null,"DepotMin":500.0,"DureeProduit":null,"EligibleCredit":null,
        "Decouvert":null,"TauxDecouvert":null}})"},
    {"nested product without code", readWrite<Compte>, R"({"CodeCompte":"C1","produit":{"NomProduit":"E"}})", nullptr, Kind::type,
     "CodeProduit"},

    // CompteMouvement: the movement number is required, the journal line optional.
    {"movement number text", readWrite<CompteMouvement>, R"({"CodeMouvement":"7"})", R"({"CodeMouvement":7})"},
    {"movement number real", readWrite<CompteMouvement>, R"({"CodeMouvement":7.0,"CodeBrouillard":12.9})",
     R"({"CodeMouvement":7,"CodeBrouillard":12})"},
    {"movement line unreadable", readWrite<CompteMouvement>, R"({"CodeMouvement":7,"CodeBrouillard":"x","Debit":"5000"})",
     R"({"CodeBrouillard":null,"Debit":5000.0})"},
    {"movement number missing", readWrite<CompteMouvement>, R"({"CodeCompte":"C1"})", nullptr, Kind::format, "CodeMouvement"},
    {"movement number word", readWrite<CompteMouvement>, R"({"CodeMouvement":"sept"})", nullptr, Kind::format, "CodeMouvement"},

    // Guichet and Brouillard.
    {"desk index real", readWrite<Guichet>, R"({"IndexGuichet":7.9})", R"({"IndexGuichet":7})"},
    {"desk balances", readWrite<Guichet>,
     R"({"IndexGuichet":"7","SoldeOuverture":"150000","SoldePhysique":"abc","MontantVerse":true})",
     R"({"IndexGuichet":7,"SoldeOuverture":150000.0,"SoldePhysique":null,"MontantVerse":null})"},
    {"desk login number", readWrite<Guichet>, R"({"IndexGuichet":7,"LoginOp":12})", nullptr, Kind::type, "LoginOp"},
    {"desk without index", readWrite<Guichet>, R"({"LoginOp":"a"})", nullptr, Kind::format, "IndexGuichet"},
    {"journal line", readWrite<Brouillard>, R"({"CodeBrouillard":"12","Debit":"5000"})",
     R"({"CodeBrouillard":12,"Debit":5000.0,"Credit":null})"},
    {"journal line without code", readWrite<Brouillard>, R"({"Debit":1})", nullptr, Kind::format, "CodeBrouillard"},
    {"journal desk as number", readWrite<Brouillard>, R"({"CodeBrouillard":1,"Guichet":7})", nullptr, Kind::type, "Guichet"},

    // Virement.
    {"transfer texts", readWrite<Virement>, R"({"CodeVirement":"42","Montant":"2500.5"})",
     R"({"CodeVirement":42,"Montant":2500.5})"},
    {"transfer code real", readWrite<Virement>, R"({"CodeVirement":42.9,"Montant":"abc"})",
     R"({"CodeVirement":42,"Montant":null})"},
    {"transfer amount bool", readWrite<Virement>, R"({"CodeVirement":1,"Montant":true})", R"({"Montant":null})"},
    {"transfer date number", readWrite<Virement>, R"({"CodeVirement":1,"DateSoumis":12})", nullptr, Kind::type, "DateSoumis"},
    {"transfer without code", readWrite<Virement>, R"({"Montant":1})", nullptr, Kind::format, "CodeVirement"},

    // Cheque and Chequier.
    {"cheque from texts", readWrite<Cheque>, R"({"NumCheque":"0000001","CodeChequier":"5","Montant":"25000"})",
     R"({"NumCheque":"0000001","CodeChequier":5,"Montant":25000.0})"},
    {"cheque numbers truncate", readWrite<Cheque>, R"({"NumCheque":"1","CodeChequier":"12.9","CodeBrouillard":12.9})",
     R"({"CodeChequier":12,"CodeBrouillard":12})"},
    {"cheque unreadable numbers", readWrite<Cheque>,
     R"({"NumCheque":"1","CodeBrouillard":"x","CodeChequier":true,"Montant":"abc"})",
     R"({"CodeChequier":null,"CodeBrouillard":null,"Montant":null})"},
    {"cheque number not text", readWrite<Cheque>, R"({"NumCheque":12})", nullptr, Kind::type, "NumCheque"},
    {"book without cheques", readWrite<Chequier>, R"({"CodeChequier":3,"cheques":null,"solde":"1500.50"})",
     R"({"CodeChequier":3,"cheques":null,"solde":1500.5})"},
    {"book cheques object", readWrite<Chequier>, R"({"CodeChequier":3,"cheques":{}})", nullptr, Kind::type, "cheques"},
    {"book with a bad cheque", readWrite<Chequier>, R"({"CodeChequier":3,"cheques":[{"NumCheque":"1"},{"NumCheque":2}]})",
     nullptr, Kind::type, "NumCheque"},
    {"book code missing", readWrite<Chequier>, R"({"CodeCompte":"C1"})", nullptr, Kind::format, "CodeChequier"},
    {"book code word", readWrite<Chequier>, R"({"CodeChequier":"abc"})", nullptr, Kind::format, "CodeChequier"},
    {"report row keeps values", readWrite<RapportMadRow>,
     R"({"CodeChequier":"4","nb_total":"25","nb_utilises":20,"montant_encaisse":1500.0,"extra":1})",
     R"({"CodeChequier":4,"nb_total":"25","nb_utilises":20,"nb_restants":null,"montant_encaisse":1500.0})"},
};

// Keeps the test names short and stable.
[[maybe_unused]] void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class RecordReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RecordReading, FollowsTheFieldRules) {
    const ReadCase& c = GetParam();
    const Json input = Json::parse(c.input);
    // A separate copy taken before the read, needed for the comparison at the end, which runs for
    // failing reads as well.
    const Json before = input;
    if (c.failure) {
        try {
            c.read(input);
            // ADD_FAILURE records the failure without throwing in GoogleTest's default mode, so
            // the handler below does not swallow it. An exception of another type leaves the test
            // body, and GoogleTest reports it as a failure.
            ADD_FAILURE() << "read succeeded";
        } catch (const JsonReadError& e) {
            EXPECT_EQ(e.kind(), *c.failure) << e.what();
            // The key is checked along with the kind, since an input could fail on a different
            // field with the same kind of error.
            EXPECT_EQ(e.key(), c.failKey) << e.what();
        }
    } else {
        const Json out = c.read(input);
        const Json expected = Json::parse(c.expect);
        // Only the keys named in the row are compared, so a row can stay silent about the others.
        // An input with just "Nom" can expect CodeClient 0 without listing the remaining null
        // fields.
        for (const auto& [key, value] : expected.items()) {
            // This has to be an ASSERT: "out" is const, and indexing a const object with a key
            // that it lacks is not a valid lookup, so the test must stop before the next line.
            ASSERT_TRUE(out.contains(key)) << key;
            // Comparing texts makes the number kind count: an expected 150000.0 is not met by
            // 150000.
            EXPECT_EQ(out[key].dump(), value.dump()) << key;
        }
    }
    EXPECT_EQ(input, before);  // the caller's object is left as it was
}

// GoogleTest accepts only letters, digits and underscores in these names and requires them to be
// unique, so "client code as text" becomes client_code_as_text. Two case names that differ only in
// punctuation or spacing would collide.
INSTANTIATE_TEST_SUITE_P(Cases, RecordReading, ::testing::ValuesIn(readCases), [](const auto& info) {
    std::string n = info.param.name;
    // The cast below matters because std::isalnum is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    for (auto& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(RecordWriting, SparseRecordsWriteEveryKey) {
    // Pairs a written record with its total number of keys and how many of them are null. The
    // difference is the number of fields that were set.
    struct Case {
        Json written;
        std::size_t keys;
        std::size_t nulls;
    };
    // Client has 28 keys and only CodeClient and Nom are given, which leaves 26 nulls;
    // DepotRequest has 6 keys with 3 given, which leaves 3. Adding a field to one of these records
    // changes both of its counts here.
    const Case cases[] = {
        {Client::fromJson({{"CodeClient", 1}, {"Nom", "A"}}).toJson(), 28, 26},
        {Compte{.CodeCompte = "C1"}.toJson(), 15, 14},
        {Guichet{.IndexGuichet = 7}.toJson(), 8, 7},
        {DepotRequest{.CodeCompte = "C1", .Montant = 150000, .NomOperateur = "Awa"}.toJson(), 6, 3},
        {Virement{.CodeVirement = 3}.toJson(), 10, 9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.written.size(), c.keys) << c.written.dump();
        std::size_t nulls = 0;
        // The bool counts as 1 or 0, so the sum is the number of null values.
        for (const auto& [k, v] : c.written.items()) nulls += v.is_null();
        EXPECT_EQ(nulls, c.nulls) << c.written.dump();
    }
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments, as braces do not protect them. The values are positional, so they depend on the
    // declared order of the fields.
    EXPECT_EQ((DepotRequest{"C1", 150000.0, "Awa", {}, {}, {}}.toJson().dump()),
              R"({"CodeCompte":"C1","Montant":150000.0,"NomOperateur":"Awa","CodePieceId":null,"NumPieceId":null,"Motif":null})");
    // toString() names the unset fields too and shows them as null, so this text depends on the
    // full list of fields and their order.
    EXPECT_EQ(Guichet{.IndexGuichet = 7}.toString(),
              "Guichet(IndexGuichet: 7, LoginOp: null, DateOuverture: null, SoldeOuverture: null, "
              "DateFermeture: null, SoldeFermeture: null, SoldePhysique: null, MontantVerse: null)");
}

// Only nb_total is added to the book, so the row must also be readable with the other three report
// values absent. The contained book has to equal the one read from the same JSON without the
// report key.
TEST(RecordWriting, ReportRowKeepsItsBookBesideTheReportValues) {
    Json row = fullSample<Chequier>();
    row["nb_total"] = 25;
    const RapportMadRow read = RapportMadRow::fromJson(row);
    EXPECT_EQ(read.chequier(), Chequier::fromJson(fullSample<Chequier>()));
    EXPECT_EQ(read.nb_total, Json(25));
}

TEST(RecordPages, OneBadElementFailsThePage) {
    const Json good = {{"CodeClient", 1}, {"Nom", "A"}};
    const Json bad = {{"CodeClient", 2}};
    // A page with only "data" is readable, which shows that the counters may be absent and that
    // the failures below come from the elements.
    EXPECT_EQ(PaginatedResponse<Client>::fromJson({{"data", {good, good}}}).data.size(), 2);
    // The second client lacks its required Nom. The good first element does not save the page: the
    // error goes to the caller and no shortened list is returned.
    EXPECT_THROW(PaginatedResponse<Client>::fromJson({{"data", {good, bad}}}), JsonReadError);
    EXPECT_THROW(PaginatedResponse<Client>::fromJson({{"data", {good, 3}}}), JsonReadError);
    // A total just past the signed 64-bit maximum is refused, where a client code of the same size
    // falls back to 0. The next check accepts the maximum itself, which places the limit exactly.
    EXPECT_THROW(PaginatedResponse<Client>::fromJson(Json::parse(R"({"total":9223372036854775808})")), JsonReadError);
    EXPECT_EQ(PaginatedResponse<Client>::fromJson(Json::parse(R"({"total":9223372036854775807})")).total, 9223372036854775807);
    // The fault sits two lists deep: NumCheque is a number where a text is required, so the cheque
    // fails, then its book, then the page.
    EXPECT_THROW(PaginatedResponse<Chequier>::fromJson({{"data", {{{"CodeChequier", 1}, {"cheques", {{{"NumCheque", 1}}}}}}}}),
                 JsonReadError);
}

}  // namespace
