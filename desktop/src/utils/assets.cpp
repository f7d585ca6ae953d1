/*
 * Looks for the asset folder in three places in turn, and registers a font from the folder the
 * caller names, keeping each outcome in a process-wide table behind a mutex.
 */
#include "utils/assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>

namespace veltra {

QString assetsDir() {
    // When several search paths are registered, only the first one counts.
    if (const QStringList engine = QDir::searchPaths(QStringLiteral("assets")); !engine.isEmpty()) return engine.first();
    const QString dir = QCoreApplication::applicationDirPath();
    const QString bundled = dir + QStringLiteral("/data/assets");
    if (QFileInfo(bundled).isDir()) return bundled;
    return dir + QStringLiteral("/assets");
}

QString embeddedFontFamily(const QString& assetsFolder, const QStringList& baseNames) {
    // Documents are also built on other threads.
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    static QHash<QString, QString> loaded;
    const QString cacheKey = assetsFolder + QLatin1Char('\n') + baseNames.join(QLatin1Char('\n'));
    if (auto it = loaded.find(cacheKey); it != loaded.end()) return *it;
    QString family;
    const QStringList folders{QDir(assetsFolder).filePath(QStringLiteral("fonts")),
                              QStringLiteral("/usr/share/fonts/truetype/dejavu")};
    for (const QString& base : baseNames) {
        // Name order outranks folder order: with names A and B, A in the system folder is taken
        // before B in the asset folder.
        for (const QString& folder : folders) {
            const QString regular = QDir(folder).filePath(base + QStringLiteral(".ttf"));
            if (!QFileInfo::exists(regular)) continue;
            const int id = QFontDatabase::addApplicationFont(regular);
            if (id < 0) continue;
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (families.isEmpty()) continue;
            QFontDatabase::addApplicationFont(QDir(folder).filePath(base + QStringLiteral("-Bold.ttf")));
            family = families.first();
            break;
        }
        if (!family.isEmpty()) break;
    }
    // A failure is stored too, as an empty family, so a font file added later is not noticed for
    // the same folder and names.
    loaded.insert(cacheKey, family);
    return family;
}

}  // namespace veltra
