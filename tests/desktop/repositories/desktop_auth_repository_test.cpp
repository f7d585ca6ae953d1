/*
 * Checks how the desktop login session is saved, restored, expired and forgotten. A login goes to
 * the fake server and leaves one saved session in the local database, which the later calls read
 * or delete. Its age is measured against the fixture's clock, now, which tests move by hand.
 * Asking whether the session has expired leaves the row alone, while restoring an expired one
 * deletes it, so the order of those two calls matters.
 */
#include "repositories/desktop_auth_repository.h"

#include "data_sources/remote/auth_remote_data_source.h"
#include "database/daos/auth_dao.h"
#include "desktop/desktop_fixture.h"
#include "support/task_runner.h"

using namespace veltra;
using namespace veltra::test;

namespace {
struct AuthFixture : DesktopFixture {
    std::unique_ptr<DesktopAuthRepository> repo;
    AuthFixture() {
        repo = std::make_unique<DesktopAuthRepository>(std::make_unique<AuthRemoteDataSource>(*api), *database, *connectivity,
                                                       platform);
    }
    // Leaves connectivity as it finds it, so on a fresh fixture the login runs in the offline
    // state and still reaches the server.
    void loginOffline() {
        server.on("POST", "/api/v1/auth/login")
            .reply(200, Json{{"token", "tok-9"}, {"operateur", {{"LoginOp", "ADMIN"}}}, {"abilities", {"clients.view"}}});
        LoginRequest request;
        request.LoginOp = "admin";
        request.MotPasseOp = "secret";
        runTask(repo->login(request));
    }
};
}  // namespace

TEST_F(AuthFixture, LoginWhileOfflineAsksTheServerAndSavesTheSession) {
    loginOffline();
    const auto saved = database->authDao().getSavedAuth();
    ASSERT_TRUE(saved);
    // The login is saved as typed, not as the ADMIN that the server returned in operateur.
    EXPECT_EQ(saved->loginOp, "admin");
    EXPECT_EQ(saved->token, "tok-9");
    EXPECT_EQ(saved->abilitiesJson, R"(["clients.view"])");
}

TEST_F(AuthFixture, SessionLivesTwentyFourHoursFromTheLogin) {
    loginOffline();
    const QDateTime loginTime = now;
    // An hour before the login (a clock set back) and 23 h 59 min after it both restore; exactly
    // 24 hours does not. The expired age must come last, because restoring then deletes the
    // session the other cases need.
    const std::pair<qint64, bool> ages[] = {{-3600, true}, {23 * 3600 + 59 * 60, true}, {24 * 3600, false}};
    for (const auto& [seconds, restores] : ages) {
        now = loginTime.addSecs(seconds);
        EXPECT_EQ(runTask(repo->isSessionExpired()), !restores) << seconds;
        const auto session = runTask(repo->restoreSession());
        EXPECT_EQ(session.has_value(), restores) << seconds;
        if (session) {
            EXPECT_EQ(session->token, "tok-9");
            EXPECT_EQ(session->abilities, QStringList{"clients.view"});
            EXPECT_EQ(session->operateur.toJson()["LoginOp"], "ADMIN");
        }
    }
    EXPECT_FALSE(database->authDao().getSavedAuth());  // deleted at 24 hours
    // Having no saved session counts as expired too.
    EXPECT_TRUE(runTask(repo->isSessionExpired()));
}

TEST_F(AuthFixture, UnreadableSaveTimeCountsAsExpiredAndIsDeleted) {
    loginOffline();
    db::LocalAuthCompanion bad;
    bad.savedAt = QStringLiteral("hier");
    // Sets just the save time. The bound of 2 to the power 40 matches the saved row without the
    // test knowing its id.
    database->update(database->localAuth(), bad, database->localAuth().lessThan("id", qint64(1) << 40));
    EXPECT_TRUE(runTask(repo->isSessionExpired()));
    // The expiry check reports the bad time but keeps the row; the restore after it is what
    // deletes it.
    EXPECT_TRUE(database->authDao().getSavedAuth());
    EXPECT_FALSE(runTask(repo->restoreSession()));
    EXPECT_FALSE(database->authDao().getSavedAuth());
}

TEST_F(AuthFixture, LogoutAsksTheServerOnlyOnlineAndAlwaysForgets) {
    loginOffline();
    runTask(repo->logout());
    EXPECT_EQ(server.count("/api/v1/auth/logout"), 0);
    EXPECT_FALSE(database->authDao().getSavedAuth());

    // The first logout removed the session, so the online case needs a new one.
    loginOffline();
    connectivity->setOnline();
    // A failing server must neither make logout throw nor keep the session on this machine.
    server.on("POST", "/api/v1/auth/logout").reply(500, Json::object());
    runTask(repo->logout());
    EXPECT_EQ(server.count("/api/v1/auth/logout"), 1);
    EXPECT_FALSE(database->authDao().getSavedAuth());
}

TEST(SavedAt, ReadsMillisecondsAndMicroseconds) {
    const auto ms = DesktopAuthRepository::readSavedAt("2024-03-05T14:30:00.123");
    const auto us = DesktopAuthRepository::readSavedAt("2024-03-05T14:30:00.123456");
    ASSERT_TRUE(ms && us);
    // The results are in microseconds: .123456 less .123 leaves 456, so the last three digits are
    // not cut off.
    EXPECT_EQ(*us - *ms, 456);
    EXPECT_FALSE(DesktopAuthRepository::readSavedAt("hier"));
}
