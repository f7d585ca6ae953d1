#pragma once
#include "database/tables/guichet_tables.h"
#include "models/brouillard.h"
#include "models/guichet.h"

namespace veltra::db {

// All eight columns given, `IndexGuichet` the server's index: an upsert rewrites every column.
GuichetsCompanion guichetToRow(const veltra::Guichet& guichet);
veltra::Guichet guichetFromRow(const Guichet& row);
// All nine columns given.
BrouillardsCompanion brouillardToRow(const veltra::Brouillard& brouillard);
veltra::Brouillard brouillardFromRow(const Brouillard& row);

}  // namespace veltra::db
