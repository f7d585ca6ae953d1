// What the engine offers the application module it loads (data/app.so), and the module's entry.
// Both sides are built with the same Qt, so this side of the engine is C++.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

#if defined(_WIN32)
#define VELTRA_APP_EXPORT __declspec(dllexport)
#else
#define VELTRA_APP_EXPORT __attribute__((visibility("default")))
#endif

namespace veltra::engine {

// Outcome of a plug-in method call: ok with a JSON result text, or an error code and message.
struct MethodResult {
    bool ok = false;
    QString resultJson;  // "null" when the method returns nothing
    QString errorCode;   // "not_implemented" when no handler answers the channel or method
    QString errorMessage;
};

class AppHost {
public:
    virtual ~AppHost() = default;
    // Shows root as the root screen of the view; the view owns it from then on.
    virtual void setRootWidget(QWidget* root) = 0;
    // Calls a method registered by a plug-in on channel, arguments as JSON text.
    virtual MethodResult invokeMethod(const QString& channel, const QString& method, const QString& argumentsJson) = 0;
    // Paths of files dropped on the view (reported by the drop-target plug-in).
    virtual void setFileDropHandler(std::function<void(const QStringList& paths)> handler) = 0;
};

}  // namespace veltra::engine

// The module's default entry point. Called once, on the UI thread, after the view exists; the
// module builds its root screen and hands it to host->setRootWidget. Returns 0 on success.
extern "C" VELTRA_APP_EXPORT int veltra_app_main(veltra::engine::AppHost* host, int argc, const char* const* argv);
