/*
 * Wires the desktop services by letting each recipe read its dependencies from the container, so
 * one ApiClient, one database and one connectivity service are shared by the repositories and the
 * synchronisation services. Reading a repository therefore brings the client, the store and the
 * network monitoring with it. A dependency is complete before the object that uses it, so
 * releasing in reverse order lets a repository go before the database it was given. The
 * connectivity service and the replay queue also start work in their recipes, so their first read
 * has effects beyond construction. bindDesktopProviders leads the core's abstract entries to these
 * instances.
 */
#pragma once
// The application's object graph: every entry builds its object at its first read, from the
// entries it needs, and keeps it until the container is disposed (last built, first released).
#include "data_sources/remote/admin_remote_data_source.h"
#include "data_sources/remote/auth_remote_data_source.h"
#include "data_sources/remote/cheque_remote_data_source.h"
#include "data_sources/remote/client_remote_data_source.h"
#include "data_sources/remote/coffre_remote_data_source.h"
#include "data_sources/remote/compte_remote_data_source.h"
#include "data_sources/remote/credit_remote_data_source.h"
#include "data_sources/remote/guichet_remote_data_source.h"
#include "data_sources/remote/report_remote_data_source.h"
#include "data_sources/remote/sync_remote_data_source.h"
#include "data_sources/remote/transaction_remote_data_source.h"
#include "data_sources/remote/virement_remote_data_source.h"
#include "database/app_database.h"
#include "database/daos/sync_dao.h"
#include "models/guichet.h"
#include "network/api_client.h"
#include "providers/abstract_providers.h"
#include "providers/async_value.h"
#include "providers/container.h"
#include "repositories/desktop_auth_repository.h"
#include "repositories/offline_first_cheque_repository.h"
#include "repositories/offline_first_client_repository.h"
#include "repositories/offline_first_compte_repository.h"
#include "repositories/offline_first_credit_repository.h"
#include "repositories/offline_first_guichet_repository.h"
#include "repositories/offline_first_transaction_repository.h"
#include "repositories/offline_first_virement_repository.h"
#include "services/connectivity_service.h"
#include "services/sync_queue_service.h"
#include "services/sync_service.h"
#include "utils/platform_services.h"

#include <memory>
#include <optional>

namespace veltra {

// The machine's folders and clock; tests put their own in its place.
inline const Provider<PlatformServices> platformServicesProvider{"platformServicesProvider",
                                                                 [](Container&) { return std::make_shared<PlatformServices>(); }};

// The single client behind every remote data source built below, so whatever state it holds is
// common to all their requests.
inline const Provider<ApiClient> desktopApiClientProvider{"desktopApiClientProvider",
                                                          [](Container&) { return std::make_shared<ApiClient>(); }};

// The file is opened, and created or migrated, at the first statement; closed on disposal.
inline const Provider<db::AppDatabase> databaseProvider{
    "databaseProvider", [](Container& c) { return std::make_shared<db::AppDatabase>(c.read(platformServicesProvider)); }};

// Monitoring starts with the first read; disposal cancels the timer and closes the stream.
inline const Provider<ConnectivityService> connectivityServiceProvider{
    "connectivityServiceProvider", [](Container& c) {
        auto service = std::make_shared<ConnectivityService>(c.read(desktopApiClientProvider));
        // Started in the recipe, so an entry that reads this service gets it already monitoring
        // and must not start it again.
        service->startMonitoring();
        return service;
    }};

// The connectivity state as a watched value: the service's state at the first read, then every change.
inline const AsyncProvider<ConnectivityState> connectivityStateProvider{
    "connectivityStateProvider", [](Container& c) {
        // This read also starts the monitoring when nothing has asked for the service yet.
        auto& service = c.read(connectivityServiceProvider);
        // The loading state is only a starting value: the recipe replaces it before returning, so
        // a reader gets a real state from the first read.
        auto holder = std::make_shared<AsyncValueHolder<ConnectivityState>>(AsyncValue<ConnectivityState>::loading());
        // The slot captures a plain pointer because a captured shared_ptr would let the connection
        // keep the holder alive.
        AsyncValueHolder<ConnectivityState>* target = holder.get();
        // The holder's own notifier is the connection's context, so Qt drops the connection when
        // the holder is destroyed and the slot cannot reach a dead target.
        QObject::connect(&service, &ConnectivityService::stateChanged, &holder->notifier,
                         [target](ConnectivityState s) { target->set(AsyncValue<ConnectivityState>::data(s)); });
        // Set after connecting, so that a change reported from then on reaches the holder as well
        // as the state read here.
        holder->set(AsyncValue<ConnectivityState>::data(service.state()));
        return holder;
    }};

// The operator's open teller desk, or none.
inline const StateProvider<std::optional<Guichet>> currentGuichetProvider{"currentGuichetProvider",
                                                                          [] { return std::optional<Guichet>(); }};

// The repository owns its remote data source but keeps only references to the database, the
// connectivity service and the platform services; those belong to the container and must outlive
// it.
inline const Provider<DesktopAuthRepository> desktopAuthRepositoryProvider{
    "desktopAuthRepositoryProvider", [](Container& c) {
        // C++ leaves the order of these reads open, so no recipe may count on the database being
        // built before the client. What holds is that all of them are finished before the
        // constructor runs.
        return std::make_shared<DesktopAuthRepository>(std::make_unique<AuthRemoteDataSource>(c.read(desktopApiClientProvider)),
                                                       c.read(databaseProvider), c.read(connectivityServiceProvider),
                                                       c.read(platformServicesProvider));
    }};

// Takes the platform services besides the store and the connectivity service, as the account and
// transfer repositories do; the transaction, desk and cheque ones are built without them.
inline const Provider<OfflineFirstClientRepository> desktopClientRepositoryProvider{
    "desktopClientRepositoryProvider", [](Container& c) {
        return std::make_shared<OfflineFirstClientRepository>(
            std::make_unique<ClientRemoteDataSource>(c.read(desktopApiClientProvider)), c.read(databaseProvider),
            c.read(connectivityServiceProvider), c.read(platformServicesProvider));
    }};

// Shares the database instance with the client repository, so both work on the same local store.
inline const Provider<OfflineFirstCompteRepository> desktopCompteRepositoryProvider{
    "desktopCompteRepositoryProvider", [](Container& c) {
        return std::make_shared<OfflineFirstCompteRepository>(
            std::make_unique<CompteRemoteDataSource>(c.read(desktopApiClientProvider)), c.read(databaseProvider),
            c.read(connectivityServiceProvider), c.read(platformServicesProvider));
    }};

// The remote data source is handed over by unique_ptr: it is private to this repository, while the
// ApiClient under it is shared.
inline const Provider<OfflineFirstTransactionRepository> desktopTransactionRepositoryProvider{
    "desktopTransactionRepositoryProvider", [](Container& c) {
        return std::make_shared<OfflineFirstTransactionRepository>(
            std::make_unique<TransactionRemoteDataSource>(c.read(desktopApiClientProvider)), c.read(databaseProvider),
            c.read(connectivityServiceProvider));
    }};

// Gives access to desks through the store and the server; the desk currently open is held apart,
// in currentGuichetProvider.
inline const Provider<OfflineFirstGuichetRepository> desktopGuichetRepositoryProvider{
    "desktopGuichetRepositoryProvider", [](Container& c) {
        return std::make_shared<OfflineFirstGuichetRepository>(
            std::make_unique<GuichetRemoteDataSource>(c.read(desktopApiClientProvider)), c.read(databaseProvider),
            c.read(connectivityServiceProvider));
    }};

// Must stay in step with virementRepositoryProvider, which bindDesktopProviders directs here.
inline const Provider<OfflineFirstVirementRepository> desktopVirementRepositoryProvider{
    "desktopVirementRepositoryProvider", [](Container& c) {
        return std::make_shared<OfflineFirstVirementRepository>(
            std::make_unique<VirementRemoteDataSource>(c.read(desktopApiClientProvider)), c.read(databaseProvider),
            c.read(connectivityServiceProvider), c.read(platformServicesProvider));
    }};

// Not among the entries bound to the core's abstract providers, so callers read this one directly.
inline const Provider<OfflineFirstChequeRepository> desktopChequeRepositoryProvider{
    "desktopChequeRepositoryProvider", [](Container& c) {
        return std::make_shared<OfflineFirstChequeRepository>(
            std::make_unique<ChequeRemoteDataSource>(c.read(desktopApiClientProvider)), c.read(databaseProvider),
            c.read(connectivityServiceProvider));
    }};

// The credit-decision replay queue, started at once; stopped on disposal.
inline const Provider<SyncQueueService> syncQueueServiceProvider{
    "syncQueueServiceProvider", [](Container& c) {
        // Built with new because make_shared accepts no custom deleter, and this queue has to be
        // stopped before it is deleted.
        auto queue = std::shared_ptr<SyncQueueService>(
            new SyncQueueService(c.read(databaseProvider),
                                 std::make_unique<CreditRemoteDataSource>(c.read(desktopApiClientProvider)),
                                 c.read(connectivityServiceProvider), c.read(platformServicesProvider)),
            [](SyncQueueService* q) {
                // Stopping comes first, while the queue and the services it was given are still
                // there: they were built earlier and so are released later.
                q->stop();
                delete q;
            });
        // Started once the shared_ptr owns the queue: if start throws, the deleter still stops and
        // deletes it.
        queue->start();
        return queue;
    }};

// Building the credit repository builds, and starts, the replay queue.
inline const Provider<OfflineFirstCreditRepository> desktopCreditRepositoryProvider{
    "desktopCreditRepositoryProvider", [](Container& c) {
        // The repository gets a CreditRemoteDataSource of its own, separate from the queue's, but
        // both send through the same ApiClient. The queue itself is the container's instance, so
        // work handed to it here is seen by any other reader of syncQueueServiceProvider.
        return std::make_shared<OfflineFirstCreditRepository>(
            std::make_unique<CreditRemoteDataSource>(c.read(desktopApiClientProvider)), c.read(databaseProvider),
            c.read(connectivityServiceProvider), c.read(syncQueueServiceProvider));
    }};

// Separate from the replay queue: reading this entry builds the database, the client and the
// connectivity service, but does not start the queue.
inline const Provider<SyncService> syncServiceProvider{
    "syncServiceProvider", [](Container& c) {
        // Held by reference so that the DAO and the database passed below come from the same
        // instance and not from a copy.
        auto& database = c.read(databaseProvider);
        return std::make_shared<SyncService>(std::make_unique<SyncRemoteDataSource>(c.read(desktopApiClientProvider)),
                                             database.syncDao(), c.read(connectivityServiceProvider), database);
    }};

// The number of pending synchronisation operations, asked once per build; the synchronisation
// page invalidates it after a push or a full synchronisation.
inline const AsyncProvider<qint64> syncPendingCountProvider{
    "syncPendingCountProvider", futureRecipe<qint64>([](Container& c) { return c.read(syncServiceProvider).getPendingCount(); })};

// Given the client alone, with no database or connectivity service, so there is no local store
// behind it to fall back on.
inline const Provider<CoffreRemoteDataSource> coffreRemoteDataSourceProvider{
    "coffreRemoteDataSourceProvider",
    [](Container& c) { return std::make_shared<CoffreRemoteDataSource>(c.read(desktopApiClientProvider)); }};

// Like the entry above, the data source is itself the shared object here, not a part owned by a
// repository.
inline const Provider<AdminRemoteDataSource> adminRemoteDataSourceProvider{
    "adminRemoteDataSourceProvider",
    [](Container& c) { return std::make_shared<AdminRemoteDataSource>(c.read(desktopApiClientProvider)); }};

// Reading it builds nothing but the ApiClient, so it neither opens the store nor starts the
// monitoring.
inline const Provider<ReportRemoteDataSource> reportRemoteDataSourceProvider{
    "reportRemoteDataSourceProvider",
    [](Container& c) { return std::make_shared<ReportRemoteDataSource>(c.read(desktopApiClientProvider)); }};

// Makes the seven abstract providers of the core give these entries' instances.
inline void bindDesktopProviders(Container& container) {
    // Each pair joins an abstract entry to its desktop counterpart, so code that knows only the
    // core's providers shares the instances used here. The credit and cheque repositories have no
    // pair and are read by their desktop names.
    container.bind(apiClientProvider, desktopApiClientProvider);
    container.bind(authRepositoryProvider, desktopAuthRepositoryProvider);
    container.bind(clientRepositoryProvider, desktopClientRepositoryProvider);
    container.bind(compteRepositoryProvider, desktopCompteRepositoryProvider);
    container.bind(transactionRepositoryProvider, desktopTransactionRepositoryProvider);
    container.bind(virementRepositoryProvider, desktopVirementRepositoryProvider);
    container.bind(guichetRepositoryProvider, desktopGuichetRepositoryProvider);
}

}  // namespace veltra
