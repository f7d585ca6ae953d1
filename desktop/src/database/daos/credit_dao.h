#pragma once
#include "database/tables/credit_tables.h"

#include <QList>

#include <optional>

namespace veltra::db {

class AppDatabase;

// Stored credit products and credit requests.
class CreditDao {
public:
    static constexpr int pageSize = 20;
    explicit CreditDao(AppDatabase& db) : _db(db) {}

    std::optional<Credit> getCreditByCode(const QString& codeCredit);
    qint64 insertCredit(const CreditsCompanion& row);
    // Up to 20 products from `offset`, by code ascending.
    QList<Credit> getAllCredits(qint64 offset);
    void upsertCredits(const QList<CreditsCompanion>& rows);
    // Up to 20 requests from `offset`, newest `DateDemande` first (NULL last); only the status
    // given (compared exactly), when one is.
    QList<DemandeCreditRow> getAllDemandes(qint64 offset, const std::optional<QString>& statut = std::nullopt);
    void upsertDemandes(const QList<DemandesCreditCompanion>& rows);
    std::optional<DemandeCreditRow> getDemandeById(qint64 id);

private:
    AppDatabase& _db;
};

}  // namespace veltra::db
