/*
 * Builds the failure block, icons and cards of the account pages from plain Qt widgets and painter
 * calls, without image files. The drawn glyphs come from drawnPixmap, and drawnIcon and glyphLabel
 * only wrap its result. Their coordinates are fractions of the requested size, so a glyph keeps
 * its shape at different sizes. makeGlyphIcon instead renders a character with the painter's font,
 * so its look depends on the fonts installed.
 */
#include "ui/pages/accounts/compte_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltra {

// The detail label starts empty until setDetail is called. Pressing the button only runs the
// callback; hiding or removing the block is left to its owner.
LoadFailureBlock::LoadFailureBlock(const QString& title, const QString& retryLabel, std::function<void()> onRetry,
                                   QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("loadFailureBlock"));
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    layout->setSpacing(12);
    auto* icon = new QLabel(QStringLiteral("⚠"), this);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("color: #E53935; font-size: 32pt;"));
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("loadFailureTitle"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold;"));
    _detail = new QLabel(this);
    _detail->setObjectName(QStringLiteral("loadFailureDetail"));
    _detail->setAlignment(Qt::AlignCenter);
    _detail->setWordWrap(true);
    // Error text is shown literally: a message holding "<b>" appears as typed and is not read as
    // markup.
    _detail->setTextFormat(Qt::PlainText);
    _detail->setStyleSheet(QStringLiteral("color: #757575;"));
    auto* retry = new QPushButton(retryLabel, this);
    retry->setObjectName(QStringLiteral("loadFailureRetry"));
    retry->setProperty("secondaryButton", true);
    layout->addWidget(icon);
    layout->addWidget(heading);
    layout->addWidget(_detail);
    layout->addWidget(retry, 0, Qt::AlignCenter);
    connect(retry, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] {
        // Calling an empty std::function would throw, so without a callback the button simply does
        // nothing.
        if (onRetry) onRetry();
    });
}

void LoadFailureBlock::setDetail(const QString& text) { _detail->setText(text); }

QIcon makeGlyphIcon(const QString& glyph, const QColor& color) {
    QPixmap pm(32, 32);
    // A new pixmap has undefined content, so it is cleared before anything is drawn.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f = p.font();
    // Sized in pixels and not points, so the character keeps its proportion to the 32-pixel canvas
    // whatever the screen's DPI.
    f.setPixelSize(20);
    p.setFont(f);
    p.setPen(color);
    p.drawText(pm.rect(), Qt::AlignCenter, glyph);
    return QIcon(pm);
}

QPixmap drawnPixmap(DrawnGlyph glyph, const QColor& color, int size) {
    // Twice the pixels are drawn for sharp lines on dense screens: a size of 20 gives a 40 by 40
    // pixmap that still counts as 20 by 20.
    const qreal ratio = 2.0;
    QPixmap pm(int(size * ratio), int(size * ratio));
    // Set before the painter opens, so that the coordinates below are in logical units from 0 to
    // size.
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // The line grows with the glyph but stays at least 1.5 wide: size 24 gives 2, while size 12
    // would give 1 and is raised to 1.5.
    QPen pen(color, qMax(1.5, s / 12.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
        case DrawnGlyph::lock:
            p.drawRoundedRect(QRectF(s * 0.2, s * 0.45, s * 0.6, s * 0.45), s * 0.08, s * 0.08);
            // drawArc counts in sixteenths of a degree, so this is the upper half of the ellipse.
            // Its middle lies at 0.12 + 0.25 = 0.37, where the two side lines take over down to
            // the body at 0.45.
            p.drawArc(QRectF(s * 0.32, s * 0.12, s * 0.36, s * 0.5), 0, 180 * 16);
            p.drawLine(QPointF(s * 0.32, s * 0.37), QPointF(s * 0.32, s * 0.45));
            p.drawLine(QPointF(s * 0.68, s * 0.37), QPointF(s * 0.68, s * 0.45));
            break;
        case DrawnGlyph::eye: {
            QPainterPath path;
            path.moveTo(s * 0.08, s * 0.5);
            // A quadratic curve goes only halfway to its control point: with ends at 0.5 and the
            // control at 0.1, the lid peaks at 0.3.
            path.quadTo(s * 0.5, s * 0.1, s * 0.92, s * 0.5);
            path.quadTo(s * 0.5, s * 0.9, s * 0.08, s * 0.5);
            p.drawPath(path);
            // Filled only now, so that the pupil is solid and the outline drawn before it stays
            // hollow.
            p.setBrush(color);
            p.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.12, s * 0.12);
            break;
        }
        case DrawnGlyph::person:
            p.drawEllipse(QPointF(s * 0.5, s * 0.32), s * 0.17, s * 0.17);
            // The ellipse reaches below the canvas, to 1.16, but only its upper half is drawn,
            // ending at 0.86.
            p.drawArc(QRectF(s * 0.18, s * 0.56, s * 0.64, s * 0.6), 0, 180 * 16);
            break;
        case DrawnGlyph::folder: {
            QPainterPath path;
            path.moveTo(s * 0.1, s * 0.25);
            path.lineTo(s * 0.4, s * 0.25);
            path.lineTo(s * 0.48, s * 0.35);
            path.lineTo(s * 0.9, s * 0.35);
            path.lineTo(s * 0.9, s * 0.8);
            path.lineTo(s * 0.1, s * 0.8);
            path.closeSubpath();
            p.drawPath(path);
            break;
        }
        case DrawnGlyph::document: {
            QPainterPath path;
            path.moveTo(s * 0.25, s * 0.1);
            path.lineTo(s * 0.6, s * 0.1);
            path.lineTo(s * 0.78, s * 0.28);
            path.lineTo(s * 0.78, s * 0.9);
            path.lineTo(s * 0.25, s * 0.9);
            path.closeSubpath();
            p.drawPath(path);
            p.drawLine(QPointF(s * 0.36, s * 0.5), QPointF(s * 0.66, s * 0.5));
            p.drawLine(QPointF(s * 0.36, s * 0.68), QPointF(s * 0.66, s * 0.68));
            break;
        }
        case DrawnGlyph::clip: {
            QPainterPath path;
            path.moveTo(s * 0.62, s * 0.3);
            path.lineTo(s * 0.62, s * 0.7);
            // arcTo takes whole degrees, unlike drawArc, and a negative sweep runs clockwise. Each
            // arc starts exactly where the previous line ended, here at (0.62, 0.70), so no stray
            // joining line appears; keep both in step when changing a number.
            path.arcTo(QRectF(s * 0.38, s * 0.58, s * 0.24, s * 0.24), 0, -180);
            path.lineTo(s * 0.38, s * 0.22);
            path.arcTo(QRectF(s * 0.38, s * 0.1, s * 0.32, s * 0.24), 180, -180);
            path.lineTo(s * 0.7, s * 0.7);
            p.drawPath(path);
            break;
        }
        case DrawnGlyph::trash:
            p.drawLine(QPointF(s * 0.18, s * 0.27), QPointF(s * 0.82, s * 0.27));
            p.drawLine(QPointF(s * 0.4, s * 0.15), QPointF(s * 0.6, s * 0.15));
            p.drawRoundedRect(QRectF(s * 0.27, s * 0.27, s * 0.46, s * 0.6), s * 0.05, s * 0.05);
            p.drawLine(QPointF(s * 0.42, s * 0.42), QPointF(s * 0.42, s * 0.75));
            p.drawLine(QPointF(s * 0.58, s * 0.42), QPointF(s * 0.58, s * 0.75));
            break;
        case DrawnGlyph::save:
            p.drawRoundedRect(QRectF(s * 0.15, s * 0.15, s * 0.7, s * 0.7), s * 0.06, s * 0.06);
            p.drawRect(QRectF(s * 0.3, s * 0.15, s * 0.4, s * 0.22));
            // Ends at 0.55 + 0.3 = 0.85, on the bottom edge of the outer square.
            p.drawRect(QRectF(s * 0.28, s * 0.55, s * 0.44, s * 0.3));
            break;
        case DrawnGlyph::calendar:
            p.drawRoundedRect(QRectF(s * 0.15, s * 0.22, s * 0.7, s * 0.63), s * 0.06, s * 0.06);
            p.drawLine(QPointF(s * 0.15, s * 0.42), QPointF(s * 0.85, s * 0.42));
            // The two rings cross the top edge of the sheet, which lies at 0.22.
            p.drawLine(QPointF(s * 0.35, s * 0.12), QPointF(s * 0.35, s * 0.3));
            p.drawLine(QPointF(s * 0.65, s * 0.12), QPointF(s * 0.65, s * 0.3));
            break;
    }
    return pm;
}

QIcon drawnIcon(DrawnGlyph glyph, const QColor& color, int size) { return QIcon(drawnPixmap(glyph, color, size)); }

QLabel* glyphLabel(DrawnGlyph glyph, const QColor& color, QWidget* parent, int size) {
    auto* label = new QLabel(parent);
    label->setPixmap(drawnPixmap(glyph, color, size));
    // Leaves 2 pixels around the glyph on each side: size 20 makes a 24-pixel label.
    label->setFixedSize(size + 4, size + 4);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    return label;
}

QFrame* makeCard(QWidget* parent) {
    auto* card = new QFrame(parent);
    // A dynamic property draws nothing by itself; the look comes from a style sheet rule that
    // selects on it.
    card->setProperty("card", true);
    return card;
}

}  // namespace veltra
