/*
 * Checks the request paths the endpoint functions build from ids, as exact strings and without a
 * server. The first test compares a table of built paths with their encoded form, and the second
 * checks that ids which cannot form a path segment are refused with an exception. Together they
 * fix the rule that an id fills exactly one segment and is percent-encoded once.
 */
#include "network/api_endpoints.h"

#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace veltra {
namespace {

namespace E = ApiEndpoints;

TEST(ApiEndpoints, Builders) {
    // Numeric ids are written in plain decimal, sign included, while text ids keep their leading
    // zeros. An unescaped "/" in an id would add a segment and address another resource, so "a/b"
    // becomes "a%2Fb". "..." is an ordinary name and is accepted, unlike the one and two dots
    // refused below.
    const std::pair<QString, const char*> cases[] = {
        {E::client(42), "/api/v1/clients/42"},
        {E::client(-1700000000), "/api/v1/clients/-1700000000"},
        {E::clientComptes(7), "/api/v1/clients/7/comptes"},
        {E::entreprise(3), "/api/v1/entreprises/3"},
        {E::compte("0012-AB"), "/api/v1/comptes/0012-AB"},
        {E::compteMouvements("C1"), "/api/v1/comptes/C1/mouvements"},
        {E::compteFermer("C1"), "/api/v1/comptes/C1/fermer"},
        {E::guichetSituation(2), "/api/v1/guichets/2/situation"},
        {E::guichetFermer(2), "/api/v1/guichets/2/fermer"},
        {E::virementOdv(-5), "/api/v1/virements/-5/odv"},
        {E::chequier(9), "/api/v1/chequiers/9"},
        {E::chequierCheques(9), "/api/v1/chequiers/9/cheques"},
        {E::cheque("0000123"), "/api/v1/cheques/0000123"},
        {E::chequeEncaisser("1"), "/api/v1/cheques/1/encaisser"},
        {E::chequeAnnuler("1"), "/api/v1/cheques/1/annuler"},
        {E::chequeRejeter("1"), "/api/v1/cheques/1/rejeter"},
        {E::credit("CR 01"), "/api/v1/credits/CR%2001"},
        {E::demandeCredit(11), "/api/v1/demandes-credit/11"},
        {E::demandeCreditApprouver(11), "/api/v1/demandes-credit/11/approuver"},
        {E::demandeCreditRejeter(11), "/api/v1/demandes-credit/11/rejeter"},
        {E::demandeCreditRefuser(11), "/api/v1/demandes-credit/11/refuser"},
        {E::demandeCreditRenvoyer(11), "/api/v1/demandes-credit/11/renvoyer"},
        {E::demandeCreditTransferer(11), "/api/v1/demandes-credit/11/transferer"},
        {E::coffreMouvementDetail(QStringLiteral("M-1")), "/api/v1/coffre/mouvements/M-1"},
        {E::coffreMouvementDetail(8), "/api/v1/coffre/mouvements/8"},
        {E::adminOperateur("jean.dupont"), "/api/v1/admin/operateurs/jean.dupont"},
        {E::adminOperateurResetPassword("a/b"), "/api/v1/admin/operateurs/a%2Fb/reset-password"},
        {E::adminGroupe("CAISSE"), "/api/v1/admin/groupes/CAISSE"},
        // One segment, encoded once: separators, "%", "+", "?", "#" and non-ASCII never leak.
        {E::compte("a/b"), "/api/v1/comptes/a%2Fb"},
        {E::compte("../x"), "/api/v1/comptes/..%2Fx"},
        {E::compte("%2E%2E"), "/api/v1/comptes/%252E%252E"},
        {E::compte("a+b?c#d"), "/api/v1/comptes/a%2Bb%3Fc%23d"},
        {E::compte("relevé"), "/api/v1/comptes/relev%C3%A9"},
        {E::compte("..."), "/api/v1/comptes/..."},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, QString::fromUtf8(expected));
}

TEST(ApiEndpoints, RefusesEmptyAndDotSegments) {
    // coffreMouvementDetail takes text or a number, so the lambda is needed to pick the text
    // overload.
    const std::function<QString(const QString&)> builders[] = {
        E::compte,          E::compteMouvements,
        E::compteFermer,    E::cheque,
        E::chequeEncaisser, E::chequeAnnuler,
        E::chequeRejeter,   E::credit,
        E::adminOperateur,  E::adminOperateurResetPassword,
        E::adminGroupe,     [](const QString& id) { return E::coffreMouvementDetail(id); },
    };
    for (const auto& build : builders) {
        for (const char* id : {"", ".", ".."}) {
            SCOPED_TRACE(id);
            // Encoding cannot rescue these ids: dots are not escaped, and URL handling folds dot
            // segments away, so /api/v1/comptes/.. would become /api/v1/. An empty id would leave
            // no segment at all.
            EXPECT_THROW(build(QString::fromUtf8(id)), std::invalid_argument);
        }
    }
}

}  // namespace
}  // namespace veltra
