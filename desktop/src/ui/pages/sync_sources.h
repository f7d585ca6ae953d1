#pragma once
// The graph entries that the dashboard and the synchronisation page read besides the shell's
// sources: the synchronisation service, the local database and the pending-operations count.
// The application binds the first two; the count is worked out from the service.
#include "database/app_database.h"
#include "providers/async_value.h"
#include "providers/container.h"
#include "services/sync_service.h"

namespace veltra {

inline const Provider<SyncService> pageSyncServiceProvider{"syncServiceProvider"};
inline const Provider<db::AppDatabase> pageDatabaseProvider{"databaseProvider"};

// The number of pending queue entries, computed at its first read and again after an invalidation.
inline const AsyncProvider<qint64> pagePendingCountProvider{
    "syncPendingCountProvider",
    futureRecipe<qint64>([](Container& c) { return c.read(pageSyncServiceProvider).getPendingCount(); })};

}  // namespace veltra
