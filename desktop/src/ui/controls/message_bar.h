#pragma once
// Short floating messages at the foot of the window: one at a time per window, the newest replacing
// the one shown.
#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QWidget;

namespace veltra {

struct MessageStyle {
    MessageStyle(QColor background = QColor(0x32, 0x32, 0x32), int durationMs = 4000,
                 std::optional<int> width = std::nullopt, bool rounded = false)
        : background(background), durationMs(durationMs), width(width), rounded(rounded) {}
    QColor background;
    int durationMs;
    std::optional<int> width;  // fixed width in pixels, else the window's width
    bool rounded;
};

namespace MessageColors {
inline const QColor success{0x38, 0x8E, 0x3C};
inline const QColor warning{0xF5, 0x7C, 0x00};
inline const QColor error{0xF4, 0x43, 0x36};
inline const QColor plain{0x32, 0x32, 0x32};
}  // namespace MessageColors

// Shows `text` at the foot of `context`'s window. Does nothing without a context.
void showMessage(QWidget* context, const QString& text, const MessageStyle& style);
// Shows `text` with an action button at its end (white label). A persistent message stays until
// the user clicks it or uses the action; `onAction` runs after the message is hidden.
void showMessageWithAction(QWidget* context, const QString& text, const MessageStyle& style,
                           const QString& actionLabel, std::function<void()> onAction, bool persistent);
// Hides the message shown in `context`'s window, if any.
void hideMessage(QWidget* context);
// The message label currently shown in `context`'s window, or null (tests read it).
QLabel* currentMessage(QWidget* context);

}  // namespace veltra
