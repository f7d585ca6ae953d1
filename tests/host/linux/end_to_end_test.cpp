// The built program with the real application module on a virtual X display: a person types an
// identifier and a password into the login page and the request reaches the server.
#include "host_bundle.h"
#include "support/fake_server.h"
#include "support/wait_until.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <memory>

using veltra::test::FakeServer;
using veltra::test::HostBundle;
using veltra::test::waitUntil;
using namespace std::chrono_literals;

namespace {

// Owns one Xvfb process for as long as a test needs a screen. name() stays empty when the server
// did not start or gave no number in time, so a caller must check it before using the display.
class VirtualDisplay {
public:
    VirtualDisplay() {
        // Xvfb picks a free display and writes its number on standard output.
        _server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1300x760x24", "-nolisten", "tcp"});
        if (!_server.waitForStarted(5000)) return;
        QByteArray out;
        // The number may arrive in pieces, so output is gathered until the newline that ends it.
        // The state check stops the wait at once if Xvfb exits early, instead of using up the ten
        // seconds.
        waitUntil(
            [&] {
                out += _server.readAllStandardOutput();
                return out.contains('\n') || _server.state() != QProcess::Running;
            },
            10s);
        const QByteArray number = out.trimmed();
        // Output "7\n" is trimmed to "7" and becomes ":7", the form DISPLAY expects. A server that
        // printed its number and then died still leaves the name empty.
        if (!number.isEmpty() && _server.state() == QProcess::Running) _name = ":" + QString::fromLatin1(number);
    }
    ~VirtualDisplay() {
        // A polite stop comes first so that Xvfb can remove its lock and socket files. The kill is
        // for a server that ignores it, and the last wait collects the process before QProcess is
        // destroyed.
        _server.terminate();
        if (!_server.waitForFinished(3000)) _server.kill();
        _server.waitForFinished(3000);
    }
    QString name() const { return _name; }

private:
    QProcess _server;
    QString _name;
};

// Runs xdotool on the display while the event loop keeps turning (the fake server lives here).
struct XdoResult {
    // False both when xdotool could not start and when it ran past the deadline. exitCode stays -1
    // in those cases, so comparing it with 0 is enough to detect them.
    bool finished = false;
    int exitCode = -1;
    QString out;
};

XdoResult xdotool(const QString& display, const QStringList& args, std::chrono::milliseconds deadline = 20s) {
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    p.setProcessEnvironment(env);
    p.start("xdotool", args);
    XdoResult r;
    if (!p.waitForStarted(5000)) return r;
    // QProcess::waitForFinished would block this thread, and the fake server could not answer the
    // program meanwhile. The deadline matters because a "--sync" command can otherwise wait
    // without end.
    r.finished = waitUntil([&] { return p.state() == QProcess::NotRunning; }, deadline);
    if (!r.finished) {
        p.kill();
        p.waitForFinished(2000);
        return r;
    }
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return r;
}

}  // namespace

TEST(EndToEnd, LoginTypedIntoTheRealWindowReachesTheServer) {
    const QString module = QStringLiteral(VELTRA_APP_MODULE);
    if (module.isEmpty() || !QFile::exists(module)) GTEST_SKIP() << "the application module is not built";
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "needs Xvfb and xdotool";

    // Declared first, so it is destroyed last: when an assertion leaves the test early, the
    // QProcess destructor ends the program while its display still exists.
    VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb did not start";

    FakeServer server;
    server.on("POST", "/api/v1/auth/login").reply(401, veltra::Json{{"message", "Identifiants invalides"}});

    HostBundle bundle(module);
    auto env = bundle.environment();
    // The bundle's environment selects the offscreen platform, which creates no X window for
    // xdotool to find. Removing WAYLAND_DISPLAY keeps the program away from the desktop session
    // the tests may be run from.
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", display.name());
    env.insert("VELTRA_API_BASE_URL", server.baseUrl().toString());
    env.remove("WAYLAND_DISPLAY");

    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(bundle.program(), {});
    ASSERT_TRUE(program.waitForStarted(10000));

    // The search itself waits for a visible window, up to xdotool()'s default of 20 seconds. The
    // anchors demand the exact title, so a longer title containing these words does not match.
    const auto found = xdotool(display.name(), {"search", "--sync", "--onlyvisible", "--name", "^Veltra Finance$"});
    ASSERT_TRUE(found.finished && found.exitCode == 0) << "the window never appeared";
    // xdotool prints one window id per line, and the following command takes a single id.
    const QString window = found.out.split('\n').first();

    // No window manager runs on this display to hand out the focus, and typed keys go to whichever
    // window holds it.
    ASSERT_EQ(xdotool(display.name(), {"windowfocus", "--sync", window}).exitCode, 0);
    QTest::qWait(300);  // let the toolkit take the focus in
    // The identifier field has the focus when the page opens; Tab leads to the password.
    ASSERT_EQ(xdotool(display.name(), {"type", "--delay", "30", "caissier.k7"}).exitCode, 0);
    ASSERT_EQ(xdotool(display.name(), {"key", "Tab"}).exitCode, 0);
    ASSERT_EQ(xdotool(display.name(), {"type", "--delay", "30", "Mot2passe"}).exitCode, 0);
    ASSERT_EQ(xdotool(display.name(), {"key", "Return"}).exitCode, 0);

    ASSERT_TRUE(waitUntil([&] { return server.count("/api/v1/auth/login", "POST") >= 1; }, 15s))
        << "no login request reached the server";
    const auto login = server.lastRequest("/api/v1/auth/login", "POST");
    ASSERT_TRUE(login.has_value());
    // The body is searched as plain text, so the test does not depend on field names or on how the
    // request is laid out.
    EXPECT_TRUE(login->body.contains("caissier.k7")) << login->body.toStdString();
    EXPECT_TRUE(login->body.contains("Mot2passe")) << login->body.toStdString();

    // Leaves time for the 401 reply to arrive and be handled; checked at once, the program would
    // still be running even if the refusal made it end.
    QTest::qWait(500);
    EXPECT_EQ(program.state(), QProcess::Running) << "the program ended after the refused login";
    const auto still = xdotool(display.name(), {"search", "--onlyvisible", "--name", "^Veltra Finance$"}, 5s);
    EXPECT_EQ(still.exitCode, 0) << "the window is no longer shown";

    program.terminate();
    if (!program.waitForFinished(5000)) program.kill();
    program.waitForFinished(3000);
}
