#pragma once
// A real database file in a temporary folder, a fixed clock, the fake server and a connectivity
// service that does not probe (tests set its state).
#include "database/app_database.h"
#include "network/api_client.h"
#include "services/connectivity_service.h"
#include "support/fake_server.h"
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
};

}  // namespace veltra::test
