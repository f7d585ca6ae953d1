#pragma once
#include "database/tables/virement_tables.h"
#include "models/virement.h"

namespace veltra::db {

// All eleven columns given, `sync_status` "synced".
VirementsCompanion virementToRow(const veltra::Virement& virement);
veltra::Virement virementFromRow(const Virement& row);

}  // namespace veltra::db
