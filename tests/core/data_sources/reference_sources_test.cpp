/*
 * Checks the lookup lists: cities, communes, kinds of relationship and products. The city rows go
 * through the shapes a list answer can take, and the other lists add what is particular to their
 * fields. An answer is read completely or refused with the place of the failure; one bad element
 * is enough to lose the list.
 */
#include "data_sources/remote/reference_remote_data_source.h"
#include "remote_source_cases.h"

namespace veltra::test::sources {
namespace {

// The second city has just its code, which shows that the country and the label may be missing.
const Json villes = Json::parse(R"([{"CodeVille":"ABJ","CodePays":"CI","LibelleVille":"Abidjan"},{"CodeVille":"BKE"}])");

TEST(ReferenceRemoteDataSource, RequestsAndAnswers) {
    // The temporary source lives until the end of the full expression, so it is still there while
    // result works on the call.
    const auto getVilles = [](ApiClient& a) { return result(ReferenceRemoteDataSource(a).getVilles()); };
    const auto getCommunes = [](ApiClient& a) { return result(ReferenceRemoteDataSource(a).getCommunes()); };
    const auto getLiens = [](ApiClient& a) { return result(ReferenceRemoteDataSource(a).getLienParentes()); };
    const auto getProduits = [](ApiClient& a) { return result(ReferenceRemoteDataSource(a).getProduits()); };
    // Both amounts are text, one whole and one with decimals, and both are checked again as
    // numbers at the end of the test.
    const Json produit = Json::parse(R"({"CodeProduit":"EP01","RetraitMax":"50000","DepotMin":"1000.5"})");
    // Built with the model's own reader, so the city rows check the list handling and the order of
    // the elements.
    const QString twoVilles = textOf(QList<Ville>{Ville::fromJson(villes[0]), Ville::fromJson(villes[1])});
    const QString none = "[]";
    const char* villesPath = "/api/v1/reference/villes";
    // A list is accepted bare or under data. Any other shape tried here fails at data, even when
    // the answer has no such key, and so does a list element that is not an object. An element
    // that is an object but lacks its code fails at that code instead. A commune code must be a
    // number: 12.7 is cut to 12, but the text "12" is refused, unlike product amounts, which may
    // be text.
    runCases({
        {"bare list", "GET", villesPath, json(villes), getVilles, {}, {}, twoVilles},
        {"list under data", "GET", villesPath, json({{"data", villes}}), getVilles, {}, {}, twoVilles},
        {"empty bare list", "GET", villesPath, json("[]"), getVilles, {}, {}, none},
        {"empty list under data", "GET", villesPath, json(R"({"data":[]})"), getVilles, {}, {}, none},
        {"object without data", "GET", villesPath, json("{}"), getVilles, {}, {}, typeFailure("data")},
        {"data null", "GET", villesPath, json(R"({"data":null})"), getVilles, {}, {}, typeFailure("data")},
        {"data an object", "GET", villesPath, json(R"({"data":{"CodeVille":"ABJ"}})"), getVilles, {}, {}, typeFailure("data")},
        {"data a text", "GET", villesPath, json(R"({"data":"ABJ"})"), getVilles, {}, {}, typeFailure("data")},
        {"bare text", "GET", villesPath, FakeReply::text(200, "villes"), getVilles, {}, {}, typeFailure("data")},
        {"bare number", "GET", villesPath, json("3"), getVilles, {}, {}, typeFailure("data")},
        {"one element not an object",
         "GET",
         villesPath,
         json(R"([{"CodeVille":"ABJ"},null])"),
         getVilles,
         {},
         {},
         typeFailure("data")},
        {"one element refused",
         "GET",
         villesPath,
         json(R"([{"CodeVille":"ABJ"},{"CodePays":"CI"}])"),
         getVilles,
         {},
         {},
         typeFailure("CodeVille")},
        {"communes",
         "GET",
         "/api/v1/reference/communes",
         json(R"({"data":[{"CodeCommune":12.7,"CodeVille":"ABJ"}]})"),
         getCommunes,
         {},
         {},
         "[Commune(CodeCommune: 12, CodeVille: ABJ, LibelleCommune: null)]"},
        {"commune code as text",
         "GET",
         "/api/v1/reference/communes",
         json(R"([{"CodeCommune":"12"}])"),
         getCommunes,
         {},
         {},
         typeFailure("CodeCommune")},
        {"relationship kinds",
         "GET",
         "/api/v1/reference/lien-parentes",
         json(R"([{"CodeParente":"P","LienParente":"Père"}])"),
         getLiens,
         {},
         {},
         "[LienParente(CodeParente: P, libelleLienParente: Père)]"},
        {"products: amounts as numeric texts become numbers",
         "GET",
         "/api/v1/reference/produits",
         json({{"data", {produit}}}),
         getProduits,
         {},
         {},
         textOf(QList<Produit>{Produit::fromJson(produit)})},
        {"products: one element refused",
         "GET",
         "/api/v1/reference/produits",
         json(R"([{"CodeProduit":"EP01"},{"NomProduit":"Epargne"}])"),
         getProduits,
         {},
         {},
         typeFailure("CodeProduit")},
    });
    // Writes the product back to JSON to look at the type of its amounts, which the comparison in
    // the table cannot show, as both of its sides come from the same reader.
    const Json read = Produit::fromJson(produit).toJson();
    // The dump separates the cases: a number gives 50000.0, whereas an amount left as text would
    // come out in quotes.
    EXPECT_EQ(read["RetraitMax"].dump(), "50000.0");
    EXPECT_EQ(read["DepotMin"].dump(), "1000.5");
}

}  // namespace
}  // namespace veltra::test::sources
