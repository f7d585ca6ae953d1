/*
 * Creates folders and files restricted to their owner and reports failed writes as
 * std::runtime_error. Folder chains are built one level at a time so that each level can be
 * inspected. Files are written either directly, after the old one is removed, or through a
 * temporary file that replaces the target once complete.
 */
#include "utils/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <stdexcept>
#include <string>

namespace veltra {

namespace {
constexpr QFile::Permissions ownerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions ownerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;
}  // namespace

QString ensurePrivateFolder(const QString& parent, const QStringList& parts) {
    // An empty parent would turn the first part into a path from the file system's root.
    if (parent.isEmpty()) throw std::runtime_error("the parent folder is not available");
    if (!QDir().mkpath(parent)) throw std::runtime_error("cannot create " + parent.toStdString());
    QString dir = parent;
    for (const QString& part : parts) {
        dir += u'/' + part;
        const QFileInfo info(dir);
        // exists() follows links and is false for a dangling one, so the link needs a test of its
        // own.
        if (info.isSymLink() || (info.exists() && !info.isDir()))
            throw std::runtime_error(dir.toStdString() + " is not a folder");
        if (!info.exists() && !QDir().mkdir(dir, ownerOnlyFolder)) throw std::runtime_error("cannot create " + dir.toStdString());
    }
    // This also narrows a last folder that already existed; with no parts, that folder is the
    // parent itself.
    if (!QFile::setPermissions(dir, ownerOnlyFolder)) throw std::runtime_error("cannot protect " + dir.toStdString());
    return dir;
}

void writePrivateFile(const QString& path, const QByteArray& bytes, const char* what) {
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink()) {
        if (!QFile::remove(path)) throw std::runtime_error(std::string("cannot replace the ") + what);
    }
    QFile file(path);
    // NewOnly: never follows a file slipped in since the removal.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnlyFile))
        throw std::runtime_error(std::string("cannot write the ") + what + ": " + file.errorString().toStdString());
    // Flushing brings out errors, such as a full disk, that buffered writing would not show yet.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString error = file.errorString();
        file.close();
        file.remove();
        throw std::runtime_error(std::string("cannot write the ") + what + ": " + error.toStdString());
    }
    file.close();
    QFile::setPermissions(path, ownerOnlyFile);
}

void savePrivateFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Without a successful commit() the previous file at this path stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(("cannot write " + path + ": " + file.errorString()).toStdString());
    QFile::setPermissions(path, ownerOnlyFile);
}

}  // namespace veltra
