// Qt implementation of the engine's embedding interface.
#define VELTRA_ENGINE_IMPL
#include "engine/veltra_engine.h"

#include "engine/veltra_app_module.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLibrary>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellscalingapi.h>
#endif

struct VeltraEngine;

namespace {

void engineLog(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

QString resolveAgainstProgram(const char* path) {
    if (!path || !*path) return {};
    const QString p = QString::fromUtf8(path);
    if (QDir::isAbsolutePath(p)) return QDir::cleanPath(p);
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(p));
}

// The engine creates the application object only when its host did not.
QApplication* ensureApplication() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return app;
    if (QCoreApplication::instance()) return nullptr;  // a non-widget application object exists
    static int argc = 1;
    static char name[] = "veltra-finance";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
}

// The widget the view shows: it holds the root screen and reports its frames.
class EngineView : public QWidget {
public:
    std::function<void()> onFramePainted;

    EngineView() {
        setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }

    QWidget* root() const { return _root; }

    void setRoot(QWidget* root) {
        if (_root == root) return;
        if (_root) _root->deleteLater();
        _root = root;
        if (root) layout()->addWidget(root);
    }

    // Produces a frame of the root screen: painted on screen when the window is exposed, rendered
    // off screen otherwise (the host keeps its window hidden until the first frame exists).
    void requestFrame() {
        if (_frameQueued) return;
        _frameQueued = true;
        QTimer::singleShot(0, this, [this] {
            _frameQueued = false;
            if (!_root) return;
            QWindow* handle = window()->windowHandle();
            if (isVisible() && handle && handle->isExposed()) {
                repaint();
            } else {
                if (auto* l = layout()) l->activate();
                QPixmap frame(size().expandedTo(QSize(1, 1)));
                render(&frame);
            }
            if (onFramePainted) onFramePainted();
        });
    }

private:
    QPointer<QWidget> _root;
    bool _frameQueued = false;
};

using AppEntry = int (*)(veltra::engine::AppHost*, int, const char* const*);

}  // namespace

struct VeltraMethodResult {
    veltra::engine::MethodResult value;
    bool answered = false;
};

struct VeltraView {
    QPointer<EngineView> widget;
#ifdef Q_OS_WIN
    // The view is a native child window from the start, parked in a hidden window of the engine's
    // until the host takes it into its own window.
    HWND parking = nullptr;
    QWindow* parkingWindow = nullptr;
#endif
};

struct VeltraPluginRegistrar {
    VeltraEngine* engine = nullptr;
    std::string name;
};

struct VeltraEngine final : veltra::engine::AppHost {
    struct Channel {
        VeltraMethodHandler handler = nullptr;
        void* userData = nullptr;
    };

    VeltraView* view = nullptr;
    bool running = true;
    std::map<std::string, std::unique_ptr<VeltraPluginRegistrar>> registrars;
    std::map<QString, Channel> channels;
    std::function<void(const QStringList&)> fileDropHandler;
    VeltraNextFrameCallback nextFrame = nullptr;
    void* nextFrameData = nullptr;

    EngineView* widget() const { return view ? view->widget.data() : nullptr; }

    void setRootWidget(QWidget* root) override {
        if (auto* w = widget()) {
            w->setRoot(root);
            if (nextFrame) w->requestFrame();
        } else {
            delete root;
        }
    }

    veltra::engine::MethodResult invokeMethod(const QString& channel, const QString& method,
                                              const QString& argumentsJson) override {
        veltra::engine::MethodResult notImplemented{
            false, {}, QStringLiteral("not_implemented"), QStringLiteral("No handler for %1.%2").arg(channel, method)};
        if (!running) return notImplemented;
        auto it = channels.find(channel);
        if (it == channels.end() || !it->second.handler) return notImplemented;
        VeltraMethodResult result;
        const QByteArray m = method.toUtf8();
        const QByteArray a = argumentsJson.isEmpty() ? QByteArray("null") : argumentsJson.toUtf8();
        it->second.handler(m.constData(), a.constData(), &result, it->second.userData);
        if (!result.answered) return notImplemented;
        return result.value;
    }

    void setFileDropHandler(std::function<void(const QStringList& paths)> handler) override {
        fileDropHandler = std::move(handler);
    }

    void framePainted() {
        if (!nextFrame) return;
        auto callback = nextFrame;
        void* data = nextFrameData;
        nextFrame = nullptr;
        nextFrameData = nullptr;
        callback(data);
    }

    void shutdown() {
        running = false;
        channels.clear();
        fileDropHandler = nullptr;
        nextFrame = nullptr;
    }
};

struct VeltraViewController {
    std::unique_ptr<VeltraView> view;
    VeltraEngine* engine = nullptr;  // released with the view widget (the module may still call it)
};

namespace {

// Loads the module and runs its entry; false (with a line on standard error) when that fails.
bool startModule(VeltraEngine* engine, const VeltraEngineProject* project) {
    const QString modulePath = resolveAgainstProgram(project->app_module_path);
    if (modulePath.isEmpty()) {
        engineLog(QStringLiteral("Veltra engine: no application module given."));
        return false;
    }
    if (!QFileInfo(modulePath).isFile()) {
        engineLog(QStringLiteral("Veltra engine: application module not found: %1").arg(modulePath));
        return false;
    }
    // Never unloaded: the module's code stays in use by widgets and objects it leaves behind.
    auto* library = new QLibrary(modulePath);
    if (!library->load()) {
        engineLog(QStringLiteral("Veltra engine: cannot load %1: %2").arg(modulePath, library->errorString()));
        delete library;
        return false;
    }
    const char* entryName = project->entrypoint && *project->entrypoint ? project->entrypoint : "veltra_app_main";
    auto entry = reinterpret_cast<AppEntry>(library->resolve(entryName));
    if (!entry) {
        engineLog(QStringLiteral("Veltra engine: %1 has no entry point %2").arg(modulePath, QString::fromUtf8(entryName)));
        return false;
    }

    const QString assetsPath = resolveAgainstProgram(project->assets_path);
    if (!assetsPath.isEmpty()) QDir::setSearchPaths(QStringLiteral("assets"), {assetsPath});

    // The entry sees the arguments as a C argument vector of its own.
    std::vector<std::string> args;
    for (size_t i = 0; i < project->entrypoint_argc; ++i) {
        const char* a = project->entrypoint_argv ? project->entrypoint_argv[i] : nullptr;
        args.emplace_back(a ? a : "");
    }
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);

    int code = 0;
    try {
        code = entry(engine, int(args.size()), argv.data());
    } catch (const std::exception& e) {
        engineLog(QStringLiteral("Veltra engine: the entry point failed: %1").arg(QString::fromUtf8(e.what())));
        return false;
    } catch (...) {
        engineLog(QStringLiteral("Veltra engine: the entry point failed."));
        return false;
    }
    if (code != 0) {
        engineLog(QStringLiteral("Veltra engine: the entry point returned %1").arg(code));
        return false;
    }
    return true;
}

#ifdef Q_OS_WIN
// Makes the view a visible child window of a hidden window, so that the host can take it into its
// own window with SetParent and Qt keeps treating it as a child.
void parkView(VeltraView* view, int width, int height) {
    EngineView* widget = view->widget;
    view->parking =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!view->parking) return;
    view->parkingWindow = QWindow::fromWinId(WId(view->parking));
    widget->setAttribute(Qt::WA_NativeWindow);
    widget->winId();
    widget->windowHandle()->setParent(view->parkingWindow);
    widget->show();
}

void releaseParking(VeltraView* view) {
    delete view->parkingWindow;  // a foreign window: its native window stays
    view->parkingWindow = nullptr;
    if (view->parking) DestroyWindow(view->parking);
    view->parking = nullptr;
}
#endif

}  // namespace

extern "C" {

VeltraViewControllerRef VeltraViewControllerCreate(int width, int height, const VeltraEngineProject* project) {
    if (!project || width < 0 || height < 0) return nullptr;
    if (!ensureApplication()) return nullptr;

    auto controller = std::make_unique<VeltraViewController>();
    controller->view = std::make_unique<VeltraView>();
    auto* widget = new EngineView;
    controller->view->widget = widget;
    const qreal ratio = qGuiApp->devicePixelRatio() > 0 ? qGuiApp->devicePixelRatio() : 1.0;
    widget->resize(int(width / ratio), int(height / ratio));
#ifdef Q_OS_WIN
    parkView(controller->view.get(), width, height);
#endif

    auto* engine = new VeltraEngine;
    engine->view = controller->view.get();
    widget->onFramePainted = [engine] { engine->framePainted(); };
    QObject::connect(widget, &QObject::destroyed, [engine] { delete engine; });

    if (startModule(engine, project)) {
        controller->engine = engine;
    } else {
        engine->shutdown();
    }
    return controller.release();
}

void VeltraViewControllerDestroy(VeltraViewControllerRef controller) {
    if (!controller) return;
    // Before the view widget goes: deleting it deletes the engine too.
    if (controller->engine) {
        controller->engine->shutdown();
        controller->engine->view = nullptr;
        controller->engine = nullptr;
    }
    if (EngineView* widget = controller->view ? controller->view->widget.data() : nullptr) {
        widget->onFramePainted = nullptr;
        widget->hide();
        widget->setParent(nullptr);
#ifdef Q_OS_WIN
        // Out of the host's window, which may be on its way out and would take the view's native
        // window with it.
        if (QWindow* handle = widget->windowHandle()) handle->setParent(nullptr);
#endif
        // Inside the event loop the call may come from one of the view's own widgets.
        if (QThread::currentThread()->loopLevel() > 0)
            widget->deleteLater();
        else
            delete widget;
    }
#ifdef Q_OS_WIN
    if (controller->view) releaseParking(controller->view.get());
#endif
    delete controller;
}

VeltraEngineRef VeltraViewControllerGetEngine(VeltraViewControllerRef controller) {
    return controller ? controller->engine : nullptr;
}

VeltraViewRef VeltraViewControllerGetView(VeltraViewControllerRef controller) {
    return controller && controller->view && controller->view->widget ? controller->view.get() : nullptr;
}

void VeltraViewControllerForceRedraw(VeltraViewControllerRef controller) {
    if (!controller || !controller->view) return;
    if (EngineView* widget = controller->view->widget) widget->requestFrame();
}

bool VeltraViewControllerHandleTopLevelWindowMessage(VeltraViewControllerRef, VeltraNativeWindow, uint32_t, uintptr_t, intptr_t,
                                                     intptr_t*) {
    // Qt delivers the window's events to the view itself; nothing is left for the host to offer.
    return false;
}

VeltraNativeWindow VeltraViewGetNativeWindow(VeltraViewRef view) {
#ifdef Q_OS_WIN
    // The view's HWND; plug-ins find the widget again with QWidget::find.
    return view && view->widget ? reinterpret_cast<VeltraNativeWindow>(view->widget->winId()) : nullptr;
#else
    return view ? static_cast<QWidget*>(view->widget.data()) : nullptr;
#endif
}

void VeltraEngineReloadSystemFonts(VeltraEngineRef engine) {
    EngineView* widget = engine ? engine->widget() : nullptr;
    if (!widget) return;
    // Text metrics may have changed: lay out and repaint everything the view shows.
    const auto children = widget->findChildren<QWidget*>();
    for (QWidget* w : children) w->updateGeometry();
    widget->updateGeometry();
    widget->update();
}

VeltraPluginRegistrarRef VeltraEngineGetPluginRegistrar(VeltraEngineRef engine, const char* plugin_name) {
    if (!engine || !plugin_name) return nullptr;
    auto& slot = engine->registrars[plugin_name];
    if (!slot) {
        slot = std::make_unique<VeltraPluginRegistrar>();
        slot->engine = engine;
        slot->name = plugin_name;
    }
    return slot.get();
}

void VeltraEngineSetNextFrameCallback(VeltraEngineRef engine, VeltraNextFrameCallback callback, void* user_data) {
    if (!engine || !engine->running) return;
    engine->nextFrame = callback;
    engine->nextFrameData = user_data;
    if (callback)
        if (EngineView* widget = engine->widget()) widget->requestFrame();
}

unsigned int VeltraGetDpiForMonitor(VeltraNativeMonitor monitor) {
#ifdef Q_OS_WIN
    // An HMONITOR; asked of the system, as the host asks before any engine exists.
    UINT x = 96, y = 96;
    if (!monitor || FAILED(GetDpiForMonitor(static_cast<HMONITOR>(monitor), MDT_EFFECTIVE_DPI, &x, &y)) || y == 0) return 96;
    return y;
#endif
    auto* screen = static_cast<QScreen*>(monitor);
    if (!screen) return 96;
    const qreal dpi = 96.0 * screen->devicePixelRatio();
    return dpi > 0 ? unsigned(std::lround(dpi)) : 96;
}

void VeltraResyncOutputStreams(void) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::cout.clear();
    std::cerr.clear();
    std::ios::sync_with_stdio(true);
}

void VeltraPluginRegistrarSetMethodHandler(VeltraPluginRegistrarRef registrar, const char* channel, VeltraMethodHandler handler,
                                           void* user_data) {
    if (!registrar || !registrar->engine || !channel || !registrar->engine->running) return;
    const QString name = QString::fromUtf8(channel);
    if (handler)
        registrar->engine->channels[name] = {handler, user_data};
    else
        registrar->engine->channels.erase(name);
}

void VeltraMethodResultSuccess(VeltraMethodResultRef result, const char* result_json) {
    if (!result || result->answered) return;
    result->answered = true;
    result->value = {true, result_json ? QString::fromUtf8(result_json) : QStringLiteral("null"), {}, {}};
}

void VeltraMethodResultError(VeltraMethodResultRef result, const char* code, const char* message) {
    if (!result || result->answered) return;
    result->answered = true;
    result->value = {
        false, {}, code ? QString::fromUtf8(code) : QStringLiteral("error"), message ? QString::fromUtf8(message) : QString()};
}

VeltraViewRef VeltraPluginRegistrarGetView(VeltraPluginRegistrarRef registrar) {
    if (!registrar || !registrar->engine) return nullptr;
    VeltraView* view = registrar->engine->view;
    return view && view->widget ? view : nullptr;
}

void VeltraPluginRegistrarNotifyFilesDropped(VeltraPluginRegistrarRef registrar, const char* const* paths, size_t count) {
    if (!registrar || !registrar->engine || !registrar->engine->running || !registrar->engine->fileDropHandler) return;
    QStringList list;
    for (size_t i = 0; i < count; ++i)
        if (paths && paths[i]) list << QString::fromUtf8(paths[i]);
    if (list.isEmpty()) return;
    auto handler = registrar->engine->fileDropHandler;  // the handler may replace itself
    handler(list);
}

}  // extern "C"
