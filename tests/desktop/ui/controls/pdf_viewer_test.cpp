/*
 * Writes small PDF documents in memory, hands their bytes to the viewer and judges it by its page
 * count and by the pixels grabbed from it. The black band on each page gives places where the
 * colour is known, and the count of dark pixels tells when drawing has happened. The refused
 * inputs all go to one viewer, which must then still load a good document.
 */
#include "ui/controls/pdf_viewer.h"

#include "support/wait_until.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

using namespace veltra;

namespace {

// Pages of A5, each with a black band across its upper half.
QByteArray bandedPdf(int pages) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // Painter and writer end with this block, in that order, so the document is finished
        // before the buffer is read.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A5));
        QPainter painter(&writer);
        for (int i = 0; i < pages; ++i) {
            // The writer already starts on a first page; asking for one at i = 0 would add a page
            // to the count.
            if (i > 0) writer.newPage();
            const QRect area = painter.viewport();
            painter.fillRect(QRect(area.left(), area.top(), area.width(), area.height() / 2), Qt::black);
        }
    }
    return buffer.data();
}

// Looks at every second pixel both ways, about a quarter of the image; callers only compare the
// result with zero.
int darkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (qGray(image.pixel(x, y)) < 40) ++dark;
    return dark;
}

TEST(PdfViewerTest, ShowsThePagesOfTheBytesFittedToTheWidth) {
    PdfViewer viewer;
    viewer.resize(400, 900);
    ASSERT_TRUE(viewer.load(bandedPdf(2)));
    EXPECT_EQ(viewer.pageCount(), 2);
    viewer.show();
    // Pages may be drawn a moment later.
    QImage shot;
    ASSERT_TRUE(test::waitUntil([&] {
        shot = viewer.grab().toImage();
        return darkPixels(shot) > 0;
    }));
    // The first page's band spans its width in the upper half; white paper below it.
    EXPECT_LT(qGray(shot.pixel(200, 150)), 40);
    // A5 is 148 by 210 mm, so at a width near 400 the page is about 560 high and the band ends
    // near 280: 150 lies inside it, 420 below.
    EXPECT_LT(qGray(shot.pixel(30, 150)), 40);
    EXPECT_LT(qGray(shot.pixel(360, 150)), 40);
    EXPECT_GT(qGray(shot.pixel(200, 420)), 200);
}

TEST(PdfViewerTest, RefusesBytesThatAreNoPdfAndLoadsAgainAfter) {
    PdfViewer viewer;
    viewer.resize(300, 300);
    // The last input starts like a real PDF but stops after 60 bytes.
    for (const QByteArray& bad : {QByteArray(), QByteArray("not a pdf"), bandedPdf(1).left(60)}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(viewer.load(bad));
        EXPECT_EQ(viewer.pageCount(), 0);
    }
    EXPECT_TRUE(viewer.load(bandedPdf(3)));
    EXPECT_EQ(viewer.pageCount(), 3);
}

}  // namespace
