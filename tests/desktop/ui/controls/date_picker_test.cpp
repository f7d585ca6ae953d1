// The date picker dialog itself: range, initial date, "Valider" and "Annuler".
#include "ui/controls/date_picker_dialog.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace veltra::test {
namespace {

QDialog* shownPicker() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "datePickerDialog" && w->isVisible()) return qobject_cast<QDialog*>(w);
    return nullptr;
}

// Acts on the dialog once it is shown.
void whenShown(std::function<void(QDialog*)> act) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QDialog* d = shownPicker()) {
            timer->stop();
            timer->deleteLater();
            act(d);
        }
    });
    timer->start(10);
}

TEST(DatePicker, ValidatesTheChosenDateWithinTheRangeAndCancelGivesNone) {
    const DatePickerOptions options{QDate(2025, 3, 14), QDate(2020, 1, 1), QDate(2025, 3, 14), "Selectionner une date"};
    whenShown([](QDialog* d) {
        auto* calendar = d->findChild<QCalendarWidget*>("datePickerCalendar");
        EXPECT_EQ(calendar->selectedDate(), QDate(2025, 3, 14));
        EXPECT_EQ(calendar->minimumDate(), QDate(2020, 1, 1));
        EXPECT_EQ(calendar->maximumDate(), QDate(2025, 3, 14));
        bool help = false;
        for (QLabel* l : d->findChildren<QLabel*>()) help |= l->text() == "Selectionner une date";
        EXPECT_TRUE(help);
        calendar->setSelectedDate(QDate(2026, 1, 1));  // past the last date: clamped
        calendar->setSelectedDate(QDate(2024, 7, 2));
        EXPECT_EQ(d->findChild<QPushButton*>("datePickerOk")->text(), "Valider");
        d->findChild<QPushButton*>("datePickerOk")->click();
    });
    EXPECT_EQ(pickDate(nullptr, options), std::optional<QDate>(QDate(2024, 7, 2)));

    whenShown([](QDialog* d) {
        EXPECT_EQ(d->findChild<QPushButton*>("datePickerCancel")->text(), "Annuler");
        d->findChild<QPushButton*>("datePickerCancel")->click();
    });
    EXPECT_EQ(pickDate(nullptr, options), std::nullopt);
}

}  // namespace
}  // namespace veltra::test
