#pragma once
// Small pieces shared by the transfer and vault pages: reading loose JSON answers, the status pill,
// label-value rows and cards.
#include "models/json.h"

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

// A pill-shaped label: the text in `color` on the same colour at 15 % opacity.
QLabel* statusPill(const QString& text, const QColor& color, QWidget* parent);

// A white card with rounded corners.
QFrame* card(QWidget* parent, const QString& objectName = {});

// A row: icon, label in a fixed column, value (in `valueColor` when given).
QWidget* infoRow(const QString& icon, const QString& label, const QString& value,
                 const std::optional<QColor>& valueColor, QWidget* parent, int labelWidth = 120);

// A round icon button with a tooltip.
QToolButton* iconButton(const QString& glyph, const QString& tooltip, const QString& objectName, QWidget* parent);

// An icon drawn from a glyph, for buttons.
QIcon glyphIcon(const QString& glyph, const QColor& color, int pixelSize = 18);

// Takes every item out of the layout; its widgets leave their parent at once and are deleted later
// (one of them may be the sender of the signal being handled).
void clearLayout(QLayout* layout);

// A thin horizontal line.
QFrame* divider(QWidget* parent);

inline const QColor kGreen{0x38, 0x8E, 0x3C};
inline const QColor kRed{0xD3, 0x2F, 0x2F};
inline const QColor kOrange{0xF5, 0x7C, 0x00};
inline const QColor kGrey{0x64, 0x74, 0x8B};
inline const QColor kAccent{0x14, 0xC5, 0x07};

}  // namespace veltra::teller
