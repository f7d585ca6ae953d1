#pragma once
#include "database/tables/client_tables.h"
#include "models/client.h"

namespace veltra::db {

// All 27 columns given, `sync_status` "synced"; `PrecisionPieceId` and `Email` are not stored.
ClientsCompanion clientToRow(const veltra::Client& client);
// The 26 stored fields; `PrecisionPieceId` and `Email` come back none.
veltra::Client clientFromRow(const Client& row);

}  // namespace veltra::db
