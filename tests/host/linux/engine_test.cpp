// The engine in this process, running the stand-in module with the three plug-ins.
#include "engine/veltra_engine.h"
#include "engine_window.h"
#include "test_app_state.h"
#include "support/wait_until.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLibrary>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <vector>

using veltra::test::waitUntil;

namespace {

// While a FreedBlocksWatch lives, blocks released through operator delete are filled with a
// pattern and kept instead of freed, so that a write to one after its release shows.
namespace freed {
// A late write that happens to store this same byte cannot be told from no write at all.
constexpr unsigned char pattern = 0xA5;
// Once 65536 blocks are kept, further ones are freed in the normal way and are no longer watched.
constexpr std::size_t capacity = 1 << 16;
std::atomic<bool> watching{false};
std::mutex mutex;
// A plain array, because a growing container would allocate and release through the operators
// replaced below and come back into release() while the mutex is held. The mutex guards both the
// array and count.
void* blocks[capacity];
std::size_t count = 0;

// Every replaced operator delete ends here. Outside a watch only the atomic flag is read, so the
// rest of the test program never takes the lock.
void release(void* p) noexcept {
    if (!p) return;
    if (watching.load(std::memory_order_acquire)) {
        const std::lock_guard lock(mutex);
        if (count < capacity) {
            // The usable size can exceed the size asked for, and writtenAfterRelease() checks the
            // same length, so the whole block must be filled. On 64-bit glibc, for example, a
            // request for 20 bytes has 24 usable.
            std::memset(p, pattern, malloc_usable_size(p));
            // Because the block is kept, the allocator cannot give its address to a new owner,
            // whose ordinary writes would look like late ones.
            blocks[count++] = p;
            return;
        }
    }
    std::free(p);
}
}  // namespace freed

// The state lives in the freed namespace, not in the object, so only one watch may exist at a
// time: the end of either would stop the watching and empty the list for both.
class FreedBlocksWatch {
public:
    FreedBlocksWatch() { freed::watching.store(true, std::memory_order_release); }
    ~FreedBlocksWatch() {
        // Watching stops before the kept blocks go, so that later releases are not added. The
        // blocks are handed to std::free directly, as operator delete would lead back into
        // release(), and count returns to zero for the next watch.
        freed::watching.store(false, std::memory_order_release);
        const std::lock_guard lock(freed::mutex);
        for (std::size_t i = 0; i < freed::count; ++i) std::free(freed::blocks[i]);
        freed::count = 0;
    }
    FreedBlocksWatch(const FreedBlocksWatch&) = delete;
    FreedBlocksWatch& operator=(const FreedBlocksWatch&) = delete;

    std::size_t released() const {
        const std::lock_guard lock(freed::mutex);
        return freed::count;
    }
    // Kept blocks with a byte changed since their release.
    std::size_t writtenAfterRelease() const {
        const std::lock_guard lock(freed::mutex);
        std::size_t written = 0;
        for (std::size_t i = 0; i < freed::count; ++i) {
            const auto* bytes = static_cast<const unsigned char*>(freed::blocks[i]);
            const std::size_t size = malloc_usable_size(freed::blocks[i]);
            for (std::size_t b = 0; b < size; ++b) {
                if (bytes[b] != freed::pattern) {
                    ++written;
                    // One changed byte is enough: the result counts blocks, not bytes.
                    break;
                }
            }
        }
        return written;
    }
};

// Stands in for the desktop's URL handling. QDesktopServices finds the slot by its name "open",
// which is why the class needs Q_OBJECT and the moc include at the end of the file.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// The user's folders moved into a temporary folder for the test's life, with the program's receipts
// and exports folders made where the program makes them.
struct OwnFolders {
    // Members are destroyed after the destructor body, so the variables are restored before the
    // folder they pointed to is deleted.
    QTemporaryDir home;
    QByteArray saved[3];
    const char* names[3] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};
    QString receipts, exports;

    OwnFolders() {
        // qgetenv gives a null array for an unset variable and an empty, non-null one for a
        // variable set to nothing. The destructor relies on this to choose between unsetting and
        // restoring.
        for (int i = 0; i < 3; ++i) saved[i] = qgetenv(names[i]);
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath(".local/share").toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(".config").toUtf8());
        receipts = home.filePath(".local/share/Veltra Finance/Veltra Finance/receipts");
        exports = home.filePath("Documents/VeltraFinance/exports");
        QDir().mkpath(receipts);
        QDir().mkpath(exports);
    }
    ~OwnFolders() {
        for (int i = 0; i < 3; ++i) saved[i].isNull() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);
    }
    // The path is returned even if the file could not be written, so that calls can be nested in
    // an initialisation; a failure then shows up in the test's later checks.
    static QString write(const QString& path) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write("%PDF-1.4\n");
        return path;
    }
};

// Full encoding turns "relevé.pdf" into "relev%C3%A9.pdf" and the spaces in the receipts path into
// "%20", so the result can stand inside a JSON string unchanged.
QString fileUrl(const QString& path) { return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded); }

// Opening a library already loaded in this process gives the same instance, so this is the very
// state that the module run by the engine fills in. It is null if the module does not export the
// function.
TestAppState* moduleState() {
    QLibrary lib(VELTRA_TEST_MODULE);
    auto fn = reinterpret_cast<TestAppState* (*)()>(lib.resolve("veltra_test_app_state"));
    return fn ? fn() : nullptr;
}

// Ties a view controller to a scope. A failed start still leaves ref set while engine() is null,
// so tests must check engine() before passing it on.
struct Controller {
    VeltraViewControllerRef ref = nullptr;
    explicit Controller(const char* modulePath, std::vector<const char*> args = {}) {
        VeltraEngineProject project{};
        project.data_path = "data";
        project.app_module_path = modulePath;
        project.assets_path = "data/assets";
        project.icu_data_path = "data/icudtl.dat";
        // The project and the argument array last only until this constructor returns, so nothing
        // may read them through these pointers after VeltraViewControllerCreate.
        project.entrypoint_argc = args.size();
        project.entrypoint_argv = args.data();
        ref = VeltraViewControllerCreate(800, 600, &project);
    }
    ~Controller() {
        VeltraViewControllerDestroy(ref);
        // Deletions postponed with deleteLater normally wait for an event loop, and a test may end
        // without running one. Delivering them here makes sure such widgets are gone before the
        // test continues.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    VeltraEngineRef engine() const { return VeltraViewControllerGetEngine(ref); }
    QWidget* view() const { return static_cast<QWidget*>(VeltraViewGetNativeWindow(VeltraViewControllerGetView(ref))); }
};

void countFrame(void* counter) { ++*static_cast<int*>(counter); }

}  // namespace

// The whole test program allocates through these, for FreedBlocksWatch.
void* operator new(std::size_t size) {
    // malloc(0) may return null, which would be taken for exhausted memory, so at least one byte
    // is requested.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
// The array and sized forms below go the same way; a form left out would let its blocks escape the
// watch. The sized forms ignore the size, since release() asks the allocator for it.
void operator delete(void* p) noexcept { freed::release(p); }
void operator delete[](void* p) noexcept { freed::release(p); }
void operator delete(void* p, std::size_t) noexcept { freed::release(p); }
void operator delete[](void* p, std::size_t) noexcept { freed::release(p); }

TEST(Engine, RunsTheModuleAndReportsTheFirstFrameOnceAfterTheRootIsPainted) {
    Controller c(VELTRA_TEST_MODULE, {"première", "", "--x"});
    ASSERT_NE(c.ref, nullptr);
    ASSERT_NE(c.engine(), nullptr);
    ASSERT_NE(c.view(), nullptr);
    TestAppState* s = moduleState();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->arguments, (QStringList{"première", "", "--x"}));
    ASSERT_TRUE(s->root);
    EXPECT_EQ(s->root->parentWidget(), c.view());

    int frames = 0;
    VeltraEngineSetNextFrameCallback(c.engine(), countFrame, &frames);
    EXPECT_EQ(frames, 0);  // never from inside the call
    ASSERT_TRUE(waitUntil([&] { return frames == 1; }));
    EXPECT_GE(s->rootPaints, 1);  // painted although no window is shown
    EXPECT_FALSE(s->firstPaintWindowVisible);

    VeltraViewControllerForceRedraw(c.ref);
    QTest::qWait(50);
    EXPECT_EQ(frames, 1);  // once per callback set

    // A callback is used up by its frame, so setting it again must bring one more call, taking the
    // count from 1 to 2.
    VeltraEngineSetNextFrameCallback(c.engine(), countFrame, &frames);
    ASSERT_TRUE(waitUntil([&] { return frames == 2; }));
}

TEST(Engine, DestroyingTheControllerReleasesTheRootScreen) {
    // A QPointer becomes null when its widget is destroyed, so it can be examined after the
    // controller has gone.
    QPointer<QWidget> root;
    {
        Controller c(VELTRA_TEST_MODULE);
        ASSERT_NE(c.engine(), nullptr);
        root = moduleState()->root;
        ASSERT_TRUE(root);
    }
    EXPECT_FALSE(root);
}

// The host destroys the controller from its window's destruction, outside Qt's event loop (the
// view goes at once), or from inside it (the view goes later).
TEST(Engine, DestroyingTheControllerWritesNothingToReleasedMemory) {
    for (const bool insideEventLoop : {false, true}) {
        SCOPED_TRACE(insideEventLoop ? "inside the event loop" : "outside the event loop");
        // The optional lets the controller be destroyed at a chosen moment, while the watch below
        // is still alive.
        std::optional<Controller> c(std::in_place, VELTRA_TEST_MODULE);
        ASSERT_NE(c->engine(), nullptr);
        QPointer<QWidget> root = moduleState()->root;
        ASSERT_TRUE(root);
        // Started after the controller is built, so that the kept blocks come from the teardown
        // and not from loading the module.
        FreedBlocksWatch watch;
        if (insideEventLoop) {
            QEventLoop loop;
            // A zero timer fires only once loop.exec() is running, which puts the destruction
            // inside an event handler of that loop.
            QTimer::singleShot(0, &loop, [&] {
                c.reset();
                loop.quit();
            });
            loop.exec();
            // Delivers the deletions still pending when the loop has quit, so that the root is
            // gone and their releases are counted by the watch.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            c.reset();
        }
        EXPECT_FALSE(root);
        // Without this check, a watch that recorded nothing would also report zero late writes and
        // the test would prove nothing.
        EXPECT_GT(watch.released(), 0u);
        EXPECT_EQ(watch.writtenAfterRelease(), 0u);
    }
}

TEST(Engine, AModuleThatCannotRunLeavesNoEngine) {
    QTemporaryDir dir;
    QFile notALibrary(dir.filePath("app.so"));
    ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
    notALibrary.write("not a library");
    notALibrary.close();
    const std::string garbage = dir.filePath("app.so").toStdString();
    const std::string missing = dir.filePath("none/app.so").toStdString();
    const std::string noEntry = VELTRA_BUNDLE_DIR "/libsqlite_plugin.so";  // a library without the entry

    struct Case {
        const char* name;
        std::string path;
        std::vector<const char*> args;
    };
    const std::vector<Case> cases = {
        {"missing", missing, {}},
        {"not a library", garbage, {}},
        {"no entry point", noEntry, {}},
        {"entry fails", VELTRA_TEST_MODULE, {"--fail"}},
    };
    for (const auto& k : cases) {
        Controller c(k.path.c_str(), k.args);
        // A controller and a view are expected even when the module cannot run; the null engine is
        // the sign of failure.
        ASSERT_NE(c.ref, nullptr) << k.name;
        EXPECT_EQ(c.engine(), nullptr) << k.name;
        EXPECT_NE(c.view(), nullptr) << k.name;
    }
}

TEST(Engine, PluginsAnswerTheModuleThroughTheEngine) {
    Controller c(VELTRA_TEST_MODULE);
    ASSERT_NE(c.engine(), nullptr);
    veltra::host::registerNativePlugins(c.engine());
    auto* host = moduleState()->host;

    OwnFolders own;
    const QString receipt = OwnFolders::write(own.receipts + "/relevé.pdf");
    const QString exported = OwnFolders::write(own.exports + "/releve_1.pdf");
    const QString outside = OwnFolders::write(own.home.filePath("Documents/x.pdf"));
    // The link sits in the receipts folder but leads outside it. Its refusal below shows that the
    // target decides, not the place of the link.
    QFile::link(outside, own.receipts + "/link.pdf");
    QDir().mkpath(own.receipts + "/sub");
    UrlRecorder recorder;
    // The schemes expected to be refused are given to the recorder too, so a URL let through by
    // mistake is recorded instead of starting a program on the machine.
    for (const char* scheme : {"file", "https", "http", "mailto", "ftp", "javascript", "smb"})
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");

    // resultOrCode holds the JSON result when ok is true and the error code otherwise.
    struct Case {
        QString channel, method, args;
        bool ok;
        QString resultOrCode;
    };
    auto launch = [](const QString& url) { return QString(R"({"url":"%1"})").arg(url); };
    const std::vector<Case> cases = {
        {"veltra/sqlite", "libraryVersion", "{}", true, QString("\"%1\"").arg(sqlite3_libversion())},
        {"veltra/url_launcher", "launch", launch(fileUrl(receipt)), true, "true"},
        {"veltra/url_launcher", "launch", launch(fileUrl(exported)), true, "true"},
        {"veltra/url_launcher", "launch", launch("https://example.invalid/a?b=1"), true, "true"},
        {"veltra/url_launcher", "launch", launch("http://127.0.0.1:8000/doc.png"), true, "true"},
        {"veltra/url_launcher", "launch", launch("http://localhost/x"), true, "true"},
        {"veltra/url_launcher", "launch", launch("http://example.invalid/x"), false, "bad_arguments"},
        {"veltra/url_launcher", "launch", launch("http://127.0.0.1.example.invalid/x"), false, "bad_arguments"},
        {"veltra/url_launcher", "launch", launch("mailto:a@example.invalid"), false, "bad_arguments"},
        {"veltra/url_launcher", "launch", launch("ftp://example.invalid/x"), false, "bad_arguments"},
        {"veltra/url_launcher", "launch", launch("javascript:alert(1)"), false, "bad_arguments"},
        {"veltra/url_launcher", "launch", launch("smb://host/share/x.pdf"), false, "bad_arguments"},
        {"veltra/url_launcher", "launch", launch("https:///nohost"), false, "bad_arguments"},
        {"veltra/url_launcher", "launch", launch(fileUrl(outside)), false, "bad_arguments"},
        {"veltra/url_launcher", "launch", launch(fileUrl(own.receipts + "/../../../../../Documents/x.pdf")), false,
         "bad_arguments"},
        {"veltra/url_launcher", "launch", launch(fileUrl(own.receipts + "/link.pdf")), false, "bad_arguments"},
        {"veltra/url_launcher", "launch", launch(fileUrl(own.receipts + "/sub")), false, "not_found"},
        {"veltra/url_launcher", "launch", launch("file:///nonexistent/x.pdf"), false, "not_found"},
        {"veltra/url_launcher", "launch", launch("no scheme here"), false, "bad_arguments"},
        {"veltra/url_launcher", "launch", "{}", false, "bad_arguments"},
        {"veltra/url_launcher", "launch", "not json", false, "bad_arguments"},
        {"veltra/url_launcher", "launchRocket", "{}", false, "not_implemented"},
        {"veltra/unknown", "launch", "{}", false, "not_implemented"},
    };
    for (const auto& k : cases) {
        const auto r = host->invokeMethod(k.channel, k.method, k.args);
        EXPECT_EQ(r.ok, k.ok) << k.channel.toStdString() << " " << k.method.toStdString() << " " << k.args.toStdString();
        EXPECT_EQ(k.ok ? r.resultJson : r.errorCode, k.resultOrCode) << k.method.toStdString() << " " << k.args.toStdString();
    }
    // The recorder is local to this test, and the next test needs "file" without a handler so that
    // the request falls through to the platform.
    for (const char* scheme : {"file", "https", "http", "mailto", "ftp", "javascript", "smb"})
        QDesktopServices::unsetUrlHandler(scheme);
    // Comparing the complete list shows both that the accepted URLs were opened once and in order,
    // and that the refused ones opened nothing.
    EXPECT_EQ(recorder.opened,
              (QList<QUrl>{QUrl::fromLocalFile(receipt), QUrl::fromLocalFile(exported), QUrl("https://example.invalid/a?b=1"),
                           QUrl("http://127.0.0.1:8000/doc.png"), QUrl("http://localhost/x")}));
}

TEST(Engine, OpeningAFileTheSystemCannotOpenIsReportedAsAFailure) {
    Controller c(VELTRA_TEST_MODULE);
    ASSERT_NE(c.engine(), nullptr);
    veltra::host::registerNativePlugins(c.engine());
    OwnFolders own;
    const QString pdf = OwnFolders::write(own.receipts + "/a.pdf");
    // The offscreen platform has no service that opens documents.
    if (QGuiApplication::platformName() != "offscreen") GTEST_SKIP() << "needs the offscreen platform";
    const auto r =
        moduleState()->host->invokeMethod("veltra/url_launcher", "launch", QString(R"({"url":"%1"})").arg(fileUrl(pdf)));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errorCode, "launch_failed");
}

TEST(Engine, FilesDroppedOnTheViewReachTheModule) {
    Controller c(VELTRA_TEST_MODULE);
    ASSERT_NE(c.engine(), nullptr);
    veltra::host::registerNativePlugins(c.engine());
    QWidget* view = c.view();
    EXPECT_TRUE(view->acceptDrops());

    // Sends the enter and the drop as a real drag would and returns whether the enter was
    // accepted. sendEvent delivers at once, so the events may point to the local mime data.
    auto drop = [&](const QList<QUrl>& urls) {
        QMimeData mime;
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &enter);
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &dropped);
        return enter.isAccepted();
    };
    // One local file is enough for the drag to be accepted; the web address among them is left out
    // of what the module receives.
    EXPECT_TRUE(
        drop({QUrl::fromLocalFile("/tmp/pièce.pdf"), QUrl("https://example.invalid/x"), QUrl::fromLocalFile("/tmp/photo.jpg")}));
    EXPECT_FALSE(drop({QUrl("https://example.invalid/only")}));  // nothing to hand over
    // The second drop was sent although its enter was refused, so a single entry here shows that
    // the drop itself also passes nothing on without local files.
    EXPECT_EQ(moduleState()->drops, (QList<QStringList>{{"/tmp/pièce.pdf", "/tmp/photo.jpg"}}));
}

TEST(Engine, MonitorDpiFollowsTheScreensScale) {
    EXPECT_EQ(VeltraGetDpiForMonitor(nullptr), 96u);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // 96 stands for a scale of 1, which is also the answer for a null monitor; a scale of 1.5
    // gives 144.
    EXPECT_EQ(VeltraGetDpiForMonitor(screen), unsigned(qRound(96 * screen->devicePixelRatio())));
}

#include "engine_test.moc"
