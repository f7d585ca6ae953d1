#pragma once

#include <QString>
#include <QStringList>

namespace veltra {

// Letters, digits, "_", "." and "-" kept, every other character "_".
QString fileNameChars(const QString& text);

// A name from the server made fit to propose in a save dialog: its last segment after "/" or "\",
// cleaned by fileNameChars, without leading or trailing dots, never a reserved Windows device name,
// at most maxFileNameLength characters. Its extension is kept when `extensions` allows it (any case),
// else replaced by `expected`. An empty result becomes `fallback` + "." + `expected`.
QString cleanFileName(const QString& name, const QStringList& extensions, const QString& expected,
                      const QString& fallback = QStringLiteral("document"));

inline constexpr int maxFileNameLength = 100;

// `name` inside the user's documents folder, as a save dialog's starting point.
QString inDocumentsFolder(const QString& name);

}  // namespace veltra
