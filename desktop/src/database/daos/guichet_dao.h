#pragma once
#include "database/tables/guichet_tables.h"

#include <optional>

namespace veltra::db {

class AppDatabase;

// Stored teller desks.
class GuichetDao {
public:
    explicit GuichetDao(AppDatabase& db) : _db(db) {}

    // The login's open desk (no `DateFermeture`) with the highest index, or none.
    std::optional<Guichet> getCurrentGuichet(const QString& loginOp);
    // Closes every open desk of the login at the current local time; returns how many.
    int clearOpenGuichets(const QString& loginOp);
    // Upsert on `IndexGuichet`.
    qint64 insertGuichet(const GuichetsCompanion& row);

private:
    AppDatabase& _db;
};

}  // namespace veltra::db
