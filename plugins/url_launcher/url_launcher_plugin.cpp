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
  const QJsonObject args = QJsonDocument::fromJson(QByteArray(argumentsJson ? argumentsJson : "")).object();
  QUrl url;
  if (std::strcmp(method, "openFile") == 0) {
    const QString path = args.value(QStringLiteral("path")).toString();
    if (path.isEmpty()) return VeltraMethodResultError(result, "bad_arguments", "openFile needs a \"path\".");
    const QFileInfo info(path);
    if (!info.isFile()) return VeltraMethodResultError(result, "not_found", "No such file.");
    url = QUrl::fromLocalFile(info.absoluteFilePath());
  } else if (std::strcmp(method, "openUrl") == 0) {
    url = QUrl(args.value(QStringLiteral("url")).toString(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
      return VeltraMethodResultError(result, "bad_arguments", "openUrl needs a valid \"url\".");
  } else {
    return;  // not implemented
  }
  if (!QDesktopServices::openUrl(url))
    return VeltraMethodResultError(result, "launch_failed", "The system could not open it.");
  VeltraMethodResultSuccess(result, "true");
}

}  // namespace

void UrlLauncherPluginRegisterWithRegistrar(VeltraPluginRegistrarRef registrar) {
  VeltraPluginRegistrarSetMethodHandler(registrar, VELTRA_URL_LAUNCHER_CHANNEL, handle, nullptr);
}
