#pragma once

#include <QByteArray>
#include <QString>

namespace veltra {

// Creates the folder chain under `parent` (which must exist or be creatable) and makes the last folder 0700.
// Refuses a symbolic link or a file standing where a folder is expected. Returns the folder's path.
QString ensurePrivateFolder(const QString& parent, const QStringList& parts);

// Writes `bytes` to `path` as a new 0600 file, replacing a file of that name (never following a link slipped in).
// Throws std::runtime_error naming `what` on failure; a partial file is removed.
void writePrivateFile(const QString& path, const QByteArray& bytes, const char* what);

// Writes `bytes` atomically to a path the user chose, readable by its owner only.
void savePrivateFile(const QString& path, const QByteArray& bytes);

}  // namespace veltra
