#pragma once
// Opens files (PDF receipts and reports) and addresses with the system's programs. The program
// reaches the system only through the engine's URL-launcher plug-in; tests give their own launcher.
#include "providers/container.h"

#include <QString>
#include <QUrl>

#include <memory>

namespace veltra::engine {
class AppHost;
}

namespace veltra {

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // True when the system took the address; false when nothing could open it.
    virtual bool launch(const QUrl& url) = 0;
    bool openFile(const QString& path) { return launch(QUrl::fromLocalFile(path)); }
};

// Asks the engine's "veltra/url_launcher" channel.
class HostUrlLauncher : public UrlLauncher {
public:
    explicit HostUrlLauncher(engine::AppHost* host) : _host(host) {}
    bool launch(const QUrl& url) override;

private:
    engine::AppHost* _host;
};

// Opens nothing (no engine to ask).
class NoUrlLauncher : public UrlLauncher {
public:
    bool launch(const QUrl&) override { return false; }
};

// The module's entry overrides it with the host's launcher.
inline const Provider<UrlLauncher> urlLauncherProvider{
    "urlLauncherProvider", [](Container&) -> std::shared_ptr<UrlLauncher> { return std::make_shared<NoUrlLauncher>(); }};

}  // namespace veltra
