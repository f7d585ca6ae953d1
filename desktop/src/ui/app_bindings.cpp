/*
 * Builds the desktop objects through provider functions and binds two abstract entries, the API
 * client and the auth repository, to them. Each function reads what it needs from the container:
 * the database takes the platform services, the connectivity service the API client, and the auth
 * repository all four.
 */
#include "ui/app_bindings.h"

#include "data_sources/remote/auth_remote_data_source.h"
#include "database/app_database.h"
#include "network/api_client.h"
#include "providers/abstract_providers.h"
#include "repositories/desktop_auth_repository.h"
#include "services/connectivity_service.h"
#include "utils/platform_services.h"

namespace veltra {
namespace {

const Provider<PlatformServices> appPlatformProvider{
    "appPlatformProvider", [](Container&) { return std::make_shared<PlatformServices>(); }};
const Provider<ApiClient> appApiClientProvider{"appApiClientProvider", [](Container&) { return std::make_shared<ApiClient>(); }};
const Provider<db::AppDatabase> appDatabaseProvider{"appDatabaseProvider", [](Container& c) {
    return std::make_shared<db::AppDatabase>(c.read(appPlatformProvider));
}};
const Provider<ConnectivityService> appConnectivityProvider{"appConnectivityProvider", [](Container& c) {
    auto service = std::make_shared<ConnectivityService>(c.read(appApiClientProvider));
    // Started inside the creating function, so a reader receives a service that is already
    // monitoring.
    service->startMonitoring();
    return service;
}};
const Provider<DesktopAuthRepository> appAuthRepositoryProvider{"appAuthRepositoryProvider", [](Container& c) {
    return std::make_shared<DesktopAuthRepository>(std::make_unique<AuthRemoteDataSource>(c.read(appApiClientProvider)),
                                                   c.read(appDatabaseProvider), c.read(appConnectivityProvider),
                                                   c.read(appPlatformProvider));
}};

}  // namespace

// Binds just the two abstract entries; the platform, database and connectivity providers stay
// local to this source and are reached through the auth repository.
void installAppBindings(Container& container) {
    container.bind(apiClientProvider, appApiClientProvider);
    container.bind(authRepositoryProvider, appAuthRepositoryProvider);
}

}  // namespace veltra
