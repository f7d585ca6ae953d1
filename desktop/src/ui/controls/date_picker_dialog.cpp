/*
 * Asks for a date and returns it to the caller, through either a modal calendar or a function
 * installed in its place. pickDate() looks up that function on each call, so a replacement takes
 * effect from the next question on. Both ways give an empty optional when no date was chosen.
 */
#include "ui/controls/date_picker_dialog.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltra {

namespace {
// The one shared slot, created on first use and handed out by reference so that
// setDatePickerFunction() can assign to it. Empty means the real dialog.
DatePickerFunction& replacement() {
    static DatePickerFunction function;
    return function;
}

std::optional<QDate> runDialog(QWidget* parent, const DatePickerOptions& options) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("datePickerDialog"));
    dialog.setModal(true);
    auto* layout = new QVBoxLayout(&dialog);
    if (!options.helpText.isEmpty()) {
        auto* help = new QLabel(options.helpText, &dialog);
        help->setStyleSheet(QStringLiteral("color: #64748B;"));
        layout->addWidget(help);
    }
    auto* calendar = new QCalendarWidget(&dialog);
    calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    calendar->setLocale(QLocale(QLocale::French, QLocale::France));
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // An invalid limit leaves that side of the range at the calendar's own default.
    if (options.firstDate.isValid()) calendar->setMinimumDate(options.firstDate);
    if (options.lastDate.isValid()) calendar->setMaximumDate(options.lastDate);
    // Set once the range is known: the calendar moves a date outside it to the nearest end, so 5
    // January with a first date of 10 January opens on the 10th.
    calendar->setSelectedDate(options.initialDate);
    layout->addWidget(calendar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), &dialog);
    cancel->setObjectName(QStringLiteral("datePickerCancel"));
    cancel->setProperty("secondaryButton", true);
    auto* ok = new QPushButton(QStringLiteral("Valider"), &dialog);
    ok->setObjectName(QStringLiteral("datePickerOk"));
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    // A double click or Return on a day accepts at once, without the "Valider" button.
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    // exec() blocks until the dialog closes; Escape and the window's close button count as a
    // cancel.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return calendar->selectedDate();
}
}  // namespace

std::optional<QDate> pickDate(QWidget* parent, const DatePickerOptions& options) {
    if (replacement()) return replacement()(parent, options);
    return runDialog(parent, options);
}

void setDatePickerFunction(DatePickerFunction function) { replacement() = std::move(function); }

}  // namespace veltra
