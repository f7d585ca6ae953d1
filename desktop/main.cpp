// The application module's entry: installs the object graph around the root screen and hands the
// screen to the engine.
#include "engine/veltra_app_module.h"
#include "providers/desktop_providers.h"
#include "ui/veltra_app.h"
#include "utils/file_drops.h"
#include "utils/first_paint.h"
#include "utils/url_launcher.h"

#include <QDebug>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace {

// Owns the graph for the root screen's life: the screen goes first, then the graph's objects.
class AppScope : public QWidget {
public:
    explicit AppScope(veltra::engine::AppHost* host) {
        setObjectName(QStringLiteral("appScope"));
        setWindowTitle(QString::fromLatin1(veltra::VeltraApp::title));
        veltra::bindDesktopProviders(_container);
        // The first probe's request starts the network stack: it waits for the window's first paint
        // (or half a second, for a window that is not painted yet).
        _container.override<veltra::ConnectivityService>(veltra::connectivityServiceProvider, [this](veltra::Container& c) {
            auto service = std::make_shared<veltra::ConnectivityService>(c.read(veltra::desktopApiClientProvider));
            auto start = [weak = std::weak_ptr<veltra::ConnectivityService>(service), started = std::make_shared<bool>(false)] {
                auto target = weak.lock();
                if (!target || *started) return;
                *started = true;
                target->startMonitoring();
            };
            veltra::afterFirstPaint(this, start);
            QTimer::singleShot(500, this, start);
            return service;
        });
        _container.override<veltra::UrlLauncher>(veltra::urlLauncherProvider, std::make_shared<veltra::HostUrlLauncher>(host));
        // Drops reach the pages through the graph; the handler ends with this scope.
        auto drops = _container.readShared(veltra::fileDropsProvider);
        std::weak_ptr<veltra::FileDrops> weak = drops;
        host->setFileDropHandler([weak](const QStringList& paths) {
            if (auto target = weak.lock()) target->report(paths);
        });
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        _app = new veltra::VeltraApp(_container, {}, this);
        layout->addWidget(_app);
    }
    ~AppScope() override {
        delete _app;
        _container.dispose();
    }

private:
    veltra::Container _container;
    veltra::VeltraApp* _app = nullptr;
};

}  // namespace

extern "C" VELTRA_APP_EXPORT int veltra_app_main(veltra::engine::AppHost* host, int argc, const char* const* argv) {
    (void)argc;
    (void)argv;  // the application reads no argument
    if (!host) return 1;
    try {
        host->setRootWidget(new AppScope(host));
        return 0;
    } catch (const std::exception& e) {
        qDebug().noquote() << "START ERROR: " << e.what();
        return 1;
    }
}
