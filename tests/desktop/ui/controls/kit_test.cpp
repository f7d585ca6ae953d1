// The shared page kit: icons drawn by the program, the data table's row opening and fitted
// columns, and the page loader's generations.
#include "support/wait_until.h"
#include "ui/controls/copyable_text.h"
#include "ui/controls/data_table.h"
#include "ui/controls/icons.h"
#include "ui/controls/page_loader.h"
#include "ui/controls/state_view.h"

#include <QCoroTimer>
#include <QImage>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>

using namespace veltra;
using namespace veltra::test;
using namespace std::chrono_literals;

namespace {

// Draws the ids one by one and keeps the raw bytes of the images in a set, so two ids sharing a
// drawing are caught wherever they stand in the enum.
TEST(Icons, EveryIdIsDrawnAndNoTwoAlike) {
    QSet<QByteArray> seen;
    // Walks the numeric range of the enum, both ends included: an id declared before search or
    // after balance is not covered until these bounds move.
    for (int id = int(IconId::search); id <= int(IconId::balance); ++id) {
        const QImage image = iconPixmap(IconId(id), Qt::black, 24, 1.0).toImage();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 0;
        // More than 8 pixels must have some opacity, so a stray dot does not pass for an icon.
        EXPECT_GT(inked, 8) << "icon " << id << " is blank";
        // This constructor copies the bytes, which the set needs because the image dies at the end
        // of each turn.
        const QByteArray bits(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
        EXPECT_FALSE(seen.contains(bits)) << "icon " << id << " repeats another";
        seen.insert(bits);
    }
}

struct Line {
    QString code;
    QString label;
};

TEST(DataTableTest, ReturnOpensTheRowAClickOpensAndCodesFitWhole) {
    QWidget window;
    window.resize(900, 400);
    auto* model =
        new RecordTableModel<Line>({{"Libelle", [](const Line& l) { return TableCell{l.label}; }, ColumnAlign::left, 120},
                                    {"Compte", [](const Line&) { return TableCell{}; }},
                                    {"Fin", [](const Line&) { return TableCell{QStringLiteral("ok")}; }}},
                                   &window);
    auto* table = new DataTable("table", &window);
    table->setTableModel(model);
    table->setRowsActivatable(true);
    table->resize(900, 400);
    model->setRows({{"CO100401", QString(60, u'x')}, {"CO100402", "court"}});
    // The second column's cells are empty in the model; the code is shown by a widget, placed once
    // the rows it reads exist.
    for (int r = 0; r < 2; ++r) table->setCellWidget(r, 1, new CopyableText(model->row(r).code));
    window.show();
    QList<int> opened;
    QObject::connect(table, &DataTable::rowActivated, [&](int row) { opened << row; });

    emit table->clicked(model->index(0, 1));
    table->setFocus();
    // Return acts on the current row, so row 1 is made current first: the click gives 0 and the
    // key gives 1.
    table->setCurrentIndex(model->index(1, 1));
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(opened, (QList<int>{0, 1}));

    // A long text stops at its column's most; the code column is as wide as its codes.
    ASSERT_TRUE(waitUntil([&] { return table->columnWidth(0) == 120; }));
    // The text cut at 120 pixels can still be read whole in the tooltip.
    EXPECT_EQ(model->index(0, 0).data(Qt::ToolTipRole).toString(), QString(60, u'x'));
    auto* code = qobject_cast<CopyableText*>(table->cellWidget(0, 1));
    ASSERT_TRUE(code);
    QTest::qWait(20);
    EXPECT_EQ(code->text(), "CO100401");
    EXPECT_GE(code->width(), code->fontMetrics().horizontalAdvance("CO100401"));
    // The model's own cell is empty here, so the text has to come from the widget.
    EXPECT_EQ(table->cellText(0, 1), "CO100401");
}

// A late answer: the timer lives in the coroutine's frame, and it fires only while the test runs
// the event loop.
QCoro::Task<int> answerAfter(std::chrono::milliseconds delay, int value) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(delay);
    co_await timer;
    co_return value;
}

TEST(PageLoaderTest, OnlyTheLatestLoadLandsAndNeverOnADeletedPage) {
    auto page = std::make_unique<QWidget>();
    auto* view = new StateView(page.get());
    view->setContent(new QWidget);
    PageLoader loader(page.get(), view);
    QList<int> shown;
    loader.load([] { return answerAfter(150ms, 1); }, [&](int v) { shown << v; });
    EXPECT_TRUE(loader.isLoading());
    EXPECT_EQ(view->state(), StateView::State::loading);
    // Started while the first load still waits, this one answers at 10 ms, the older one at 150
    // ms.
    loader.load([] { return answerAfter(10ms, 2); }, [&](int v) { shown << v; });
    ASSERT_TRUE(waitUntil([&] { return !loader.isLoading(); }));
    EXPECT_EQ(view->state(), StateView::State::content);
    // Long enough for the first answer to come; if it landed, the list would hold 2 and 1.
    QTest::qWait(250);
    EXPECT_EQ(shown, QList<int>{2});

    // A page gone before its answer hears nothing.
    loader.load([] { return answerAfter(50ms, 3); }, [&](int v) { shown << v; });
    // The view goes with its parent page, while the loader on the stack remains when the answer
    // comes at 50 ms.
    page.reset();
    QTest::qWait(120);
    EXPECT_EQ(shown, QList<int>{2});
}

}  // namespace
