#pragma once
// Labels and buttons in the looks the application sheet gives them: pages say what a text or a
// button is, never how it is drawn.
#include "ui/controls/icons.h"
#include "ui/theme/app_theme.h"

#include <QString>

#include <optional>

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace veltra {

// A text's look: size and weight (`title`), size alone, weight alone, colour.
struct TextStyle {
    const char* title = nullptr;     // "h1" (24 pt) .. "h6" (11 pt), "display" (28 pt), "brand" (24 pt, heavy)
    const char* size = nullptr;      // "small" (9 pt), "large" (11 pt), "xl" (13 pt)
    const char* emphasis = nullptr;  // "bold", "semibold", "medium"
    std::optional<Tone> tone = std::nullopt;
    const char* colour = nullptr;  // colours that are no tone: "heading", "brand", "strong", "inactive"
};

QLabel* makeLabel(const QString& text, QWidget* parent, const TextStyle& style = {});
// Gives `label` the look (re-polished when it changes).
void setTextStyle(QWidget* label, const TextStyle& style);
// A label showing an icon.
QLabel* makeIconLabel(IconId icon, const QColor& color, int size, QWidget* parent);
// A field's error line, wrapped, hidden until it has something to say.
QLabel* makeFieldErrorLabel(const QString& objectName, QWidget* parent);

enum class ButtonKind {
    primary,         // the form's main action, large
    primaryMedium,   // a page's main action
    primaryCompact,  // an action among filters and toolbars
    outlined,        // a second action, outlined
    text,            // a light action without frame
    secondary,       // a neutral framed action
    danger,          // a destructive action
};

// A button of that kind; the icon is drawn in the button's text colour.
QPushButton* makeButton(const QString& text, ButtonKind kind, const QString& objectName, QWidget* parent,
                        std::optional<IconId> icon = std::nullopt);
// Sets the icon in the colour of the button's kind.
void setButtonIcon(QPushButton* button, ButtonKind kind, IconId icon);
// A square icon button with a tooltip (refresh, close, calendar, pager arrows).
QToolButton* makeIconButton(IconId icon, const QString& toolTip, const QString& objectName, QWidget* parent, int iconSize = 20);

}  // namespace veltra
