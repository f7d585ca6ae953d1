/*
 * Answers where the application keeps its files and what time it is. The base class asks the
 * system on each call. The derived class looks at its own optional value first and falls back to
 * the base answer when that value is unset, so a partly configured object stays usable.
 */
#include "utils/platform_services.h"

#include <QDir>
#include <QStandardPaths>

#ifdef _WIN32
#include <shlobj.h>
#include <windows.h>
#endif

namespace veltra {

namespace {
QString userDataRoot() {
#ifdef _WIN32
    // The roaming application-data folder.
    PWSTR path = nullptr;
    // Stays empty when the system call fails, which leads to Qt's generic data folder below.
    QString root;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &path)))
        root = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    // The buffer has to be freed whether or not the call succeeded; freeing null does nothing.
    CoTaskMemFree(path);
    if (!root.isEmpty()) return root;
#endif
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}
}  // namespace

PlatformServices::~PlatformServices() = default;

QString PlatformServices::appSupportDir() const {
    // Both names hold the same text, so the path ends in "Veltra Finance/Veltra Finance".
    return QDir(userDataRoot()).filePath(QLatin1String(companyName) + u'/' + QLatin1String(productName));
}

QString PlatformServices::configDir() const { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); }

QString PlatformServices::documentsDir() const { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

QString PlatformServices::tempDir() const { return QDir::tempPath(); }

QDateTime PlatformServices::now() const { return QDateTime::currentDateTime(); }

// The clock is left unset, so now() keeps following the system time.
CustomPlatformServices::CustomPlatformServices(const QString& root)
    : _appSupport(QDir(root).filePath(QStringLiteral("support"))),
      _config(QDir(root).filePath(QStringLiteral("config"))),
      _documents(QDir(root).filePath(QStringLiteral("documents"))),
      _temp(QDir(root).filePath(QStringLiteral("temp"))) {}

// The qualified call bypasses virtual dispatch; a plain one would enter this override again
// without end.
QString CustomPlatformServices::appSupportDir() const { return _appSupport ? *_appSupport : PlatformServices::appSupportDir(); }

QString CustomPlatformServices::configDir() const { return _config ? *_config : PlatformServices::configDir(); }

QString CustomPlatformServices::documentsDir() const { return _documents ? *_documents : PlatformServices::documentsDir(); }

QString CustomPlatformServices::tempDir() const { return _temp ? *_temp : PlatformServices::tempDir(); }

QDateTime CustomPlatformServices::now() const { return _clock ? _clock() : PlatformServices::now(); }

}  // namespace veltra
