#pragma once
// Work that can wait until a widget's window has been painted on screen once.
#include <functional>

class QWidget;

namespace veltra {

// Runs `work` once, queued two turns of the event loop after the first paint of `widget` in its
// shown window (a frame rendered off screen does not count). Dropped if the widget goes first.
void afterFirstPaint(QWidget* widget, std::function<void()> work);

// Start-up measurement: with VELTRA_EXIT_AFTER_PAINT set (read once), prints firstPaintLine and
// closes the window after the widget's first paint. Nothing otherwise.
inline constexpr char exitAfterPaintVariable[] = "VELTRA_EXIT_AFTER_PAINT";
inline constexpr char firstPaintLine[] = "first paint";
void exitAfterFirstPaintIfAsked(QWidget* widget);

}  // namespace veltra
