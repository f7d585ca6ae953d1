/*
 * Signs the operator in and out through the server and keeps the session in the local store, so
 * that it can be restored without a server call. login saves the token, the operator and the
 * abilities; restoreSession and isSessionExpired read that record back and compare its age in
 * microseconds with sessionLifetimeMicroseconds. Both logout and an outdated record lead to
 * clearAuth.
 */
#include "repositories/desktop_auth_repository.h"

#include "data_sources/remote/auth_remote_data_source.h"
#include "database/app_database.h"
#include "database/daos/auth_dao.h"
#include "services/connectivity_service.h"
#include "utils/platform_services.h"

#include <QRegularExpression>

namespace veltra {

DesktopAuthRepository::DesktopAuthRepository(std::unique_ptr<AuthRemoteDataSource> remote, db::AppDatabase& database,
                                             ConnectivityService& connectivity, const PlatformServices& platform)
    : _remote(std::move(remote)), _database(database), _connectivity(connectivity), _platform(platform) {}

DesktopAuthRepository::~DesktopAuthRepository() = default;

QCoro::Task<LoginResponse> DesktopAuthRepository::login(LoginRequest request) {
    // Copied before the request is moved into the remote call, since the saved record needs it
    // afterwards.
    const QString loginOp = request.LoginOp;
    LoginResponse response = co_await _remote->login(std::move(request));
    Json abilities = Json::array();
    for (const QString& key : response.abilities) abilities.push_back(key.toStdString());
    // Reached only when the remote login succeeded; an exception from it leaves the stored session
    // as it was.
    _database.authDao().saveAuth(loginOp, response.token, QString::fromStdString(response.operateur.toJson().dump()),
                                 QString::fromStdString(abilities.dump()));
    co_return response;
}

QCoro::Task<> DesktopAuthRepository::logout() {
    if (_connectivity.isOnline()) {
        try {
            co_await _remote->logout();
        } catch (...) {
            // The saved session goes whatever the server said.
        }
    }
    // Outside the online branch, so signing out offline clears the local session too.
    _database.authDao().clearAuth();
}

std::optional<qint64> DesktopAuthRepository::readSavedAt(const QString& text) {
    static const QRegularExpression form(QStringLiteral(R"(^(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2})(?:\.(\d{1,6}))?$)"));
    const auto m = form.match(text.trimmed());
    if (m.hasMatch()) {
        const QDateTime whole = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        // The pattern checks digits only: 2024-13-01T00:00:00 matches it but is no date.
        if (!whole.isValid()) return std::nullopt;
        QString fraction = m.captured(2);
        // Pads to six digits so that the fraction counts microseconds: .25 becomes 250000, and a
        // missing fraction becomes 000000.
        fraction = fraction.leftJustified(6, u'0');
        return whole.toMSecsSinceEpoch() * 1000 + fraction.toLongLong();
    }
    // A time with a zone is taken as written.
    const QDateTime zoned = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!zoned.isValid()) return std::nullopt;
    return zoned.toMSecsSinceEpoch() * 1000;
}

std::optional<qint64> DesktopAuthRepository::_ageMicroseconds(const QString& savedAt) const {
    const auto saved = readSavedAt(savedAt);
    if (!saved) return std::nullopt;
    return _platform.now().toMSecsSinceEpoch() * 1000 - *saved;
}

QCoro::Task<std::optional<RestoredSession>> DesktopAuthRepository::restoreSession() {
    auto& dao = _database.authDao();
    const auto saved = dao.getSavedAuth();
    if (!saved) co_return std::nullopt;
    const auto age = _ageMicroseconds(saved->savedAt);
    // An unreadable date counts as expired, and so does an age exactly equal to the lifetime.
    if (!age || *age >= sessionLifetimeMicroseconds) {
        dao.clearAuth();
        co_return std::nullopt;
    }
    const Json operateur = Json::parse(saved->operateurJson.toStdString());
    // Only the age test clears the record: JSON of the wrong shape throws and leaves it stored.
    if (!operateur.is_object()) throwTypeError("operateur_json", "object");
    const Json abilities = Json::parse(saved->abilitiesJson.toStdString());
    if (!abilities.is_array()) throwTypeError("abilities_json", "list");
    RestoredSession session;
    for (const Json& key : abilities) {
        if (!key.is_string()) throwTypeError("abilities_json", "list of texts");
        session.abilities.push_back(toQString(key));
    }
    session.operateur = Operateur::fromJson(operateur);
    session.token = saved->token;
    co_return session;
}

// Applies the same age test as restoreSession but leaves the record in place; having no record
// counts as expired.
QCoro::Task<bool> DesktopAuthRepository::isSessionExpired() {
    const auto saved = _database.authDao().getSavedAuth();
    if (!saved) co_return true;
    const auto age = _ageMicroseconds(saved->savedAt);
    co_return !age || *age >= sessionLifetimeMicroseconds;
}

}  // namespace veltra
