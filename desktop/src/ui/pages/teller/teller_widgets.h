#pragma once
// Small pieces the transfer pages still call by these names: each one is the kit's own control
// (Card, StatusPill, makeDivider, clearLayout) or a look the application sheet gives.
#include "models/json.h"
#include "ui/theme/app_theme.h"

#include <QColor>
#include <QString>

#include <optional>

class QFrame;
class QIcon;
class QLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace veltra::teller {

// A StatusPill in the tone of `color` (one of the colours below), else neutral.
QLabel* statusPill(const QString& text, const QColor& color, QWidget* parent);

// The kit's Card.
QFrame* card(QWidget* parent, const QString& objectName = {});

// A row: icon, label in a fixed column, value (in the tone of `valueColor` when given).
QWidget* infoRow(const QString& icon, const QString& label, const QString& value,
                 const std::optional<QColor>& valueColor, QWidget* parent, int labelWidth = 120);

// A round icon button with a tooltip.
QToolButton* iconButton(const QString& glyph, const QString& tooltip, const QString& objectName, QWidget* parent);

// An icon drawn from a glyph, for buttons.
QIcon glyphIcon(const QString& glyph, const QColor& color, int pixelSize = 18);

// The kit's clearLayout.
void clearLayout(QLayout* layout);

// The kit's divider.
QFrame* divider(QWidget* parent);

inline const QColor& kGreen = AppTheme::theme.colors.success;
inline const QColor& kRed = AppTheme::theme.colors.dangerDeep;
inline const QColor& kOrange = AppTheme::theme.colors.warning;
inline const QColor& kGrey = AppTheme::theme.colors.fieldLabel;
inline const QColor& kAccent = AppTheme::theme.colors.primary;

}  // namespace veltra::teller
