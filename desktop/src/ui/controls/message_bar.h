#pragma once
// Short floating messages at the foot of the window (of the frame's page area when there is one):
// one at a time per window, the newest replacing the one shown.
#include "ui/theme/app_theme.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QWidget;

namespace veltra {

struct MessageStyle {
    MessageStyle(QColor background = AppTheme::theme.colors.messagePlain, int durationMs = 4000,
                 std::optional<int> width = std::nullopt, bool rounded = false)
        : background(background), durationMs(durationMs), width(width), rounded(rounded) {}
    QColor background;
    int durationMs;
    std::optional<int> width;  // fixed width in pixels, else the window's width
    bool rounded;
};

namespace MessageColors {
inline const QColor& success = AppTheme::theme.colors.success;
inline const QColor& warning = AppTheme::theme.colors.warning;
inline const QColor& error = AppTheme::theme.colors.messageError;
inline const QColor& plain = AppTheme::theme.colors.messagePlain;
}  // namespace MessageColors

// Shows `text` at the foot of `context`'s window. Does nothing without a context.
void showMessage(QWidget* context, const QString& text, const MessageStyle& style);
// Shows `text` with an action button at its end (white label). A persistent message stays until
// the user clicks it or uses the action; `onAction` runs after the message is hidden.
void showMessageWithAction(QWidget* context, const QString& text, const MessageStyle& style, const QString& actionLabel,
                           std::function<void()> onAction, bool persistent);
// Hides the message shown in `context`'s window, if any.
void hideMessage(QWidget* context);
// The message label currently shown in `context`'s window, or null (tests read it).
QLabel* currentMessage(QWidget* context);

}  // namespace veltra
