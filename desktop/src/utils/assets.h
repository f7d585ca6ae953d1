#pragma once
// The program's asset folder and the fonts shipped in it.
#include <QString>
#include <QStringList>

namespace veltra {

// The engine's asset folder ("assets:" search path), else "data/assets" beside the program, else
// "assets" beside it.
QString assetsDir();

// Loads the first of `baseNames` ("<base>.ttf", with "<base>-Bold.ttf" when present) found in the
// asset folder's "fonts", else in the system's DejaVu folder, and gives its family. Loaded once per
// folder and names; empty when none loads.
QString embeddedFontFamily(const QString& assetsFolder, const QStringList& baseNames);

}  // namespace veltra
