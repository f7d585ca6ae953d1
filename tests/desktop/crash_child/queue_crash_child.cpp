// Child of the queue crash test: opens the store under argv[1], pushes the synchronisation queue
// and replays the credit decisions against the server at argv[2], and exits 0 once nothing is left
// to send. The test kills it at random points.
#include "data_sources/remote/credit_remote_data_source.h"
#include "data_sources/remote/sync_remote_data_source.h"
#include "database/app_database.h"
#include "database/daos/pending_action_dao.h"
#include "database/daos/sync_dao.h"
#include "network/api_client.h"
#include "services/connectivity_service.h"
#include "services/sync_queue_service.h"
#include "services/sync_service.h"
#include "support/task_runner.h"
#include "utils/platform_services.h"

#include <QCoreApplication>

#include <cstdio>

using namespace veltra;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    CustomPlatformServices platform(QString::fromLocal8Bit(argv[1]));
    db::AppDatabase database(platform);
    ApiClientOptions options;
    options.baseUrl = QUrl(QString::fromLocal8Bit(argv[2]));
    options.connectTimeout = std::chrono::milliseconds(2000);
    options.receiveTimeout = std::chrono::milliseconds(2000);
    ApiClient api(options);
    ConnectivityService connectivity(api);
    SyncService sync(std::make_unique<SyncRemoteDataSource>(api), database.syncDao(), connectivity, database);
    SyncQueueService queue(database, std::make_unique<CreditRemoteDataSource>(api), connectivity, platform);
    for (int pass = 0; pass < 20; ++pass) {
        connectivity.setOnline();
        try {
            test::runTask(sync.pushPendingOperations());
            test::runTask(queue.flushQueue());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "pass %d: %s\n", pass, e.what());
        }
        if (database.syncDao().countPending() == 0 && database.pendingActionDao().countWaiting() == 0) return 0;
    }
    return 1;
}
