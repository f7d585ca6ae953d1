/*
 * Builds the server paths that carry an identifier, by appending it to a collection path and then,
 * for some, adding an action name. Numeric identifiers go through number() and text ones through
 * segment(), the only step here that can refuse its input. Longer paths are built from shorter
 * ones, so a change to a base path reaches the paths under it.
 */
#include "network/api_endpoints.h"

#include <QUrl>

#include <stdexcept>

namespace veltra::ApiEndpoints {

// The encoder turns the text into UTF-8 and escapes its reserved bytes, so "A/12" becomes "A%2F12"
// and its slash cannot start a new segment. The result is pure ASCII, which makes the Latin-1
// conversion lossless.
QString segment(const QString& identifier) {
    // Percent-encoding leaves dots as they are, and URL path normalisation drops "." and climbs a
    // level on "..", so the request would reach another path. An empty identifier would leave the
    // bare collection path with a trailing slash.
    if (identifier.isEmpty() || identifier == u"." || identifier == u"..")
        throw std::invalid_argument("path identifier must not be empty, \".\" or \"..\"");
    return QString::fromLatin1(QUrl::toPercentEncoding(identifier));
}

namespace {
// Plain decimal digits without locale grouping, so nothing needs encoding. Zero and negative
// values pass unchecked.
QString number(qint64 id) { return QString::number(id); }
}  // namespace

QString client(qint64 id) { return clients + u'/' + number(id); }
// For id 42, client() gives "/api/v1/clients/42" and this adds "/comptes".
QString clientComptes(qint64 id) { return client(id) + QStringLiteral("/comptes"); }
QString entreprise(qint64 id) { return entreprises + u'/' + number(id); }
QString compte(const QString& code) { return comptes + u'/' + segment(code); }
QString compteMouvements(const QString& code) { return compte(code) + QStringLiteral("/mouvements"); }
QString compteFermer(const QString& code) { return compte(code) + QStringLiteral("/fermer"); }
// The header has no constant for the bare collection, so its prefix is written out both here and
// in guichetFermer; the two must stay in step.
QString guichetSituation(qint64 index) {
    return QStringLiteral("/api/v1/guichets/") + number(index) + QStringLiteral("/situation");
}
QString guichetFermer(qint64 index) { return QStringLiteral("/api/v1/guichets/") + number(index) + QStringLiteral("/fermer"); }
QString virementOdv(qint64 id) { return virements + u'/' + number(id) + QStringLiteral("/odv"); }
QString chequier(qint64 id) { return chequiers + u'/' + number(id); }
QString chequierCheques(qint64 id) { return chequier(id) + QStringLiteral("/cheques"); }
QString cheque(const QString& num) { return QStringLiteral("/api/v1/cheques/") + segment(num); }
QString chequeEncaisser(const QString& num) { return cheque(num) + QStringLiteral("/encaisser"); }
QString chequeAnnuler(const QString& num) { return cheque(num) + QStringLiteral("/annuler"); }
QString chequeRejeter(const QString& num) { return cheque(num) + QStringLiteral("/rejeter"); }
QString credit(const QString& code) { return credits + u'/' + segment(code); }
QString demandeCredit(qint64 id) { return demandesCredit + u'/' + number(id); }
QString demandeCreditApprouver(qint64 id) { return demandeCredit(id) + QStringLiteral("/approuver"); }
QString demandeCreditRejeter(qint64 id) { return demandeCredit(id) + QStringLiteral("/rejeter"); }
QString demandeCreditRefuser(qint64 id) { return demandeCredit(id) + QStringLiteral("/refuser"); }
QString demandeCreditRenvoyer(qint64 id) { return demandeCredit(id) + QStringLiteral("/renvoyer"); }
QString demandeCreditTransferer(qint64 id) { return demandeCredit(id) + QStringLiteral("/transferer"); }
// Text and numeric identifiers give the same path for the same digits: "17" and 17 both end in
// "/17". Only this overload can throw.
QString coffreMouvementDetail(const QString& id) { return coffreMouvements + u'/' + segment(id); }
QString coffreMouvementDetail(qint64 id) { return coffreMouvements + u'/' + number(id); }
QString adminOperateur(const QString& login) { return adminOperateurs + u'/' + segment(login); }
QString adminOperateurResetPassword(const QString& login) { return adminOperateur(login) + QStringLiteral("/reset-password"); }
QString adminGroupe(const QString& code) { return adminGroupes + u'/' + segment(code); }

}  // namespace veltra::ApiEndpoints
