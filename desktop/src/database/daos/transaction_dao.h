#pragma once
#include "database/tables/guichet_tables.h"

#include <QList>

namespace veltra::db {

class AppDatabase;

// Stored teller-journal lines.
class TransactionDao {
public:
    static constexpr int pageSize = 20;
    explicit TransactionDao(AppDatabase& db) : _db(db) {}

    // Up to 20 lines from `offset`, highest code first; a non-empty day keeps the lines whose
    // `DateSaisie` begins with it (LIKE day + "%").
    QList<Brouillard> getBrouillards(const QString& day, qint64 offset);
    void upsertBrouillards(const QList<BrouillardsCompanion>& rows);
    qint64 insertBrouillard(const BrouillardsCompanion& row);

private:
    AppDatabase& _db;
};

}  // namespace veltra::db
