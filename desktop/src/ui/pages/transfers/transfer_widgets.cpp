/*
 * Builds one line of a summary card, with the icon and label in fixed widths so that the values of
 * stacked rows start at the same place.
 */
#include "ui/pages/transfers/transfer_widgets.h"

#include "ui/controls/labels.h"

#include <QHBoxLayout>
#include <QLabel>

namespace veltra {

QWidget* transferInfoRow(IconId icon, const QString& label, const QString& value, std::optional<Tone> valueTone, int labelWidth,
                         QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("infoRow"));
    row->setProperty("rowLabel", label);
    row->setProperty("rowValue", value);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 3, 0, 3);
    layout->setSpacing(8);
    auto* iconLabel = makeIconLabel(icon, AppTheme::theme.colors.fieldLabel, 16, row);
    iconLabel->setFixedWidth(20);
    auto* labelLabel = makeLabel(label, row, {.tone = Tone::muted});
    labelLabel->setFixedWidth(labelWidth);
    auto* valueLabel = makeLabel(value, row, {.emphasis = "semibold", .tone = valueTone});
    valueLabel->setObjectName(QStringLiteral("infoRowValue"));
    valueLabel->setWordWrap(true);
    valueLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(iconLabel);
    layout->addWidget(labelLabel);
    // Only the value stretches, so it takes the width left by the 20-pixel icon and the label
    // column, and a long text wraps inside it instead of widening the row.
    layout->addWidget(valueLabel, 1);
    return row;
}

}  // namespace veltra
