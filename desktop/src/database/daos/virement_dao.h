#pragma once
#include "database/tables/virement_tables.h"

#include <QList>

namespace veltra::db {

class AppDatabase;

// Stored transfers.
class VirementDao {
public:
    static constexpr int pageSize = 20;
    explicit VirementDao(AppDatabase& db) : _db(db) {}

    // Up to 20 transfers from `offset`, highest code first.
    QList<Virement> getAllVirements(qint64 offset);
    void upsertVirements(const QList<VirementsCompanion>& rows);
    qint64 insertVirement(const VirementsCompanion& row);

private:
    AppDatabase& _db;
};

}  // namespace veltra::db
