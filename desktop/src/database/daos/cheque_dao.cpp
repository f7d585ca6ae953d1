#include "database/daos/cheque_dao.h"

#include "database/app_database.h"

namespace veltra::db {

QList<ChequierRow> ChequeDao::getChequiers(qint64 limit, qint64 offset, const std::optional<QString>& codeCompte) {
    const Chequiers& t = _db.chequiers();
    Query q;
    if (codeCompte) q.where = t.eq("CodeCompte", *codeCompte);
    q.orderBy = {t.desc("CodeChequier")};
    q.limit = limit;
    q.offset = offset;
    return _db.select(t, q);
}

std::optional<ChequierRow> ChequeDao::getChequierById(qint64 codeChequier) {
    const Chequiers& t = _db.chequiers();
    return _db.selectOne(t, {.where = t.eq("CodeChequier", codeChequier)});
}

qint64 ChequeDao::insertChequier(const ChequiersCompanion& row) { return _db.insertOrReplace(_db.chequiers(), row); }

void ChequeDao::upsertChequiers(const QList<ChequiersCompanion>& rows) { _db.batchUpsert(_db.chequiers(), rows); }

QList<ChequeRow> ChequeDao::getCheques(qint64 codeChequier, qint64 offset, const std::optional<QString>& statut) {
    const Cheques& t = _db.cheques();
    Condition where = t.eq("CodeChequier", codeChequier);
    if (statut) where = where && t.eq("Statut", *statut);
    return _db.select(t, {.where = where, .orderBy = {t.desc("DateSaisie")}, .limit = pageSize, .offset = offset});
}

qint64 ChequeDao::insertCheque(const ChequesCompanion& row) { return _db.insertOrReplace(_db.cheques(), row); }

void ChequeDao::upsertCheques(const QList<ChequesCompanion>& rows) { _db.batchUpsert(_db.cheques(), rows); }

}  // namespace veltra::db
