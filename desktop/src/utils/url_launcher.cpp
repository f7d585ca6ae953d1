/*
 * Forwards an address as JSON to the engine's URL-launcher channel and turns the reply into a yes
 * or no.
 */
#include "utils/url_launcher.h"

#include "engine/veltra_app_module.h"
#include "models/json.h"

#include <QDebug>

namespace veltra {

bool HostUrlLauncher::launch(const QUrl& url) {
    if (!_host || !url.isValid()) return false;
    Json arguments = Json::object();
    // Percent-encoded, so a space in a file name travels as %20.
    arguments["url"] = url.toString(QUrl::FullyEncoded).toStdString();
    const auto result = _host->invokeMethod(QStringLiteral("veltra/url_launcher"), QStringLiteral("launch"),
                                            QString::fromStdString(arguments.dump()));
    // A successful call can still answer "false"; other replies, "null" included, count as opened.
    if (!result.ok) {
        qDebug().noquote() << "URL LAUNCH ERROR: " + result.errorCode + " " + result.errorMessage;
        return false;
    }
    // The plug-in answers whether the system opened it.
    return result.resultJson.trimmed() != QLatin1String("false");
}

}  // namespace veltra
