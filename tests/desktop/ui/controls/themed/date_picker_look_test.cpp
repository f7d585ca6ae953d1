// The date dialog under the application's theme: its sheet's paddings must not squeeze the weeks.
#include "support/wait_until.h"
#include "ui/controls/system_dialogs.h"
#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace veltra::test {
namespace {

TEST(DatePickerLook, EveryWeekRowShowsItsDaysWholeAndTheButtonsAreCompact) {
    // Applied before the dialog exists, so that its rows are laid out with the theme's paddings
    // and fonts.
    AppTheme::theme.apply(*qApp);
    SystemDialogs dialogs;
    bool done = false;
    // The lambda is a coroutine that reads its captures after resuming, so it is kept in a
    // variable that outlives the dialog.
    auto run = [&]() -> QCoro::Task<> {
        co_await dialogs.pickDate(nullptr, DatePickerOptions{QDate(2025, 3, 14), {}, {}, QStringLiteral("Choisir")});
        done = true;
    };
    // Returns at the first suspension, with the dialog left open for the checks below.
    run();
    QDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "datePickerDialog" && w->isVisible()) dialog = qobject_cast<QDialog*>(w);
        return dialog != nullptr;
    }));
    EXPECT_EQ(dialog->windowTitle(), SystemDialogs::kDateTitle);
    auto* calendar = dialog->findChild<QCalendarWidget*>("datePickerCalendar");
    auto* view = calendar->findChild<QTableView*>();
    ASSERT_TRUE(view);
    // March 2025 spans six weeks: the heading row and six rows of days.
    ASSERT_EQ(view->model()->rowCount(), 7);
    const int text = view->fontMetrics().height();
    for (int r = 0; r < 7; ++r) EXPECT_GE(view->rowHeight(r), text + 6) << "row " << r;
    // The view's lower edge, in the calendar's coordinates, must stay inside the calendar, or the
    // last week would be cut off.
    EXPECT_LE(view->mapTo(calendar, QPoint(0, view->height())).y(), calendar->height());
    EXPECT_LT(dialog->findChild<QPushButton*>("datePickerOk")->font().pointSizeF(), 12.0);
    dialog->reject();
    // The coroutine writes to done by reference, so it has to finish before the locals go.
    EXPECT_TRUE(waitUntil([&] { return done; }));
}

}  // namespace
}  // namespace veltra::test
