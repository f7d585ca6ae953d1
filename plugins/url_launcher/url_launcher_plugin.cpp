// Opens local files (the program's PDF documents) and addresses with the system.
#define VELTRA_PLUGIN_IMPL
#include "plugins/url_launcher/url_launcher_plugin.h"

#include "utils/platform_services.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <cstring>

namespace {

#ifdef _WIN32
// Windows file names ignore case by default, so the folder comparison does too; other systems
// compare exactly.
constexpr Qt::CaseSensitivity pathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity pathCase = Qt::CaseSensitive;
#endif

// Whether `canonicalPath` (links and dot segments resolved) lies inside the program's receipts or
// exports folder.
bool insideOwnFolders(const QString& canonicalPath) {
    using veltra::PlatformServices;
    const PlatformServices platform;
    const QString folders[] = {
        QDir(platform.appSupportDir()).filePath(QLatin1String(PlatformServices::receiptsFolder)),
        QDir(platform.documentsDir())
            .filePath(QLatin1String(PlatformServices::exportsParentFolder) + u'/' +
                      QLatin1String(PlatformServices::exportsFolder)),
    };
    for (const QString& folder : folders) {
        // A folder that does not exist yet has an empty canonical path. Skipping it keeps the
        // prefix from shrinking to "/", which would match absolute paths all over the disk.
        const QString root = QFileInfo(folder).canonicalFilePath();
        // The added slash stops a sibling from matching: for the folder /d/exports, the file
        // /d/exports-old/a.pdf does not start with /d/exports/.
        if (!root.isEmpty() && canonicalPath.startsWith(root + u'/', pathCase)) return true;
    }
    return false;
}

// "localhost", 127.0.0.0/8 or ::1, as QUrl gives hosts (addresses in their canonical form).
bool isLoopbackHost(const QString& host) {
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0 || host == u"::1") return true;
    const QStringList parts = host.split(u'.');
    if (parts.size() != 4 || parts[0] != u"127") return false;
    for (const QString& part : parts) {
        bool number = false;
        if (part.toUInt(&number) > 255 || !number) return false;
    }
    return true;
}

void handle(const char* method, const char* argumentsJson, VeltraMethodResultRef result, void*) {
    if (std::strcmp(method, "launch") != 0) return;  // not implemented
    // Null or malformed arguments end as an empty object, hence an empty address, which is
    // answered with bad_arguments below.
    const QJsonObject args = QJsonDocument::fromJson(QByteArray(argumentsJson ? argumentsJson : "")).object();
    QUrl url(args.value(QStringLiteral("url")).toString(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return VeltraMethodResultError(result, "bad_arguments", "launch needs a valid \"url\".");
    const QString scheme = url.scheme().toLower();
    if (scheme == u"file") {
        const QFileInfo info(url.toLocalFile());
        if (!info.isFile()) return VeltraMethodResultError(result, "not_found", "No such file.");
        // The folder check and the opening both use the resolved path, so a link inside the
        // exports folder that points elsewhere is judged by its target.
        const QString path = info.canonicalFilePath();
        if (path.isEmpty() || !insideOwnFolders(path))
            return VeltraMethodResultError(result, "bad_arguments", "Only the program's receipts and exports open.");
        url = QUrl::fromLocalFile(path);
    } else if (url.host().isEmpty() || !(scheme == u"https" || (scheme == u"http" && isLoopbackHost(url.host())))) {
        return VeltraMethodResultError(result, "bad_arguments", "Only https addresses open.");
    }
    if (!QDesktopServices::openUrl(url)) return VeltraMethodResultError(result, "launch_failed", "The system could not open it.");
    // The answer is JSON text, so this is the value true and not a string.
    VeltraMethodResultSuccess(result, "true");
}

}  // namespace

void UrlLauncherPluginRegisterWithRegistrar(VeltraPluginRegistrarRef registrar) {
    VeltraPluginRegistrarSetMethodHandler(registrar, VELTRA_URL_LAUNCHER_CHANNEL, handle, nullptr);
}
