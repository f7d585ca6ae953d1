#pragma once
// A real database file in a temporary folder, a fixed clock, the fake server and a connectivity
// service that does not probe (tests set its state).
#include "database/app_database.h"
#include "database/daos/sync_dao.h"
#include "network/api_client.h"
#include "services/connectivity_service.h"
#include "support/fake_server.h"
#include "support/task_runner.h"
#include "utils/app_exception.h"
#include "utils/platform_services.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace veltra::test {

struct DesktopFixture : ::testing::Test {
    QTemporaryDir home;
    CustomPlatformServices platform{home.path()};
    QDateTime now = QDateTime(QDate(2025, 3, 14), QTime(9, 5, 7, 250));
    FakeServer server;
    std::unique_ptr<ApiClient> api;
    std::unique_ptr<db::AppDatabase> database;
    std::unique_ptr<ConnectivityService> connectivity;

    DesktopFixture() {
        platform.setClock([this] { return now; });
        useServer(server.baseUrl());
        database = std::make_unique<db::AppDatabase>(platform);
    }
    ~DesktopFixture() override {
        connectivity.reset();
        database.reset();
    }

    // Points the client at `url` (the fake server, or an address that refuses connections).
    void useServer(const QUrl& url) {
        ApiClientOptions options;
        options.baseUrl = url;
        options.connectTimeout = std::chrono::milliseconds(2000);
        options.receiveTimeout = std::chrono::milliseconds(2000);
        connectivity.reset();
        api = std::make_unique<ApiClient>(options);
        connectivity = std::make_unique<ConnectivityService>(*api);
    }

    // The synchronisation queue's pending entries, oldest first.
    QList<db::SyncQueueData> queued() { return database->syncDao().getPendingOperations(); }
};

// The message of the program's own refusal that the task ends with; "" when it ends otherwise.
template <class T>
QString refusal(QCoro::Task<T> task) {
    try {
        runTask(std::move(task));
    } catch (const AppException& e) {
        return e.message();
    } catch (...) {
    }
    return {};
}

}  // namespace veltra::test
