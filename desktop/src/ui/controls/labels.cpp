/*
 * Builds labels and buttons whose looks are carried by dynamic properties and object names, which
 * the style sheet can select on. A TextStyle becomes four properties through assign, used both for
 * new labels and for restyling. Icons are the exception: their colour is painted into the pixmap,
 * so it is picked here from the theme. Widgets get the given parent, which then owns them.
 */
#include "ui/controls/labels.h"

#include "ui/theme/style_properties.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace veltra {

namespace {

// A null field gives an invalid QVariant, and setting that on a dynamic property removes it.
// Restyling a label therefore also clears what the new style leaves out.
QVariant textOf(const char* value) { return value ? QVariant(QString::fromLatin1(value)) : QVariant(); }

// These colours have to match the text colours the style sheet gives each kind, since the sheet
// cannot recolour a pixmap.
QColor iconColour(ButtonKind kind) {
    const ThemeColors& k = AppTheme::theme.colors;
    switch (kind) {
    case ButtonKind::primary:
    case ButtonKind::primaryMedium:
    case ButtonKind::primaryCompact:
    case ButtonKind::danger: return k.onPrimary;
    case ButtonKind::outlined:
    case ButtonKind::text: return k.titleGreen;
    case ButtonKind::secondary: return k.onSurface;
    }
    return k.onSurface;
}

// The setter is passed in so that both callers fill the same properties. `tone` and `colour` share
// the "tone" property, and `tone` wins when both are given.
void assign(QWidget* label, const TextStyle& style, void (*set)(QWidget*, const char*, const QVariant&)) {
    set(label, "title", textOf(style.title));
    set(label, "textSize", textOf(style.size));
    set(label, "emphasis", textOf(style.emphasis));
    set(label, "tone", style.tone ? textOf(toneName(*style.tone)) : textOf(style.colour));
}

}  // namespace

void setTextStyle(QWidget* label, const TextStyle& style) { assign(label, style, &setStyleProperty); }

QLabel* makeLabel(const QString& text, QWidget* parent, const TextStyle& style) {
    auto* label = new QLabel(text, parent);
    // Markup in the text is shown literally, so a name holding `<b>` appears as typed.
    label->setTextFormat(Qt::PlainText);
    // Not polished yet: plain properties are enough.
    assign(label, style, [](QWidget* w, const char* name, const QVariant& value) { w->setProperty(name, value); });
    return label;
}

QLabel* makeIconLabel(IconId icon, const QColor& color, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(iconPixmap(icon, color, size));
    label->setFixedSize(size, size);
    label->setProperty("iconId", int(icon));
    return label;
}

QLabel* makeFieldErrorLabel(const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setProperty("fieldError", true);
    label->setWordWrap(true);
    label->hide();
    return label;
}

void setButtonIcon(QPushButton* button, ButtonKind kind, IconId icon) {
    // The namespace is needed because the parameter `icon` hides the function of that name.
    button->setIcon(veltra::icon(icon, iconColour(kind), 18));
    button->setIconSize(QSize(18, 18));
}

QPushButton* makeButton(const QString& text, ButtonKind kind, const QString& objectName, QWidget* parent,
                        std::optional<IconId> icon) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    // "buttonSize", not "size": a widget's "size" is its geometry and takes no text.
    switch (kind) {
    // The primary look is the one without properties, so it is what a button gets by default.
    case ButtonKind::primary: break;
    case ButtonKind::primaryMedium: button->setProperty("buttonSize", QStringLiteral("medium")); break;
    case ButtonKind::primaryCompact: button->setProperty("buttonSize", QStringLiteral("compact")); break;
    case ButtonKind::outlined: button->setProperty("variant", QStringLiteral("outlined")); break;
    case ButtonKind::text: button->setProperty("variant", QStringLiteral("text")); break;
    case ButtonKind::secondary: button->setProperty("secondaryButton", true); break;
    case ButtonKind::danger:
        button->setProperty("danger", true);
        button->setProperty("buttonSize", QStringLiteral("compact"));
        break;
    }
    if (icon) setButtonIcon(button, kind, *icon);
    return button;
}

QToolButton* makeIconButton(IconId icon, const QString& toolTip, const QString& objectName, QWidget* parent, int iconSize) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(veltra::icon(icon, AppTheme::theme.colors.onSurface, iconSize));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setToolTip(toolTip);
    // The button has no text, so the tooltip also serves as its name for screen readers.
    button->setAccessibleName(toolTip);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    return button;
}

}  // namespace veltra
