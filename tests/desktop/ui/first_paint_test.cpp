/*
 * Checks that a callback given to afterFirstPaint waits for a real paint of the shown window, runs
 * a single time, and is dropped when the widget is deleted first.
 */
#include "utils/first_paint.h"

#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace veltra;
using namespace veltra::test;

TEST(FirstPaint, WaitsForThePaintOfTheShownWindowAndRunsOnce) {
    auto window = std::make_unique<QLabel>(QStringLiteral("Connexion"));
    window->resize(200, 80);
    int runs = 0;
    afterFirstPaint(window.get(), [&] { ++runs; });

    (void)window->grab();  // painted off screen: not the window's paint
    QTest::qWait(30);
    EXPECT_EQ(runs, 0);

    window->show();
    ASSERT_TRUE(waitUntil([&] { return runs == 1; }));
    // One paint at once and one queued: neither may run the callback again.
    window->repaint();
    window->update();
    QTest::qWait(30);
    EXPECT_EQ(runs, 1);
}

TEST(FirstPaint, NothingRunsForAWidgetGoneBeforeItsPaint) {
    int runs = 0;
    auto* widget = new QLabel(QStringLiteral("Connexion"));
    QPointer<QLabel> guard(widget);
    afterFirstPaint(widget, [&] { ++runs; });
    widget->show();
    delete widget;  // before the event loop painted it
    QTest::qWait(50);
    // Confirms the widget is really gone, so the zero below is about a deleted widget.
    EXPECT_FALSE(guard);
    EXPECT_EQ(runs, 0);
}
