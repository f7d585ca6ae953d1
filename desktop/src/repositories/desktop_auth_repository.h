#pragma once
// Login against the server, the saved session (24 hours from the login) and logout.
#include "repositories/auth_repository.h"

#include <QDateTime>

#include <memory>

namespace veltra {

namespace db {
class AppDatabase;
}
class AuthRemoteDataSource;
class ConnectivityService;
class PlatformServices;

class DesktopAuthRepository : public AuthRepository {
public:
    static constexpr qint64 sessionLifetimeMicroseconds = 86'400'000'000;

    DesktopAuthRepository(std::unique_ptr<AuthRemoteDataSource> remote, db::AppDatabase& database,
                          ConnectivityService& connectivity, const PlatformServices& platform);
    ~DesktopAuthRepository() override;

    QCoro::Task<LoginResponse> login(LoginRequest request) override;
    QCoro::Task<> logout() override;
    QCoro::Task<std::optional<RestoredSession>> restoreSession() override;
    QCoro::Task<bool> isSessionExpired() override;

    // Microseconds since the epoch of a saved local time ("2024-03-05T14:30:00.123456"), or none.
    static std::optional<qint64> readSavedAt(const QString& text);

private:
    std::optional<qint64> _ageMicroseconds(const QString& savedAt) const;

    std::unique_ptr<AuthRemoteDataSource> _remote;
    db::AppDatabase& _database;
    ConnectivityService& _connectivity;
    const PlatformServices& _platform;
};

}  // namespace veltra
