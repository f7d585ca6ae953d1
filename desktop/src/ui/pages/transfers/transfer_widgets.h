#pragma once
// Shared by the transfer pages: a labelled line of a summary card.
#include "ui/controls/icons.h"
#include "ui/theme/app_theme.h"

#include <QString>

#include <optional>

class QWidget;

namespace veltra {

// An icon, the label in `labelWidth` pixels and the value (in the tone's colour when given). The
// row is named "infoRow" and carries `rowLabel` and `rowValue`.
QWidget* transferInfoRow(IconId icon, const QString& label, const QString& value, std::optional<Tone> valueTone, int labelWidth,
                         QWidget* parent = nullptr);

}  // namespace veltra
