// Cross-builds the Windows host with the test engine and test plug-ins (doubles/) and runs it under
// wine on an Xvfb display. The test engine records what the host hands it; host_probe launches the
// host with an exact UTF-16 command line, optionally on a console, and reads its resources.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"

namespace veltra::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What the whole suite shares: the cross-built bundle, an X display and a wine prefix.
class WineSetup : public ::testing::Environment {
public:
    // Empty when the setup succeeded. Otherwise it holds the reason, which the fixture's SetUp
    // checks, so that each test fails with that reason instead of running without wine or a
    // display.
    static inline std::string failure;
    static inline fs::path buildDir;
    // Working directory of the runs, from which host_probe.exe and veltra-finance.exe are started
    // by bare name.
    static inline fs::path bundle;
    static inline std::string wine;
    static inline std::string wineserver;
    static inline std::string display;
    // Handed to each wine process. It stays empty until the display is up, and TearDown takes that
    // as the sign that there is no wine server to stop.
    static inline std::map<std::string, std::string> environment;

    // Goes from the cheap checks to the slow steps and returns at the first failure: programs,
    // variables, cross-build, display, prefix, wine server. The display has to come before the
    // prefix, because the wine processes that create the prefix already get DISPLAY.
    void SetUp() override {
        const std::string compiler = findProgram("x86_64-w64-mingw32-g++-posix");
        wine = findProgram("wine64", {"/usr/lib/wine/wine64"});
        if (wine.empty()) wine = findProgram("wine");
        wineserver = findProgram("wineserver", {"/usr/lib/wine/wineserver"});
        const std::string xvfb = findProgram("Xvfb");
        std::string missing;
        if (compiler.empty()) missing += " x86_64-w64-mingw32-g++-posix (g++-mingw-w64-x86-64)";
        if (wine.empty() || wineserver.empty()) missing += " wine (wine64, wine)";
        // Compiler and wine are collected first, so that one message names both when both are
        // missing.
        if (!missing.empty()) {
            failure = "missing:" + missing + "; scripts/setup installs them";
            return;
        }
        if (xvfb.empty()) {
            failure = "Xvfb is missing (package xvfb, which scripts/setup installs)";
            return;
        }

        const char* source = std::getenv("VELTRA_SOURCE_DIR");
        const char* build = std::getenv("VELTRA_WINDOWS_BUILD_DIR");
        if (source == nullptr || build == nullptr) {
            failure = "VELTRA_SOURCE_DIR and VELTRA_WINDOWS_BUILD_DIR must be set (ctest sets them)";
            return;
        }
        buildDir = build;
        bundle = buildDir / "bundle";
        ProcessResult built = runProcess(
            {"bash", std::string(source) + "/scripts/build-windows", "--test-doubles", buildDir.string()}, {}, "", 900s);
        if (built.exitCode != 0) {
            failure = "cross-build failed:\n" + built.output;
            return;
        }

        // With -displayfd, Xvfb picks a free display number itself and writes it to that
        // descriptor once it is ready, so parallel runs do not collide. The loop below blocks
        // until the newline: "99" and a newline give the display ":99". If Xvfb ends early, the
        // number stays empty and counts as a failure.
        xvfb_ = startBackground({xvfb, "-displayfd", "3", "-screen", "0", "2560x1600x24", "-nolisten", "tcp", "-noreset"});
        std::string number;
        char c;
        while (xvfb_.readFd >= 0 && read(xvfb_.readFd, &c, 1) == 1 && c != '\n') number += c;
        if (number.empty()) {
            failure = "Xvfb did not start";
            return;
        }
        display = ":" + number;

        const fs::path prefix = buildDir / "wineprefix";
        // Turning off mscoree and mshtml keeps wine from offering to install Mono and Gecko while
        // the prefix is created, a dialog that nobody could answer here. WINEDEBUG=-all keeps
        // wine's own diagnostics out of the output that run() parses.
        environment = {{"WINEPREFIX", prefix.string()},
                       {"WINEDEBUG", "-all"},
                       {"WINEARCH", "win64"},
                       {"WINELOADER", wine},
                       {"WINESERVER", wineserver},
                       {"WINEDLLOVERRIDES", "mscoree,mshtml="},
                       {"DISPLAY", display}};
        // The prefix is made once per build folder; one left half-made is made again.
        // Its windows are unmanaged: Xvfb has no window manager, and wine would wait for one at every
        // window that is shown and destroyed.
        const fs::path ready = prefix / ".veltra-prefix-ready";
        // The marker file decides, not the folder: a folder without it comes from a creation that
        // was cut short and is deleted first.
        if (!fs::exists(ready)) {
            fs::remove_all(prefix);
            std::string output;
            bool made = true;
            // "wineserver -w" waits until the prefix's server has ended, by which time the
            // registry is written to disk. It therefore follows both the creation and the registry
            // change. A failed step does not stop the later ones; their output is all gathered for
            // the message.
            for (const std::vector<std::string>& step :
                 {std::vector<std::string>{wine, "wineboot", "--init"},
                  {wineserver, "-w"},
                  {wine, "reg", "add", "HKCU\\Software\\Wine\\X11 Driver", "/v", "Managed", "/d", "N", "/f"},
                  {wineserver, "-w"}}) {
                ProcessResult done = runProcess(step, environment, "", 300s);
                output += done.output;
                made = made && done.exitCode == 0;
            }
            if (!made) {
                failure = "wine prefix not created:\n" + output;
                return;
            }
            // Written last, and only after each step returned 0, so its presence stands for a
            // complete prefix.
            std::ofstream(ready) << "ok\n";
        }
        // One persistent wine server for every run, started with the display set.
        server_ = startBackground({"env", "WINEPREFIX=" + prefix.string(), "DISPLAY=" + display, wineserver, "-f", "-p"});
    }

    void TearDown() override {
        // Stops the wine server, and with it what still runs in the prefix, while the X display
        // that those processes use is still there.
        if (!environment.empty()) runProcess({wineserver, "-k"}, environment, "", 30s);
        stopBackground(server_);
        stopBackground(xvfb_);
    }

private:
    BackgroundProcess xvfb_;
    BackgroundProcess server_;
};

// One run of the host under host_probe.
struct HostRun {
    // Stays -1 when the probe printed no "exit=" line, so such a run cannot pass for one that
    // ended with 0 or 1.
    int exitCode = -1;
    std::vector<std::string> console;     // what the console showed
    std::vector<std::string> stdoutFile;  // what reached the file given as standard output
    std::vector<std::string> log;         // what the test engine recorded
    // Everything the probe printed, unsorted; the tests attach it to their failure messages.
    std::string probeOutput;

    // Keeps the log's order. The prefix is matched only at the start of a line; a space at its
    // end, as in "create ", makes it match the whole event name and not a longer one.
    std::vector<std::string> events(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : log) {
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        }
        return found;
    }
    // Gives the first match, or empty text when there is none; field() then returns empty text
    // too, so a missing event shows up as a failed comparison with the expected value.
    std::string event(const std::string& prefix) const {
        auto found = events(prefix);
        return found.empty() ? std::string() : found.front();
    }
    // Index of the first event with that prefix, or -1.
    int indexOf(const std::string& prefix) const {
        // Positions in the log stand for time: the tests compare two of them to check which event
        // came first.
        for (size_t i = 0; i < log.size(); ++i) {
            if (log[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        }
        return -1;
    }
};

// The value of key=value in an event line (values hold no spaces, but for the last key).
std::string field(const std::string& line, const std::string& key) {
    // The space and the equals sign enclose the key, so "view" does not match
    // "view-parent-is-top". In "create width=1272 height=693 data=data" the key height gives
    // "693". A missing key and an empty value both give empty text. The window title holds a
    // space, so the tests search for it in the whole line instead.
    const std::string marker = " " + key + "=";
    size_t start = line.find(marker);
    if (start == std::string::npos) return {};
    start += marker.size();
    size_t end = line.find(' ', start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string hexUtf8(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // The unsigned type matters: a byte such as 0xe9 held in a signed char would be negative and
    // give an index outside digits.
    for (unsigned char c : text) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// Quotes an argument as CommandLineToArgvW splits it.
std::u16string quote(const std::u16string& argument) {
    // Quotes without exception, so an empty argument still arrives as one.
    std::u16string quoted = u"\"";
    size_t backslashes = 0;
    for (char16_t c : argument) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are written only when the next other character is known: once each before an
        // ordinary character, doubled plus one before a quote. Two backslashes and a quote become
        // five backslashes and a quote.
        quoted.append(c == u'"' ? backslashes * 2 + 1 : backslashes, u'\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(backslashes * 2, u'\\');
    quoted += u'"';
    return quoted;
}

// Four digits per code unit, so "A" becomes 0041 and a surrogate pair takes eight digits. An
// unpaired surrogate survives this way, which it would not as UTF-8 on the probe's own command
// line.
std::string hexUtf16(const std::u16string& text) {
    std::string hex;
    char unit[8];
    for (char16_t c : text) {
        std::snprintf(unit, sizeof(unit), "%04x", static_cast<unsigned>(c));
        hex += unit;
    }
    return hex;
}

// Wine maps drive Z: to the root of the Unix file system: /tmp/1.log becomes Z:\tmp\1.log. The
// path has to be absolute for this to hold.
std::string windowsPath(const fs::path& path) {
    std::string text = "Z:" + path.string();
    for (char& c : text) {
        if (c == '/') c = '\\';
    }
    return text;
}

std::vector<std::string> readLines(const fs::path& path) {
    std::vector<std::string> lines;
    // A file that cannot be opened gives no lines, so a host that never wrote its log looks like
    // one with an empty log.
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// One call of run(). The defaults start the host with no arguments, no console, no debugger and no
// redirected output; tests name just the fields they change.
struct RunOptions {
    std::vector<std::u16string> arguments;
    std::map<std::string, std::string> engine;  // VELTRA_TEST_* variables
    bool console = false;
    bool debugged = false;
    bool stdoutToFile = false;
};

class WindowsHost : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test's body, so run() can rely on the paths
    // and the environment being set.
    void SetUp() override { ASSERT_TRUE(WineSetup::failure.empty()) << WineSetup::failure; }

    // Starts the host once through host_probe, waits for it, and sorts the results into a HostRun:
    // the probe's output lines go by their prefix, the engine's events come from the log file.
    HostRun run(const RunOptions& options) {
        const fs::path runs = WineSetup::buildDir / "runs";
        fs::create_directories(runs);
        const std::string name = std::to_string(++count_);
        const fs::path log = runs / (name + ".log");
        const fs::path out = runs / (name + ".out");
        // The numbers start at 1 in each test process, so files of the same name may remain from
        // an earlier one. Without the removal, a host that writes nothing would be judged by old
        // events.
        fs::remove(log);
        fs::remove(out);

        // The first item of a Windows command line is the program's name; the host's arguments
        // follow it.
        std::u16string commandLine = quote(u"veltra-finance.exe");
        for (const std::u16string& argument : options.arguments) commandLine += u" " + quote(argument);
        std::vector<std::string> command = {WineSetup::wine, "host_probe.exe", "launch"};
        if (options.console) command.push_back("--console");
        if (options.debugged) command.push_back("--debug");
        if (options.stdoutToFile) {
            command.push_back("--stdout-file");
            command.push_back(windowsPath(out));
        }
        command.push_back(hexUtf16(commandLine));

        std::map<std::string, std::string> environment = WineSetup::environment;
        environment["VELTRA_TEST_ENGINE_LOG"] = windowsPath(log);
        // Applied last, so a test's variables win over the shared ones of the same name.
        for (const auto& [key, value] : options.engine) environment[key] = value;
        ProcessResult probe = runProcess(command, environment, WineSetup::bundle.string(), 60s);

        HostRun result;
        result.probeOutput = probe.output;
        std::istringstream lines(probe.output);
        for (std::string line; std::getline(lines, line);) {
            // Windows text output ends its lines with CR LF, and getline removes only the LF.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // The offsets here and below are the lengths of the prefixes: 5, 9 and 13 characters.
            if (line.rfind("exit=", 0) == 0) result.exitCode = std::atoi(line.c_str() + 5);
            if (line.rfind("console: ", 0) == 0) result.console.push_back(line.substr(9));
            if (line.rfind("stdout-file: ", 0) == 0) result.stdoutFile.push_back(line.substr(13));
        }
        result.log = readLines(log);
        return result;
    }

private:
    // Static, because GoogleTest makes a new fixture object for each test; a plain member would
    // start again at 1 and reuse file names.
    static inline int count_ = 0;
};

// Events whose lines describe the window and the view.
constexpr const char* kWindowEvents[] = {"set-next-frame-callback", "force-redraw", "first-frame-before-callback",
                                         "first-frame-after-callback"};

TEST_F(WindowsHost, CreatesTheWindowHiddenEmbedsTheEngineAndShowsItAtTheFirstFrame) {
    HostRun run = this->run({});
    ASSERT_EQ(run.exitCode, 0) << run.probeOutput;

    // The DPI is asked before any engine exists, and the project is the data folder's.
    ASSERT_FALSE(run.log.empty()) << run.probeOutput;
    // Being the first line, with controllers=0, it shows that the question came before a view
    // controller was created.
    EXPECT_EQ(run.log.front(), "dpi-query monitor=1 controllers=0 answer=96");
    // The whole window is 1280 by 720; its frame takes 8 pixels of the width and 27 of the height,
    // which leaves 1272 by 693 for the client area.
    EXPECT_EQ(run.event("create "),
              "create width=1272 height=693 data=data app=data\\app.so assets=data\\assets icu=data\\icudtl.dat "
              "entrypoint=(null) argc=0 mode=run")
        << "the view is created at the client area's size";

    for (const char* name : kWindowEvents) {
        SCOPED_TRACE(name);
        const std::string line = run.event(std::string(name) + " ");
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(field(line, "class"), "APP_RUNNER_WIN32_WINDOW");
        EXPECT_NE(line.find(" title=Veltra Finance rect="), std::string::npos) << line;
        EXPECT_EQ(field(line, "rect"), "10,10,1280,720");
        // The view's rectangle is its origin and size, the client field a size alone. A client of
        // "1272,693" thus calls for the view "0,0,1272,693".
        EXPECT_EQ(field(line, "view"),
                  "0,"
                  "0," +
                      field(line, "client"))
            << "the view fills the client area";
        EXPECT_EQ(field(line, "view-parent-is-top"), "1");
        EXPECT_EQ(field(line, "focus-on-view"), "1");
        // The style is logged in hexadecimal. The mask lets other bits vary, such as the visible
        // bit, which changes between these events.
        const unsigned long style = std::stoul(field(line, "style"), nullptr, 16);
        const unsigned long overlapped = 0x00CF0000;  // WS_OVERLAPPEDWINDOW
        EXPECT_EQ(style & overlapped, overlapped);
        // 0x100 is WS_EX_WINDOWEDGE, which the system itself adds to windows with a frame, so it
        // is masked out.
        EXPECT_EQ(std::stoul(field(line, "exstyle"), nullptr, 16) & ~0x100ul, 0ul) << "no extended style of its own";
    }
    // Hidden until the engine's first frame, then shown by the callback.
    EXPECT_EQ(field(run.event("set-next-frame-callback "), "visible"), "0");
    EXPECT_EQ(field(run.event("force-redraw "), "visible"), "0");
    // The two events enclose the callback: hidden before it and visible after it means that the
    // callback did the showing.
    EXPECT_EQ(field(run.event("first-frame-before-callback "), "visible"), "0");
    EXPECT_EQ(field(run.event("first-frame-after-callback "), "visible"), "1");

    // The plug-ins in order, each through the registrar under its own name, before the view is
    // embedded and the callback set.
    const std::vector<std::string> expected = {
        "get-registrar DropTargetPlugin",  "plugin-registered drop_target registrar=DropTargetPlugin",
        "get-registrar SqlitePlugin",      "plugin-registered sqlite registrar=SqlitePlugin",
        "get-registrar UrlLauncherPlugin", "plugin-registered url_launcher registrar=UrlLauncherPlugin"};
    // Both kinds of event go into one list in log order, so the comparison checks the pairing, the
    // sequence and the absence of further plug-ins at once.
    std::vector<std::string> plugins;
    for (const std::string& line : run.log) {
        if (line.rfind("get-registrar", 0) == 0 || line.rfind("plugin-registered", 0) == 0) plugins.push_back(line);
    }
    EXPECT_EQ(plugins, expected);
    EXPECT_LT(run.indexOf("create "), run.indexOf("get-registrar"));
    EXPECT_LT(run.indexOf("plugin-registered url_launcher"), run.indexOf("set-next-frame-callback"));
    EXPECT_LT(run.indexOf("set-next-frame-callback"), run.indexOf("force-redraw"));

    // Closing the window releases the view controller and ends the program with 0.
    EXPECT_LT(run.indexOf("top-message 0x0010"), run.indexOf("destroy-controller"));
    EXPECT_EQ(run.events("destroy-controller").size(), 1u);
}

TEST_F(WindowsHost, ScalesOriginAndSizeWithTheMonitorDpi) {
    const struct {
        const char* dpi;
        // The base values 10, 10, 1280 and 720 are multiplied by dpi / 96. At 144 that is 1.5,
        // giving 15, 15, 1920 and 1080. At 120 it is 1.25, and the origin 12.5 is cut to 12, not
        // rounded up.
        const char* rect;
    } cases[] = {{"96", "10,10,1280,720"}, {"120", "12,12,1600,900"}, {"144", "15,15,1920,1080"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        HostRun run = this->run({.engine = {{"VELTRA_TEST_DPI", c.dpi}}});
        EXPECT_EQ(run.exitCode, 0) << run.probeOutput;
        const std::string shown = run.event("first-frame-after-callback ");
        EXPECT_EQ(field(shown, "rect"), c.rect) << shown;
        EXPECT_EQ(field(shown, "view"), "0,0," + field(shown, "client"));
        EXPECT_EQ(field(run.event("create "), "width") + "," + field(run.event("create "), "height"), field(shown, "client"));
    }
}

TEST_F(WindowsHost, MovesToTheRectangleWindowsSuggestsWhenTheDpiChanges) {
    HostRun run = this->run({.engine = {{"VELTRA_TEST_ENGINE_ACTIONS", "dpi144,close"}}});
    EXPECT_EQ(run.exitCode, 0) << run.probeOutput;
    const std::string moved = run.event("after-dpi-change ");
    // Plain scaling of 1280 by 720 to 144 DPI would give 1920 by 1080. The different size expected
    // here shows that the host takes the suggested rectangle and does not compute its own.
    EXPECT_EQ(field(moved, "rect"), "100,50,1600,900") << moved;
    EXPECT_EQ(field(moved, "view"), "0,0," + field(moved, "client")) << "the view follows the new client area";
    // Guards the check above: had the window not been resized, the view would still match its
    // client area.
    EXPECT_NE(field(moved, "client"), field(run.event("first-frame-after-callback "), "client"));
}

TEST_F(WindowsHost, HandsTheArgumentsAfterTheProgramNameAsUtf8) {
    // The cases cover plain text, a space, an empty argument, characters of two and three UTF-8
    // bytes, quotes with a trailing backslash, an unpaired surrogate and a valid pair. The literal
    // with the surrogate is split because the b after it would otherwise be read as another hex
    // digit.
    HostRun run =
        this->run({.arguments = {u"premier", u"deux mots", u"", u"Caf\u00e9 \u20ac \u65e5\u672c", u"\"cit\u00e9\" \\chemin\\",
                                 u"a\xD800"
                                 u"b",
                                 u"\U0001F600"}});
    EXPECT_EQ(run.exitCode, 0) << run.probeOutput;
    // Seven arguments although the command line has eight items: the program's name is not handed
    // on.
    EXPECT_EQ(field(run.event("create "), "argc"), "7");
    const std::vector<std::string> expected = {
        "arg 0 " + hexUtf8("premier"),
        "arg 1 " + hexUtf8("deux mots"),
        "arg 2 ",
        "arg 3 " + hexUtf8("Caf\u00e9 \u20ac \u65e5\u672c"),
        "arg 4 " + hexUtf8("\"cit\u00e9\" \\chemin\\"),
        "arg 5 ",  // an unpaired surrogate does not convert: the empty text
        "arg 6 " + hexUtf8("\U0001F600"),
    };
    EXPECT_EQ(run.events("arg "), expected);
}

// The stored value says light while window attribute 20 asks for a dark title bar, so the two are
// inverted: 0 gives 1, and any other number, such as 2, gives 0. If the value is absent or of
// another type, the attribute is not set at all.
TEST_F(WindowsHost, FollowsAppsUseLightThemeForTheTitleBar) {
    const struct {
        const char* stored;
        std::vector<std::string> attributes;
    } cases[] = {
        {"0", {"dwm-attribute attribute=20 value=1 class=APP_RUNNER_WIN32_WINDOW"}},
        {"1", {"dwm-attribute attribute=20 value=0 class=APP_RUNNER_WIN32_WINDOW"}},
        {"2", {"dwm-attribute attribute=20 value=0 class=APP_RUNNER_WIN32_WINDOW"}},
        {"absent", {}},
        {"text", {}},  // not a 32-bit value: unreadable
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        HostRun run = this->run({.engine = {{"VELTRA_TEST_LIGHT_THEME", c.stored}}});
        EXPECT_EQ(run.exitCode, 0) << run.probeOutput;
        EXPECT_EQ(run.events("dwm-attribute"), c.attributes);
        // Without this, the empty lists expected for "absent" and "text" could also come from a
        // recorder that never worked.
        EXPECT_TRUE(run.events("dwm-hook failed").empty());
    }

    // The colourisation-change message applies the setting again, without a restart.
    HostRun run =
        this->run({.engine = {{"VELTRA_TEST_LIGHT_THEME", "absent"}, {"VELTRA_TEST_ENGINE_ACTIONS", "dark,light,absent,close"}}});
    EXPECT_EQ(run.exitCode, 0) << run.probeOutput;
    // The run starts with the value absent, so no attribute is set at startup and the list begins
    // with the first action. Message 0x0320 is WM_DWMCOLORIZATIONCOLORCHANGED. After the last
    // "absent" the message arrives, but no attribute call follows it.
    const std::vector<std::string> expected = {
        "action dark",   "top-message 0x0320 claimed=0", "dwm-attribute attribute=20 value=1 class=APP_RUNNER_WIN32_WINDOW",
        "action light",  "top-message 0x0320 claimed=0", "dwm-attribute attribute=20 value=0 class=APP_RUNNER_WIN32_WINDOW",
        "action absent", "top-message 0x0320 claimed=0", "action close"};
    std::vector<std::string> seen;
    for (const std::string& line : run.log) {
        if (line.rfind("action", 0) == 0 || line.rfind("dwm-attribute", 0) == 0 || line.rfind("top-message 0x0320", 0) == 0)
            seen.push_back(line);
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(WindowsHost, GivesMessagesToTheEngineFirstAndFontChangesReloadItsFonts) {
    // The engine claims the first font change and the first close: the host then does nothing more
    // for them; the second of each goes on to the host.
    HostRun run = this->run(
        {.engine = {{"VELTRA_TEST_ENGINE_CLAIM", "1d,10"}, {"VELTRA_TEST_ENGINE_ACTIONS", "fontchange,fontchange,close,close"}}});
    EXPECT_EQ(run.exitCode, 0) << run.probeOutput;
    std::vector<std::string> seen;
    for (const std::string& line : run.log) {
        if (line.rfind("top-message", 0) == 0 || line == "reload-fonts" || line == "destroy-controller") seen.push_back(line);
    }
    // 0x001d is WM_FONTCHANGE and 0x0010 is WM_CLOSE, the codes given as 1d and 10 above. A reload
    // or a destruction after a line with claimed=1 would break the sequence, so the list also
    // proves that claimed messages go no further.
    const std::vector<std::string> expected = {
        "top-message 0x001d claimed=1", "top-message 0x001d claimed=0", "reload-fonts",
        "top-message 0x0010 claimed=1", "top-message 0x0010 claimed=0", "destroy-controller"};
    EXPECT_EQ(seen, expected);
}

TEST_F(WindowsHost, EndsWithOneWhenTheEngineOrItsViewIsMissing) {
    const struct {
        const char* mode;
        bool message;
    } cases[] = {{"no-controller", true}, {"no-engine", false}, {"no-view", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // The console is there so that the error message, or its absence, can be observed.
        HostRun run = this->run({.engine = {{"VELTRA_TEST_ENGINE_MODE", c.mode}}, .console = true});
        EXPECT_EQ(run.exitCode, 1) << run.probeOutput;
        EXPECT_TRUE(run.events("get-registrar").empty());
        EXPECT_TRUE(run.events("first-frame").empty()) << "nothing is shown";
        const std::vector<std::string> failed = {"Failed to create view controller."};
        EXPECT_EQ(run.console, c.message ? failed : std::vector<std::string>{});
        // With "no-controller" there is nothing to release and the message is printed. In the
        // other two modes a controller exists but lacks its engine or view; the host then ends
        // silently and has to destroy it exactly once.
        EXPECT_EQ(run.events("destroy-controller").size(), c.message ? 0u : 1u) << "a half-made controller is released";
    }
}

TEST_F(WindowsHost, WritesToTheParentsConsoleUnlessRedirectedOrToItsOwnUnderADebugger) {
    // Base options for the two console runs; each copies them and changes only what it is about.
    const RunOptions print = {.engine = {{"VELTRA_TEST_ENGINE_ACTIONS", "print,close"}}};

    RunOptions onConsole = print;
    onConsole.console = true;
    HostRun attached = run(onConsole);
    EXPECT_EQ(attached.exitCode, 0) << attached.probeOutput;
    EXPECT_EQ(attached.console, (std::vector<std::string>{"engine: stdout line", "engine: stderr line"}));
    EXPECT_EQ(attached.events("resync-output-streams").size(), 1u);
    // Index 0 puts it even before the DPI question, so whatever the engine prints later already
    // goes to the console.
    EXPECT_EQ(attached.indexOf("resync-output-streams"), 0) << "before anything else";

    // Standard output redirected to a file stays there; standard error still reaches the console.
    RunOptions toFile = onConsole;
    // Only standard output is redirected, so the two lines must part: one in the file, the other
    // on the console.
    toFile.stdoutToFile = true;
    HostRun redirected = run(toFile);
    EXPECT_EQ(redirected.exitCode, 0) << redirected.probeOutput;
    EXPECT_EQ(redirected.stdoutFile, std::vector<std::string>{"engine: stdout line"});
    EXPECT_EQ(redirected.console, std::vector<std::string>{"engine: stderr line"});

    // Without a console to attach to, a program under a debugger opens one of its own and writes there.
    const RunOptions printAndLook = {.engine = {{"VELTRA_TEST_ENGINE_ACTIONS", "print,read-console,close"}}};
    RunOptions underDebugger = printAndLook;
    underDebugger.debugged = true;
    HostRun debugged = run(underDebugger);
    EXPECT_EQ(debugged.exitCode, 0) << debugged.probeOutput;
    EXPECT_EQ(debugged.events("own-console"),
              (std::vector<std::string>{"own-console engine: stdout line", "own-console engine: stderr line"}));
    EXPECT_EQ(debugged.events("resync-output-streams").size(), 1u);

    // Without either, none is opened.
    HostRun alone = run(printAndLook);
    EXPECT_EQ(alone.exitCode, 0) << alone.probeOutput;
    EXPECT_EQ(alone.events("own-console"), std::vector<std::string>{"own-console none"});
    // No console means no change of the output streams, hence nothing to resynchronise.
    EXPECT_TRUE(alone.events("resync-output-streams").empty());
}

TEST_F(WindowsHost, CarriesTheVersionBlockIconAndManifest) {
    // Uses the probe's other mode, which reads the file's resources; there is no engine log for
    // this call.
    ProcessResult probe = runProcess({WineSetup::wine, "host_probe.exe", "resources", "veltra-finance.exe"},
                                     WineSetup::environment, WineSetup::bundle.string(), 60s);
    ASSERT_EQ(probe.exitCode, 0) << probe.output;
    std::vector<std::string> lines;
    std::istringstream in(probe.output);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    // Compares whole lines, so "string FileVersion=1.0.0+1" is not satisfied by a longer version
    // such as 1.0.0+12.
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    for (const char* line :
         {"fixed file=1.0.0.1 product=1.0.0.1", "string CompanyName=Veltra Finance", "string FileDescription=Veltra Finance",
          "string ProductName=Veltra Finance", "string FileVersion=1.0.0+1", "string ProductVersion=1.0.0+1",
          "string InternalName=veltra-finance", "string OriginalFilename=veltra-finance.exe",
          "string LegalCopyright=\u00a9 Veltra Finance. Tous droits r\u00e9serv\u00e9s.", "icon-group-101=1"}) {
        EXPECT_TRUE(has(line)) << line << "\n" << probe.output;
    }
    const size_t begin = probe.output.find("manifest-begin");
    const size_t end = probe.output.find("manifest-end");
    ASSERT_NE(begin, std::string::npos) << probe.output;
    // Cut out between the markers, so that a part found elsewhere in the output does not count.
    const std::string manifest = probe.output.substr(begin, end - begin);
    for (const char* part : {"<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>", ">PerMonitorV2</dpiAwareness>",
                             "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"}) {
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    }

    // A GUI program whose entry is wWinMain (linked with -municode).
    const std::string objdump = findProgram("x86_64-w64-mingw32-objdump");
    // objdump is optional: without it these two checks are skipped and the test can still pass.
    if (!objdump.empty()) {
        ProcessResult headers = runProcess({objdump, "-p", (WineSetup::bundle / "veltra-finance.exe").string()}, {}, "", 60s);
        // Subsystem 2 is the Windows GUI: the system gives such a program no console at its start,
        // which is why the host has to attach to one or open its own.
        EXPECT_NE(headers.output.find("Subsystem\t\t00000002\t(Windows GUI)"), std::string::npos);
        ProcessResult symbols = runProcess({objdump, "-t", (WineSetup::bundle / "veltra-finance.exe").string()}, {}, "", 60s);
        // The leading space ties the match to the start of the symbol's name.
        EXPECT_NE(symbols.output.find(" wWinMain"), std::string::npos);
    }
}

}  // namespace
}  // namespace veltra::test

// A main of its own is needed to register the shared setup, whose SetUp runs once before the first
// test and whose TearDown runs after the last. GoogleTest takes ownership of the object and
// deletes it.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new veltra::test::WineSetup);
    return RUN_ALL_TESTS();
}
