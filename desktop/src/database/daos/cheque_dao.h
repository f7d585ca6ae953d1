#pragma once
#include "database/tables/cheque_tables.h"

#include <QList>

#include <optional>

namespace veltra::db {

class AppDatabase;

// Stored cheque books and cheques.
class ChequeDao {
public:
    static constexpr int pageSize = 20;
    explicit ChequeDao(AppDatabase& db) : _db(db) {}

    // Books by code descending, the window given by the caller; only the account's when given.
    QList<ChequierRow> getChequiers(qint64 limit, qint64 offset, const std::optional<QString>& codeCompte = std::nullopt);
    std::optional<ChequierRow> getChequierById(qint64 codeChequier);
    qint64 insertChequier(const ChequiersCompanion& row);
    void upsertChequiers(const QList<ChequiersCompanion>& rows);
    // Up to 20 cheques of the book from `offset`, newest `DateSaisie` first; only the status
    // given, when one is.
    QList<ChequeRow> getCheques(qint64 codeChequier, qint64 offset, const std::optional<QString>& statut = std::nullopt);
    qint64 insertCheque(const ChequesCompanion& row);
    void upsertCheques(const QList<ChequesCompanion>& rows);

private:
    AppDatabase& _db;
};

}  // namespace veltra::db
