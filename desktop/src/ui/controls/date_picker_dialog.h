#pragma once
// The date picker: a modal calendar in French with a help text and "Annuler" / "Valider".
#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace veltra {

struct DatePickerOptions {
    QDate initialDate;
    QDate firstDate;
    QDate lastDate;
    QString helpText;  // shown above the calendar when not empty
};

// The picked date, or none when the user cancelled. The initial date is kept within the range.
std::optional<QDate> pickDate(QWidget* parent, const DatePickerOptions& options);

// Replaces the dialog (tests answer for the user); an empty function restores it.
using DatePickerFunction = std::function<std::optional<QDate>(QWidget* parent, const DatePickerOptions& options)>;
void setDatePickerFunction(DatePickerFunction function);

}  // namespace veltra
