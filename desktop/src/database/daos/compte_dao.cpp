/*
 * Reads and writes stored accounts and their movements. The account list and its count share one
 * search filter, so the total matches the rows being paged through, while movements are filtered
 * by account and, when bounds are given, by day.
 */
#include "database/daos/compte_dao.h"

#include "database/app_database.h"

namespace veltra::db {

namespace {

// Null and empty text both mean no filter, so clearing a search box and passing nothing give the
// same list.
std::optional<Condition> searchFilter(const Comptes& t, const std::optional<QString>& search) {
    if (!search || search->isEmpty()) return std::nullopt;
    return t.like("CodeCompte", u'%' + *search + u'%');
}

}  // namespace

QList<Compte> CompteDao::getAllComptes(qint64 offset, const std::optional<QString>& search) {
    const Comptes& t = _db.comptes();
    Query q;
    q.where = searchFilter(t, search);
    q.orderBy = {t.desc("DateSaisie")};
    q.limit = pageSize;
    q.offset = offset;
    return _db.select(t, q);
}

qint64 CompteDao::countComptes(const std::optional<QString>& search) {
    return _db.count(_db.comptes(), searchFilter(_db.comptes(), search));
}

std::optional<Compte> CompteDao::getCompteByCode(const QString& codeCompte) {
    const Comptes& t = _db.comptes();
    return _db.selectOne(t, {.where = t.eq("CodeCompte", codeCompte)});
}

qint64 CompteDao::insertCompte(const ComptesCompanion& row) { return _db.insertOrReplace(_db.comptes(), row); }

void CompteDao::upsertComptes(const QList<ComptesCompanion>& rows) { _db.batchUpsert(_db.comptes(), rows); }

QList<CompteMouvement> CompteDao::getMouvements(const QString& codeCompte, qint64 offset, const std::optional<QString>& dateFrom,
                                                const std::optional<QString>& dateTo) {
    const CompteMouvements& t = _db.compteMouvements();
    // The account condition is the base and each bound given narrows it, so a period can be open
    // at either end; without bounds the account's whole history is paged.
    Condition where = t.eq("CodeCompte", codeCompte);
    if (dateFrom) where = where && t.dayOnOrAfter("DateSaisie", *dateFrom);
    if (dateTo) where = where && t.dayOnOrBefore("DateSaisie", *dateTo);
    // Offset 40 skips the 40 highest movement numbers and returns the next 20 at most.
    return _db.select(t, {.where = std::move(where), .orderBy = {t.desc("CodeMouvement")}, .limit = pageSize, .offset = offset});
}

void CompteDao::upsertMouvements(const QList<CompteMouvementsCompanion>& rows) { _db.batchUpsert(_db.compteMouvements(), rows); }

}  // namespace veltra::db
