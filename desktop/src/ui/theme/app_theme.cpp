#include "ui/theme/app_theme.h"

#include "ui/theme/keyboard_focus.h"

#include <QApplication>

namespace veltra {

const AppTheme AppTheme::theme{};

QString cssColor(const QColor& c) {
    if (c.alpha() == 255) return c.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF(), 0, 'f', 2);
}

QPalette AppTheme::palette() const {
    const ThemeColors& k = colors;
    QPalette p;
    p.setColor(QPalette::Window, k.background);
    p.setColor(QPalette::WindowText, k.onSurface);
    p.setColor(QPalette::Base, k.surface);
    p.setColor(QPalette::AlternateBase, k.background);
    p.setColor(QPalette::Text, k.onSurface);
    p.setColor(QPalette::PlaceholderText, k.fieldLabel);
    p.setColor(QPalette::Button, k.surface);
    p.setColor(QPalette::ButtonText, k.onSurface);
    p.setColor(QPalette::Highlight, k.primary);
    p.setColor(QPalette::HighlightedText, k.onPrimary);
    p.setColor(QPalette::ToolTipBase, k.onSurface);
    p.setColor(QPalette::ToolTipText, k.surface);
    p.setColor(QPalette::Link, k.secondary);
    return p;
}

QString AppTheme::styleSheet() const {
    const ThemeColors& k = colors;
    QColor headingTint = k.primary;
    headingTint.setAlphaF(0.05);
    QString css = QStringLiteral(R"(
QWidget { color: %onSurface; font-size: 10pt; }
QWidget#pageBackground, QScrollArea#pageBackground, QWidget#pageBackground > QWidget { background: %background; }
QLabel#pageTitle { color: %onSurface; font-size: 18pt; font-weight: bold; }
QFrame[card="true"] { background: %surface; border: 1px solid %cardBorder; border-radius: 16px; }
QLineEdit, QTextEdit, QPlainTextEdit, QComboBox, QDateEdit, QSpinBox, QDoubleSpinBox {
    background: %fieldFill; border: 1px solid %fieldBorder; border-radius: 12px; padding: 12px 16px;
    selection-background-color: %primary; selection-color: %onPrimary;
}
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QComboBox:focus, QDateEdit:focus,
QSpinBox:focus, QDoubleSpinBox:focus { border: 2px solid %primary; padding: 11px 15px; }
QLabel[fieldLabel="true"] { color: %fieldLabel; font-weight: 600; }
QLabel[fieldError="true"] { color: %error; font-size: 9pt; }
QLabel[helpText="true"] { color: %fieldLabel; font-size: 9pt; }
QPushButton {
    background: %primary; color: %onPrimary; font-size: 15pt; font-weight: bold; border: none;
    border-radius: 12px; padding: 16px 24px;
}
QPushButton:hover { background: %primaryHover; }
QPushButton:disabled { background: %primaryDisabled; }
QPushButton[flat="true"], QToolButton { background: transparent; color: %onSurface; font-size: 10pt; font-weight: normal; padding: 4px 8px; }
QPushButton[danger="true"] { background: %error; }
QPushButton[secondaryButton="true"] { background: transparent; color: %onSurface; border: 1px solid %fieldBorder; font-size: 11pt; padding: 8px 16px; }
QTableView, QTableWidget { background: %surface; border: 1px solid %cardBorder; gridline-color: %cardBorder; }
QHeaderView::section {
    background: %headingTint; color: %headingText; font-weight: bold; border: none;
    border-bottom: 1px solid %cardBorder; padding: 8px 24px;
}
QTableView::item { padding: 0 24px; }
QToolTip { background: %onSurface; color: %surface; border: none; padding: 4px 8px; }
QDialog { background: %surface; }
)");
    css.replace(QLatin1String("%onSurface"), cssColor(k.onSurface))
        .replace(QLatin1String("%onPrimary"), cssColor(k.onPrimary))
        .replace(QLatin1String("%background"), cssColor(k.background))
        .replace(QLatin1String("%surface"), cssColor(k.surface))
        .replace(QLatin1String("%cardBorder"), cssColor(k.cardBorder))
        .replace(QLatin1String("%fieldFill"), cssColor(k.fieldFill))
        .replace(QLatin1String("%fieldBorder"), cssColor(k.fieldBorder))
        .replace(QLatin1String("%fieldLabel"), cssColor(k.fieldLabel))
        .replace(QLatin1String("%primaryHover"), cssColor(k.primary.darker(110)))
        .replace(QLatin1String("%primaryDisabled"), cssColor(k.primary.lighter(140)))
        .replace(QLatin1String("%primary"), cssColor(k.primary))
        .replace(QLatin1String("%error"), cssColor(k.error))
        .replace(QLatin1String("%headingTint"), cssColor(headingTint))
        .replace(QLatin1String("%headingText"), cssColor(k.tableHeadingText));
    return css;
}

void AppTheme::apply(QApplication& app) const {
    app.setPalette(palette());
    app.setStyleSheet(styleSheet());
    installKeyboardFocus(app);
}

}  // namespace veltra
