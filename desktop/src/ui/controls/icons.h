#pragma once
// Small line icons drawn by the program (no icon font is installed everywhere).
#include <QColor>
#include <QIcon>

namespace veltra {

enum class LineIcon { lock, eye, eyeOff, search, at };

QIcon lineIcon(LineIcon kind, const QColor& color, int size = 20);

}  // namespace veltra
