#pragma once
#include "database/tables/compte_tables.h"

#include <QList>

#include <optional>

namespace veltra::db {

class AppDatabase;

// Stored accounts and their movements.
class CompteDao {
public:
    static constexpr int pageSize = 20;
    explicit CompteDao(AppDatabase& db) : _db(db) {}

    // Up to 20 accounts from `offset`, by `DateSaisie` descending (NULL last); a non-empty search
    // keeps the codes that contain it.
    QList<Compte> getAllComptes(qint64 offset, const std::optional<QString>& search = std::nullopt);
    // The accounts that the same search keeps (every stored one without a search).
    qint64 countComptes(const std::optional<QString>& search = std::nullopt);
    std::optional<Compte> getCompteByCode(const QString& codeCompte);
    qint64 insertCompte(const ComptesCompanion& row);
    void upsertComptes(const QList<ComptesCompanion>& rows);
    // Up to 20 movements of the account from `offset`, highest number first.
    // Within the period when given (days "yyyy-MM-dd", both ends included).
    QList<CompteMouvement> getMouvements(const QString& codeCompte, qint64 offset,
                                         const std::optional<QString>& dateFrom = std::nullopt,
                                         const std::optional<QString>& dateTo = std::nullopt);
    void upsertMouvements(const QList<CompteMouvementsCompanion>& rows);

private:
    AppDatabase& _db;
};

}  // namespace veltra::db
