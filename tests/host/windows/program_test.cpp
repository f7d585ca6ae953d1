// The whole Windows program, as scripts/build-windows lays it out, under wine on an Xvfb display
// with a window manager, against the fake server: a person signs in, reaches the dashboard, signs
// out and closes the window.
#include "support/fake_server.h"
#include "support/wait_until.h"

#include <QDir>
#include <QDirIterator>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>

using veltra::Json;
using veltra::test::FakeServer;
using veltra::test::waitUntil;
using namespace std::chrono_literals;

namespace {

const QByteArray clearToken = "tok-wine-7Q3xZ5";

// Runs a program to its end while the event loop keeps turning.
struct Ran {
    bool finished = false;
    int exitCode = -1;
    QString out;
};

Ran run(const QString& program, const QStringList& args, const QProcessEnvironment& env,
        std::chrono::milliseconds deadline = 30s) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    Ran r;
    if (!p.waitForStarted(10000)) return r;
    r.finished = waitUntil([&] { return p.state() == QProcess::NotRunning; }, deadline);
    if (!r.finished) {
        p.kill();
        p.waitForFinished(3000);
    }
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAll()).trimmed();
    return r;
}

void stop(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(3000)) p.kill();
    p.waitForFinished(3000);
}

// PRAGMA user_version and the saved session's stored token of a local store.
struct StoreState {
    int schema = -1;
    std::optional<QByteArray> token;  // empty when no session is saved
};

std::optional<StoreState> readStore(const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    sqlite3_busy_timeout(db, 2000);
    StoreState state;
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW;
    if (ok) state.schema = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    st = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "SELECT token FROM local_auth", -1, &st, nullptr) == SQLITE_OK;
    if (ok) {
        const int step = sqlite3_step(st);
        if (step == SQLITE_ROW)
            state.token = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
        ok = step == SQLITE_ROW || step == SQLITE_DONE;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (!ok) return std::nullopt;
    return state;
}

// Files under `root` whose bytes hold `needle`.
QStringList filesHolding(const QString& root, const QByteArray& needle) {
    QStringList found;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.size() > 64 * 1024 * 1024 || !file.open(QIODevice::ReadOnly)) continue;
        if (file.readAll().contains(needle)) found << file.fileName();
    }
    return found;
}

}  // namespace

TEST(WindowsProgram, SignInDashboardAndSignOutUnderWine) {
    // Never skipped: a machine without the toolchain fails here, with what to install.
    QStringList missing;
    for (const char* tool : {"x86_64-w64-mingw32-g++-posix", "wine", "wineserver", "Xvfb", "openbox", "xdotool", "import"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty() && QStandardPaths::findExecutable(tool, {"/usr/lib/wine"}).isEmpty())
            missing << tool;
    }
    ASSERT_TRUE(missing.isEmpty()) << "missing " << missing.join(", ").toStdString() << "; scripts/setup installs them";

    const QString source = qEnvironmentVariable("VELTRA_SOURCE_DIR");
    const QString buildDir = qEnvironmentVariable("VELTRA_WINDOWS_PROGRAM_DIR");
    ASSERT_FALSE(source.isEmpty() || buildDir.isEmpty()) << "VELTRA_SOURCE_DIR and VELTRA_WINDOWS_PROGRAM_DIR (ctest sets them)";
    const auto system = QProcessEnvironment::systemEnvironment();

    // The program as it ships; a first build on a machine also builds the libraries (long).
    const Ran built = run("bash", {source + "/scripts/build-windows", buildDir}, system, 100min);
    ASSERT_TRUE(built.finished && built.exitCode == 0) << "scripts/build-windows failed:\n"
                                                       << built.out.right(6000).toStdString();
    const QString program = buildDir + "/bundle/veltra-finance.exe";
    for (const QString& shipped : {program, buildDir + "/bundle/data/app.so", buildDir + "/bundle/platforms/qwindows.dll"})
        ASSERT_TRUE(QFile::exists(shipped)) << shipped.toStdString();

    QProcess xvfb;
    xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp", "-noreset"});
    ASSERT_TRUE(xvfb.waitForStarted(5000));
    QByteArray number;
    waitUntil(
        [&] {
            number += xvfb.readAllStandardOutput();
            return number.contains('\n') || xvfb.state() != QProcess::Running;
        },
        10s);
    ASSERT_FALSE(number.trimmed().isEmpty()) << "Xvfb did not start";
    const QString display = ":" + QString::fromLatin1(number.trimmed());

    auto env = system;
    env.insert("DISPLAY", display);
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");  // the test's own offscreen platform; the program takes Windows'
    QProcess openbox;
    openbox.setProcessEnvironment(env);
    openbox.start("openbox", {});
    ASSERT_TRUE(openbox.waitForStarted(5000));

    // A private wine prefix, made once per build folder.
    const QString prefix = buildDir + "/wineprefix";
    env.insert("WINEPREFIX", prefix);
    env.insert("WINEARCH", "win64");
    env.insert("WINEDEBUG", qEnvironmentVariable("VELTRA_WINEDEBUG", QStringLiteral("-all")));
    // No debugger on a crash: the program ends with the fault instead of waiting on a dialog.
    env.insert("WINEDLLOVERRIDES", "mscoree,mshtml=;winedbg.exe=d");
    if (!QFile::exists(prefix + "/.veltra-prefix-ready")) {
        QDir(prefix).removeRecursively();
        const Ran boot = run("wine", {"wineboot", "--init"}, env, 300s);
        ASSERT_TRUE(boot.finished && boot.exitCode == 0) << "wineboot failed:\n" << boot.out.toStdString();
        ASSERT_TRUE(run("wineserver", {"-w"}, env, 120s).finished);
        QFile ready(prefix + "/.veltra-prefix-ready");
        ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
    }
    // The wine user's roaming application data, emptied: the store must be created by this run.
    const QString users = prefix + "/drive_c/users";
    for (const QString& user : QDir(users).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(users + "/" + user + "/AppData/Roaming/Veltra Finance").removeRecursively();

    FakeServer server;
    server.on("POST", "/api/v1/auth/login")
        .reply(200, Json{{"token", clearToken.toStdString()},
                         {"operateur", {{"LoginOp", "caissier.k7"}, {"NomOp", "Kone"}, {"CodeGroupe", "CAISSE"}}},
                         {"abilities", {"*"}}});
    server.on("POST", "/api/v1/auth/logout").reply(200, Json{{"message", "ok"}});
    server.on("GET", "/api/v1/ping").reply(200, Json{{"status", "ok"}});  // online: the sign-out is sent
    env.insert("VELTRA_API_BASE_URL", server.baseUrl().toString());

    QProcess veltra;
    veltra.setProcessEnvironment(env);
    veltra.setProcessChannelMode(QProcess::ForwardedChannels);
    veltra.setWorkingDirectory(QDir::tempPath());
    veltra.start("wine", {program});
    ASSERT_TRUE(veltra.waitForStarted(10000));
    auto cleanup = qScopeGuard([&] {
        stop(veltra);
        run("wineserver", {"-k"}, env, 30s);
        stop(openbox);
        stop(xvfb);
    });
    auto xdo = [&](const QStringList& args, std::chrono::milliseconds deadline = 20s) {
        return run("xdotool", args, env, deadline);
    };

    const Ran found = xdo({"search", "--sync", "--onlyvisible", "--name", "^Veltra Finance$"}, 120s);
    ASSERT_TRUE(found.finished && found.exitCode == 0) << "the window \"Veltra Finance\" never appeared";
    const QString window = found.out.split('\n').first();
    ASSERT_EQ(xdo({"windowactivate", "--sync", window}).exitCode, 0);
    QTest::qWait(1500);  // the login page takes the focus in

    // The identifier field has the focus when the page opens; Tab leads to the password.
    ASSERT_EQ(xdo({"type", "--delay", "40", "caissier.k7"}).exitCode, 0);
    ASSERT_EQ(xdo({"key", "Tab"}).exitCode, 0);
    ASSERT_EQ(xdo({"type", "--delay", "40", "Mot2passe"}).exitCode, 0);
    ASSERT_EQ(xdo({"key", "Return"}).exitCode, 0);

    ASSERT_TRUE(waitUntil([&] { return server.count("/api/v1/auth/login", "POST") >= 1; }, 30s))
        << "no sign-in reached the server";
    const auto login = server.lastRequest("/api/v1/auth/login", "POST");
    EXPECT_EQ(login->body, R"({"LoginOp":"caissier.k7","MotPasseOp":"Mot2passe"})");
    EXPECT_TRUE(login->header("Content-Type").startsWith("application/json")) << login->header("Content-Type").toStdString();
    EXPECT_EQ(server.count("/api/v1/auth/login", "POST"), 1);

    // The local store under the roaming AppData, at the current schema, holding the session sealed.
    QString store;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const QString& user : QDir(users).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                const QString path = users + "/" + user + "/AppData/Roaming/Veltra Finance/Veltra Finance/veltrafinance.db";
                const auto state = QFile::exists(path) ? readStore(path) : std::nullopt;
                if (state && state->token) {
                    store = path;
                    return true;
                }
            }
            return false;
        },
        20s))
        << "no session saved in a local store under drive_c/users/*/AppData/Roaming/Veltra Finance/Veltra Finance";
    const auto saved = readStore(store);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->schema, 7);  // the store's current version
    EXPECT_FALSE(saved->token->isEmpty());
    EXPECT_FALSE(saved->token->contains(clearToken));
    QStringList clear = filesHolding(users, clearToken);
    for (const QString& registry : QDir(prefix).entryList({"*.reg"}, QDir::Files)) {
        QFile file(prefix + "/" + registry);
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(clearToken)) clear << registry;
    }
    EXPECT_TRUE(clear.isEmpty()) << "the token in clear in " << clear.join(", ").toStdString();

    // The dashboard's frame: the sign-out button at the foot of the dark sidebar, found on a capture
    // of the window; the confirmation's keyboard starts on "Annuler", Tab leads to "Déconnecter".
    const QString capture = buildDir + "/window.png";
    int sidebarBottom = -1;
    waitUntil(
        [&] {
            QFile::remove(capture);
            if (run("import", {"-display", display, "-window", window, "png:" + capture}, env).exitCode != 0) return false;
            const QImage shot(capture);
            for (int y = shot.height() - 1; y >= 0 && sidebarBottom < 0; --y)
                if (shot.pixelColor(60, y) == QColor(0x0E, 0x3B, 0x12)) sidebarBottom = y;
            return sidebarBottom > 100;
        },
        30s);
    ASSERT_GT(sidebarBottom, 100) << "no sidebar on the window: not on the dashboard";
    ASSERT_EQ(xdo({"mousemove", "--window", window, "60", QString::number(sidebarBottom - 29), "click", "1"}).exitCode, 0);
    QTest::qWait(1500);
    ASSERT_EQ(xdo({"key", "Tab"}).exitCode, 0);
    ASSERT_EQ(xdo({"key", "space"}).exitCode, 0);
    ASSERT_TRUE(waitUntil([&] { return server.count("/api/v1/auth/logout", "POST") >= 1; }, 20s))
        << "the sign-out never reached the server";
    EXPECT_EQ(server.lastRequest("/api/v1/auth/logout", "POST")->header("Authorization"), "Bearer " + clearToken);
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto state = readStore(store);
            return state && !state->token;
        },
        10s))
        << "the saved session outlived the sign-out";

    // Closed as a person closes it, through the window manager.
    ASSERT_EQ(xdo({"windowactivate", "--sync", window}).exitCode, 0);
    ASSERT_EQ(xdo({"key", "alt+F4"}).exitCode, 0);
    ASSERT_TRUE(waitUntil([&] { return veltra.state() == QProcess::NotRunning; }, 30s)) << "the program did not end on close";
    EXPECT_EQ(veltra.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(veltra.exitCode(), 0);
}
