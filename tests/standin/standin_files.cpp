// Small real files the stand-in serves: order documents and identity documents as PDF, holder
// photos and signatures as PNG.
#include "standin_data.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

namespace veltra::standin::detail {

QByteArray pdfDocument(const QString& title, const QStringList& lines) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope makes the painter and then the writer go away before the buffer is read,
        // because the end of the PDF is only written when painting ends.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A5));
        writer.setResolution(150);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Veltra Finance"));
        QPainter p(&writer);
        // Taken after the page size and resolution are set, so the layout below is in pixels at
        // 150 dpi, where the 42 pixel line step is about 7 mm.
        const QRect page = p.viewport();
        QFont heading(QStringLiteral("DejaVu Sans"), 16, QFont::Bold);
        QFont body(QStringLiteral("DejaVu Sans"), 10);
        p.setPen(QColor(0x0B, 0x6B, 0x04));
        p.setFont(heading);
        int y = 60;
        p.drawText(QRect(50, y, page.width() - 100, 60), Qt::AlignLeft | Qt::AlignVCenter, title);
        y += 80;
        p.drawLine(50, y, page.width() - 50, y);
        y += 30;
        p.setPen(Qt::black);
        p.setFont(body);
        for (const QString& line : lines) {
            p.drawText(QRect(50, y, page.width() - 100, 40), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += 42;
        }
        p.setPen(QColor(0x64, 0x74, 0x8B));
        p.drawText(QRect(50, page.height() - 90, page.width() - 100, 40), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Signature et cachet"));
    }
    return buffer.data();
}

QByteArray photoPng(const QString& initials, quint32 seed) {
    QImage image(160, 160, QImage::Format_ARGB32);
    const QColor tones[] = {QColor(0x8D, 0x5B, 0x3F), QColor(0x6B, 0x44, 0x2E), QColor(0xA0, 0x6A, 0x48),
                            QColor(0x5A, 0x3A, 0x28)};
    const QColor backs[] = {QColor(0xD6, 0xE4, 0xF0), QColor(0xE8, 0xF5, 0xE9), QColor(0xFF, 0xF3, 0xE0),
                            QColor(0xED, 0xE7, 0xF6)};
    // The two lowest bits of the seed pick the background and the next two the skin tone, so a
    // seed always gives the same picture: 6 gives backs[2] and tones[1]. The fill also matters
    // because a new QImage holds uninitialised pixels.
    image.fill(backs[seed % 4]);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1F, 0x3A, 0x5F));
    // The ellipse reaches down to y 218, so the 160 pixel image cuts it and only its top shows.
    p.drawEllipse(QRectF(20, 108, 120, 110));  // shoulders
    p.setBrush(tones[(seed / 4) % 4]);
    p.drawEllipse(QRectF(48, 26, 64, 78));  // face
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 14, QFont::Bold));
    p.drawText(QRect(0, 128, 160, 28), Qt::AlignCenter, initials);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray signaturePng(const QString& name) {
    QImage image(320, 90, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1A, 0x23, 0x7E), 2.2));
    QPainterPath path(QPointF(18, 60));
    // The hash uses its default seed, so a name keeps its curve from one call to the next.
    const quint32 h = qHash(name);
    for (int i = 0; i < 9; ++i) {
        const qreal x = 30 + i * 30;
        // Each stroke reads the hash three bits further on, up to a shift of 24, and rises by 14
        // to 37. With h = 100 the first gives 14 + 4 = 18, the second 14 + 12 = 26.
        const qreal up = 14 + qreal((h >> (i * 3)) % 24);
        // Each curve starts where the last one ended; the final one stops at x 282, inside the 320
        // pixel width.
        path.cubicTo(QPointF(x - 10, 60 - up), QPointF(x + 6, 60 + up / 2), QPointF(x + 12, 56));
    }
    p.drawPath(path);
    p.drawLine(QPointF(40, 74), QPointF(280, 70));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace veltra::standin::detail
