// The date dialog itself: title, range, initial date, help text, buttons, and its answer.
#include "support/wait_until.h"
#include "ui/controls/system_dialogs.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace veltra::test {
namespace {

// Searches the top-level widgets because the dialog is opened without a parent. The visibility
// test skips a dialog that is closed but not yet destroyed, which matters when one test opens two
// in a row.
QDialog* shownPicker() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "datePickerDialog" && w->isVisible()) return qobject_cast<QDialog*>(w);
    return nullptr;
}

// Opens the dialog and lets `act` answer it; the answer the caller received.
std::optional<QDate> answer(const DatePickerOptions& options, const std::function<void(QDialog*)>& act) {
    SystemDialogs dialogs;
    bool done = false;
    std::optional<QDate> result;
    // The captured references are reached through this closure while the coroutine is suspended,
    // so the closure is kept in a named variable and not called as a temporary.
    auto run = [&]() -> QCoro::Task<> {
        result = co_await dialogs.pickDate(nullptr, options);
        done = true;
    };
    // The QCoro task starts at once and runs up to its first suspension; dropping the returned
    // task does not cancel it.
    run();
    // The dialog does not block: the caller goes on while it is open.
    EXPECT_FALSE(done);
    QDialog* d = nullptr;
    // Stores the dialog in d as a side effect. An ASSERT cannot be used in a function that returns
    // a value, hence the separate null check before act runs.
    EXPECT_TRUE(waitUntil([&] { return (d = shownPicker()) != nullptr; }));
    if (d) act(d);
    // The coroutine writes to locals of this function, so it has to finish before they go out of
    // scope.
    EXPECT_TRUE(waitUntil([&] { return done; }));
    return result;
}

TEST(DatePicker, AnswersTheChosenDateWithinTheRangeAndCancelGivesNone) {
    const DatePickerOptions options{QDate(2025, 3, 14), QDate(2020, 1, 1), QDate(2025, 3, 14), "Selectionner une date"};
    const auto chosen = answer(options, [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Choisir une date");
        auto* calendar = d->findChild<QCalendarWidget*>("datePickerCalendar");
        EXPECT_EQ(calendar->selectedDate(), QDate(2025, 3, 14));
        EXPECT_EQ(calendar->minimumDate(), QDate(2020, 1, 1));
        EXPECT_EQ(calendar->maximumDate(), QDate(2025, 3, 14));
        EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
        auto* help = d->findChild<QLabel*>("datePickerHelp");
        ASSERT_TRUE(help);
        EXPECT_EQ(help->text(), "Selectionner une date");
        calendar->setSelectedDate(QDate(2026, 1, 1));  // past the last date: clamped
        calendar->setSelectedDate(QDate(2024, 7, 2));
        EXPECT_EQ(d->findChild<QPushButton*>("datePickerOk")->text(), "Valider");
        // The answer is whatever the calendar holds at confirmation, here the second date set, not
        // the initial one.
        d->findChild<QPushButton*>("datePickerOk")->click();
    });
    EXPECT_EQ(chosen, std::optional<QDate>(QDate(2024, 7, 2)));

    const auto cancelled = answer(options, [](QDialog* d) {
        EXPECT_EQ(d->findChild<QPushButton*>("datePickerCancel")->text(), "Annuler");
        d->findChild<QPushButton*>("datePickerCancel")->click();
    });
    // The calendar opened with a date already selected, yet cancelling must not return it.
    EXPECT_EQ(cancelled, std::nullopt);
}

TEST(DatePicker, WithoutHelpTextOrLimitsAndWithItsOwnConfirmLabel) {
    // The empty members stand for no first date, no last date and no help text; the last member
    // replaces the default "Valider".
    DatePickerOptions options{QDate(1990, 1, 1), {}, {}, {}, "OK"};
    const auto chosen = answer(options, [](QDialog* d) {
        // Without help text the label is not created at all, rather than left empty. Confirming
        // untouched returns the initial date.
        EXPECT_EQ(d->findChild<QLabel*>("datePickerHelp"), nullptr);
        EXPECT_EQ(d->findChild<QPushButton*>("datePickerOk")->text(), "OK");
        d->findChild<QPushButton*>("datePickerOk")->click();
    });
    EXPECT_EQ(chosen, std::optional<QDate>(QDate(1990, 1, 1)));
}

}  // namespace
}  // namespace veltra::test
