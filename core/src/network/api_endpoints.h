/*
 * Holds the fixed server paths as shared constants and declares the functions that derive a path
 * from an identifier. Callers pass either kind to the HTTP client, which puts a path beginning
 * with "/" under its base URL. Several constants are also the prefixes those functions extend, so
 * editing one moves the derived paths too. Query parameters have no place here; the client takes
 * them separately.
 */
#pragma once
#include <QString>
#include <QtGlobal>

// Server paths, relative to the API client's base URL. Text identifiers become exactly one
// percent-encoded path segment; "", "." and ".." are refused with std::invalid_argument.
namespace veltra::ApiEndpoints {

// Being inline, each constant is one object shared by the whole program, however many sources
// include this header. The leading "/" must stay, since the client tells a server path from an
// absolute address by it.
inline const QString authLogin = QStringLiteral("/api/v1/auth/login");
inline const QString authLogout = QStringLiteral("/api/v1/auth/logout");
// Also the prefix of client() and clientComptes(), so it must not end in "/": they add the
// separator themselves.
inline const QString clients = QStringLiteral("/api/v1/clients");
inline const QString comptes = QStringLiteral("/api/v1/comptes");
inline const QString comptesSearch = QStringLiteral("/api/v1/comptes/search");
inline const QString comptesOwnersSearch = QStringLiteral("/api/v1/comptes/owners/search");
inline const QString entreprises = QStringLiteral("/api/v1/entreprises");
inline const QString groupes = QStringLiteral("/api/v1/groupes");
inline const QString guichetsCurrent = QStringLiteral("/api/v1/guichets/current");
inline const QString guichetsOuvrir = QStringLiteral("/api/v1/guichets/ouvrir");
inline const QString brouillards = QStringLiteral("/api/v1/brouillards");
inline const QString transactionsDepot = QStringLiteral("/api/v1/transactions/depot");
inline const QString virements = QStringLiteral("/api/v1/virements");
// chequier() appends a decimal number to this, so its result can never coincide with the two fixed
// paths below.
inline const QString chequiers = QStringLiteral("/api/v1/chequiers");
inline const QString chequiersNextRange = QStringLiteral("/api/v1/chequiers/next-range");
inline const QString chequiersRapport = QStringLiteral("/api/v1/chequiers/rapport");
inline const QString credits = QStringLiteral("/api/v1/credits");
inline const QString creditsSimuler = QStringLiteral("/api/v1/credits/simuler");
inline const QString demandesCredit = QStringLiteral("/api/v1/demandes-credit");
inline const QString syncPush = QStringLiteral("/api/v1/sync/push");
inline const QString syncPull = QStringLiteral("/api/v1/sync/pull");
inline const QString referenceVilles = QStringLiteral("/api/v1/reference/villes");
inline const QString referenceCommunes = QStringLiteral("/api/v1/reference/communes");
inline const QString referenceLienParentes = QStringLiteral("/api/v1/reference/lien-parentes");
inline const QString referenceProduits = QStringLiteral("/api/v1/reference/produits");
inline const QString referenceTypePieceIds = QStringLiteral("/api/v1/reference/type-piece-ids");
inline const QString adminGroupes = QStringLiteral("/api/v1/admin/groupes");
inline const QString adminOperateurs = QStringLiteral("/api/v1/admin/operateurs");
// Differs from coffreMouvement by its final "s" alone. This plural form is the one
// coffreMouvementDetail() extends.
inline const QString coffreMouvements = QStringLiteral("/api/v1/coffre/mouvements");
inline const QString coffreGuichetsOuverts = QStringLiteral("/api/v1/coffre/guichets-ouverts");
inline const QString coffrePosition = QStringLiteral("/api/v1/coffre/position");
inline const QString coffreMouvement = QStringLiteral("/api/v1/coffre/mouvement");
inline const QString coffreMouvementCaisse = QStringLiteral("/api/v1/coffre/mouvement-caisse");
inline const QString reportsControleJournalier = QStringLiteral("/api/v1/reports/controle-journalier");
inline const QString reportsControleGlobal = QStringLiteral("/api/v1/reports/controle-global");
inline const QString reportsListingRecettes = QStringLiteral("/api/v1/reports/listing-recettes");
inline const QString reportsReleveCompte = QStringLiteral("/api/v1/reports/releve-compte");
inline const QString reportsComptesSearch = QStringLiteral("/api/v1/reports/comptes/search");
inline const QString ping = QStringLiteral("/api/v1/ping");

// One path segment holding `identifier`, percent-encoded (everything but unreserved characters).
QString segment(const QString& identifier);

// Numeric identifiers are written in decimal with no range check and never cause a refusal, so a
// caller holding a placeholder such as 0 gets a well-formed path ending in "/0".
QString client(qint64 id);
QString clientComptes(qint64 id);
QString entreprise(qint64 id);
// The code is given raw, not already encoded: a "%" in it would be escaped again, turning "%2F"
// into "%252F". An unusable code throws while the path is being built, so no request has started
// yet.
QString compte(const QString& code);
QString compteMouvements(const QString& code);
QString compteFermer(const QString& code);
// The number becomes a path segment as it stands, with no shift between zero-based and one-based
// counting.
QString guichetSituation(qint64 index);
QString guichetFermer(qint64 index);
QString virementOdv(qint64 id);
QString chequier(qint64 id);
QString chequierCheques(qint64 id);
// Taken as text, so leading zeros survive: "000123" gives "/api/v1/cheques/000123". The three
// functions below extend this path and refuse the same inputs.
QString cheque(const QString& num);
QString chequeEncaisser(const QString& num);
QString chequeAnnuler(const QString& num);
QString chequeRejeter(const QString& num);
QString credit(const QString& code);
QString demandeCredit(qint64 id);
QString demandeCreditApprouver(qint64 id);
QString demandeCreditRejeter(qint64 id);
QString demandeCreditRefuser(qint64 id);
QString demandeCreditRenvoyer(qint64 id);
QString demandeCreditTransferer(qint64 id);
// Use this overload when the identifier is held as text; it is encoded and checked like other text
// identifiers, while the numeric overload skips both steps.
QString coffreMouvementDetail(const QString& id);
QString coffreMouvementDetail(qint64 id);
// A login may hold characters with a meaning in URLs: "a b" is sent as "a%20b" and remains one
// segment.
QString adminOperateur(const QString& login);
QString adminOperateurResetPassword(const QString& login);
QString adminGroupe(const QString& code);

}  // namespace veltra::ApiEndpoints
