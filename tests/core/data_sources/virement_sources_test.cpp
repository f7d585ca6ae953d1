/*
 * Listing and creating transfers is checked through runSourceCases, which gives each row its own
 * server, client and source and expects exactly one authorised request. Creation sends the data as
 * JSON when there are no document bytes and as a multipart form when there are. Form bodies pass
 * through bodyText first, so the table states parts as name=value lines, and results are compared
 * as JSON text without null fields.
 */
#include "data_sources/remote/virement_remote_data_source.h"
#include "source_cases.h"

namespace veltra {
namespace {

using namespace test;

TEST(VirementRemoteDataSource, Operations) {
    const Json transfer = Json::parse(R"({"CompteSrce":"C1","CompteDest":"C2","Montant":15000.0,"PorteurOdv":null})");
    const QByteArray transferBody = R"({"CompteSrce":"C1","CompteDest":"C2","Montant":15000.0,"PorteurOdv":null})";
    // The form of the same transfer: the null PorteurOdv becomes an empty value, the amount keeps
    // its 15000.0 spelling, and DocumentOdvJoint=1 follows the data. The closing line break is
    // needed because each row appends its file part directly.
    const QByteArray formFields = "CompteSrce=C1\nCompteDest=C2\nMontant=15000.0\nPorteurOdv=\nDocumentOdvJoint=1\n";
    const QByteArray pdf = "%PDF-1.4 ordre";
    // The amount arrives as the text "15000" and is read as the real 15000.0. One row sends the
    // record without the "data" wrapper, and that is accepted too.
    auto created = ok(R"({"data":{"CodeVirement":7,"Montant":"15000"}})");
    const QString createdRead = R"({"CodeVirement":7,"Montant":15000.0})";
    // The returned callable outlives this call, so it holds its own copies of the transfer, the
    // bytes and the name.
    auto withDocument = [transfer, pdf](std::optional<QString> name) {
        return [transfer, pdf, name](VirementRemoteDataSource& s) { return outcome(s.createVirement(transfer, pdf, name)); };
    };
    // The page answer has no per_page or total, so the reader's defaults of 20 and 0 show in the
    // result. For documents, the name is trimmed before use: " Ordre.PDF " is sent as Ordre.PDF
    // with application/pdf, while "  " becomes empty and gives the same document_odv and
    // application/octet-stream as no name at all.
    runSourceCases<VirementRemoteDataSource>({
        {"page", "GET", "/api/v1/virements", "page=3", "",
         ok(R"({"data":[{"CodeVirement":"42","Montant":"2500.5","Statut":"EN_ATTENTE"}],"current_page":3,"last_page":4})"),
         [](auto& s) { return outcome(s.getVirements(3)); },
         R"({"data":[{"CodeVirement":42,"Montant":2500.5,"Statut":"EN_ATTENTE"}],"current_page":3,"last_page":4,"per_page":20,"total":0})"},
        {"one bad transfer fails the page", "GET", "/api/v1/virements", "page=1", "",
         ok(R"({"data":[{"CodeVirement":1},{"CodeVirement":2,"DateSoumis":12}]})"),
         [](auto& s) { return outcome(s.getVirements(1)); }, "type error at DateSoumis"},
        {"create as JSON", "POST", "/api/v1/virements", "", transferBody, created,
         [transfer](auto& s) { return outcome(s.createVirement(transfer)); }, createdRead},
        {"create, bare answer", "POST", "/api/v1/virements", "", transferBody, ok(R"({"CodeVirement":7})"),
         [transfer](auto& s) { return outcome(s.createVirement(transfer)); }, R"({"CodeVirement":7})"},
        {"a name without bytes is ignored", "POST", "/api/v1/virements", "", transferBody, created,
         [transfer](auto& s) { return outcome(s.createVirement(transfer, std::nullopt, QStringLiteral("odv.pdf"))); },
         createdRead},
        {"document without a name", "POST", "/api/v1/virements", "",
         formFields + "piece(document_odv; application/octet-stream)=" + pdf, created, withDocument(std::nullopt), createdRead},
        {"document name trimmed, extension in any case", "POST", "/api/v1/virements", "",
         formFields + "piece(Ordre.PDF; application/pdf)=" + pdf, created, withDocument(QStringLiteral(" Ordre.PDF ")),
         createdRead},
        {"jpeg document", "POST", "/api/v1/virements", "", formFields + "piece(scan.jpg; image/jpeg)=" + pdf, created,
         withDocument(QStringLiteral("scan.jpg")), createdRead},
        {"png document", "POST", "/api/v1/virements", "", formFields + "piece(scan.png; image/png)=" + pdf, created,
         withDocument(QStringLiteral("scan.png")), createdRead},
        {"unknown extension", "POST", "/api/v1/virements", "", formFields + "piece(ordre.zzq; application/octet-stream)=" + pdf,
         created, withDocument(QStringLiteral("ordre.zzq")), createdRead},
        {"blank name", "POST", "/api/v1/virements", "", formFields + "piece(document_odv; application/octet-stream)=" + pdf,
         created, withDocument(QStringLiteral("  ")), createdRead},
        {"reserved keys of the data are overwritten", "POST", "/api/v1/virements", "",
         "DocumentOdvJoint=1\nMontant=2500.5\nCode=12\nUrgent=true\npiece(document_odv; application/octet-stream)=x", created,
         [](auto& s) {
             // Two keys clash with what the form adds itself. DocumentOdvJoint keeps its first
             // place but its "0" becomes 1, and the text under "piece" gives way to the file part,
             // which comes last, after Urgent.
             const Json data =
                 Json::parse(R"({"DocumentOdvJoint":"0","Montant":2500.5,"piece":"texte","Code":12,"Urgent":true})");
             return outcome(s.createVirement(data, QByteArray("x")));
         },
         createdRead},
        {"created answer not an object", "POST", "/api/v1/virements", "", transferBody, ok("[]"),
         [transfer](auto& s) { return outcome(s.createVirement(transfer)); }, "type error at "},
    });
}

}  // namespace
}  // namespace veltra
