/*
 * Reads and writes credit products and credit requests, two separate tables that each have a paged
 * list, a single-row lookup and a batch upsert.
 */
#include "database/daos/credit_dao.h"

#include "database/app_database.h"

namespace veltra::db {

std::optional<Credit> CreditDao::getCreditByCode(const QString& codeCredit) {
    const Credits& t = _db.credits();
    return _db.selectOne(t, {.where = t.eq("CodeCredit", codeCredit)});
}

qint64 CreditDao::insertCredit(const CreditsCompanion& row) { return _db.insertOrReplace(_db.credits(), row); }

QList<Credit> CreditDao::getAllCredits(qint64 offset) {
    const Credits& t = _db.credits();
    return _db.select(t, {.orderBy = {t.asc("CodeCredit")}, .limit = pageSize, .offset = offset});
}

void CreditDao::upsertCredits(const QList<CreditsCompanion>& rows) { _db.batchUpsert(_db.credits(), rows); }

QList<DemandeCreditRow> CreditDao::getAllDemandes(qint64 offset, const std::optional<QString>& statut) {
    const DemandesCredit& t = _db.demandesCredit();
    Query q;
    // Only an absent status lifts the filter; an empty string that is present is still compared
    // with `Statut`, unlike the empty search text of the customer and account lists.
    if (statut) q.where = t.eq("Statut", *statut);
    q.orderBy = {t.desc("DateDemande")};
    q.limit = pageSize;
    q.offset = offset;
    return _db.select(t, q);
}

void CreditDao::upsertDemandes(const QList<DemandesCreditCompanion>& rows) { _db.batchUpsert(_db.demandesCredit(), rows); }

// Requests are found by their numeric id, whereas products are found by a text code.
std::optional<DemandeCreditRow> CreditDao::getDemandeById(qint64 id) {
    const DemandesCredit& t = _db.demandesCredit();
    return _db.selectOne(t, {.where = t.eq("id", id)});
}

}  // namespace veltra::db
