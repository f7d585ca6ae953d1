#pragma once
// Setting the properties that the application sheet styles (`tone`, `title`, `variant`...).
#include "ui/theme/app_theme.h"

#include <QVariant>

class QWidget;

namespace veltra {

// Sets the property and polishes the widget again so that the sheet's rules for the new value show.
void setStyleProperty(QWidget* widget, const char* name, const QVariant& value);
// `tone="<name>"`: the tone's text colour (labels), pill or box colours (pills, notices).
void setTone(QWidget* widget, Tone tone);

}  // namespace veltra
