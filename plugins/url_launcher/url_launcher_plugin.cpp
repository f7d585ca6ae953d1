// Opens local files (the program's PDF documents) and addresses with the system.
#define VELTRA_PLUGIN_IMPL
#include "plugins/url_launcher/url_launcher_plugin.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <cstring>

namespace {

void handle(const char* method, const char* argumentsJson, VeltraMethodResultRef result, void*) {
  if (std::strcmp(method, "launch") != 0) return;  // not implemented
  const QJsonObject args = QJsonDocument::fromJson(QByteArray(argumentsJson ? argumentsJson : "")).object();
  QUrl url(args.value(QStringLiteral("url")).toString(), QUrl::StrictMode);
  if (!url.isValid() || url.scheme().isEmpty())
    return VeltraMethodResultError(result, "bad_arguments", "launch needs a valid \"url\".");
  if (url.isLocalFile()) {
    const QFileInfo info(url.toLocalFile());
    if (!info.isFile()) return VeltraMethodResultError(result, "not_found", "No such file.");
    url = QUrl::fromLocalFile(info.absoluteFilePath());
  }
  if (!QDesktopServices::openUrl(url))
    return VeltraMethodResultError(result, "launch_failed", "The system could not open it.");
  VeltraMethodResultSuccess(result, "true");
}

}  // namespace

void UrlLauncherPluginRegisterWithRegistrar(VeltraPluginRegistrarRef registrar) {
  VeltraPluginRegistrarSetMethodHandler(registrar, VELTRA_URL_LAUNCHER_CHANNEL, handle, nullptr);
}
