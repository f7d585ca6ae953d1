/*
 * Paints line icons with QPainter and turns them into pixmaps and QIcons. A request for an icon
 * goes through iconPixmap, which looks in a static cache and, on a miss, scales a painter to the
 * 24-unit grid and hands it to draw. The helpers at the top hold shapes that several icons share.
 * Pen, colour and empty brush are set once by iconPixmap, so a drawing that changes them must put
 * them back before the next shape. The cache is a plain static without a lock, and its entries are
 * not evicted here.
 */
#include "ui/controls/icons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace veltra {

namespace {

using P = QPointF;

// The line runs from `a` through `tip` to `b` and stays open, so the head is two strokes meeting
// at the tip, not a filled triangle.
void arrowHead(QPainter& p, P tip, P a, P b) { p.drawPolyline(QPolygonF({a, tip, b})); }

// `top` is the upper reference and everything below it grows with `scale`. With top 3.5 and scale
// 1.05 the head's centre is at y 7.7 and the shoulders end at 21.35, still inside the grid. The
// body path is left open, so no line is drawn under the shoulders.
void person(QPainter& p, qreal cx, qreal top, qreal scale = 1.0) {
    p.drawEllipse(P(cx, top + 4 * scale), 3.6 * scale, 3.6 * scale);
    QPainterPath body;
    body.moveTo(cx - 7 * scale, top + 17 * scale);
    body.cubicTo(cx - 7 * scale, top + 11 * scale, cx + 7 * scale, top + 11 * scale, cx + 7 * scale, top + 17 * scale);
    p.drawPath(body);
}

// Eight teeth stand 45 degrees apart. Their length is a fixed 2.2 units whatever the radius, so r
// = 5.5 reaches 7.7 units from the centre and r = 2.3 reaches 4.5. Keep that reach in mind when
// placing a gear near the grid's edge.
void gear(QPainter& p, P c, qreal r) {
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * M_PI / 4;
        p.drawLine(P(c.x() + std::cos(a) * r, c.y() + std::sin(a) * r),
                   P(c.x() + std::cos(a) * (r + 2.2), c.y() + std::sin(a) * (r + 2.2)));
    }
    p.drawEllipse(c, r, r);
    p.drawEllipse(c, r * 0.4, r * 0.4);
}

void cloudShape(QPainter& p) {
    QPainterPath c;
    c.moveTo(7, 18);
    c.cubicTo(3, 18, 2.5, 12, 6.5, 11.5);
    c.cubicTo(7, 6.5, 14, 5, 16, 9.5);
    c.cubicTo(20.5, 9, 22.5, 13, 20.5, 16);
    c.cubicTo(20, 17.4, 19, 18, 17.5, 18);
    // Closing the path draws the flat base from (17.5, 18) back to (7, 18).
    c.closeSubpath();
    p.drawPath(c);
}

// Both arcs share the centre (12, 15), with radii 10 and 6.5. QPainter counts arc angles in
// sixteenths of a degree, anticlockwise from three o'clock, so 45 * 16 with a span of 90 * 16 is
// the top quarter of the circle.
void wifiArcs(QPainter& p) {
    p.drawArc(QRectF(2, 5, 20, 20), 45 * 16, 90 * 16);
    p.drawArc(QRectF(5.5, 8.5, 13, 13), 45 * 16, 90 * 16);
    p.setBrush(p.pen().color());
    p.drawEllipse(P(12, 18.5), 1.3, 1.3);
    // Without this reset, closed shapes drawn afterwards would come out filled.
    p.setBrush(Qt::NoBrush);
}

// Draws `id` on the 24 x 24 grid with the painter's pen.
void draw(QPainter& p, IconId id) {
    const QColor colour = p.pen().color();
    // Fills a disc without an outline, so `r` is its true radius; the pen would add 0.95 units
    // around it. Save and restore bring back the pen and the empty brush for the strokes that
    // follow.
    auto dot = [&](P c, qreal r) {
        p.save();
        p.setBrush(colour);
        p.setPen(Qt::NoPen);
        p.drawEllipse(c, r, r);
        p.restore();
    };
    // There is no default branch, so a compiler that checks enum switches can report an IconId
    // added without a drawing. Such an id would give a fully transparent pixmap.
    switch (id) {
    case IconId::search:
        p.drawEllipse(P(10.5, 10.5), 6.5, 6.5);
        p.drawLine(P(15.5, 15.5), P(21, 21));
        break;
    case IconId::refresh:
        // The arc starts at 70 degrees, near (14.7, 4.5), and runs anticlockwise to three o'clock,
        // which leaves the gap at the upper right. The arrow head sits on the starting end, so the
        // circle reads as turning clockwise.
        p.drawArc(QRectF(4, 4, 16, 16), 70 * 16, 290 * 16);
        arrowHead(p, P(14.7, 4.3), P(11.5, 2), P(11.8, 6.6));
        break;
    case IconId::sync:
        // Two arcs of 150 degrees leave gaps of 30 degrees between them. Each arrow tip sits where
        // its arc starts: 20 degrees is about (19.5, 9.3) and 200 degrees about (4.5, 14.7). Move
        // the tips along if the angles change.
        p.drawArc(QRectF(4, 4, 16, 16), 20 * 16, 150 * 16);
        p.drawArc(QRectF(4, 4, 16, 16), 200 * 16, 150 * 16);
        arrowHead(p, P(19.5, 9.3), P(16.5, 8.8), P(20.2, 5.8));
        arrowHead(p, P(4.5, 14.7), P(7.5, 15.2), P(3.8, 18.2));
        break;
    case IconId::close:
        p.drawLine(P(6, 6), P(18, 18));
        p.drawLine(P(18, 6), P(6, 18));
        break;
    case IconId::check: p.drawPolyline(QPolygonF({P(4.5, 12.5), P(9.5, 17.5), P(19.5, 6.5)})); break;
    case IconId::plus:
        p.drawLine(P(12, 5), P(12, 19));
        p.drawLine(P(5, 12), P(19, 12));
        break;
    case IconId::edit:
        p.drawPolygon(QPolygonF({P(4, 20), P(5, 15.5), P(15.5, 5), P(19, 8.5), P(8.5, 19)}));
        p.drawLine(P(13, 7.5), P(16.5, 11));
        break;
    case IconId::trash:
        p.drawLine(P(4, 6.5), P(20, 6.5));
        p.drawLine(P(9.5, 3.5), P(14.5, 3.5));
        p.drawPolyline(QPolygonF({P(6, 6.5), P(7, 20.5), P(17, 20.5), P(18, 6.5)}));
        p.drawLine(P(10, 10.5), P(10, 16.5));
        p.drawLine(P(14, 10.5), P(14, 16.5));
        break;
    case IconId::copy:
        p.drawRoundedRect(QRectF(8, 8, 12, 12), 2, 2);
        // The sheet behind shows just its top and left edges, as the front sheet would cover the
        // rest.
        p.drawPolyline(QPolygonF({P(16, 4), P(4, 4), P(4, 16)}));
        break;
    case IconId::download:
        // The shaft stops half a unit short of the tip at 15.5. The pen's round cap reaches 0.95
        // units further, so the two join without the shaft poking out past the tip. The other
        // arrows with a shaft do the same.
        p.drawLine(P(12, 3.5), P(12, 15));
        arrowHead(p, P(12, 15.5), P(7, 10.5), P(17, 10.5));
        p.drawLine(P(4.5, 20), P(19.5, 20));
        break;
    case IconId::upload:
        p.drawLine(P(12, 16), P(12, 4.5));
        arrowHead(p, P(12, 4), P(7, 9), P(17, 9));
        p.drawLine(P(4.5, 20), P(19.5, 20));
        break;
    case IconId::print:
        p.drawPolyline(QPolygonF({P(7, 9), P(7, 3.5), P(17, 3.5), P(17, 9)}));
        p.drawRoundedRect(QRectF(3.5, 9, 17, 8), 2, 2);
        p.drawRect(QRectF(7, 14, 10, 6.5));
        break;
    case IconId::save:
        p.drawPolygon(QPolygonF({P(4, 4), P(17, 4), P(20, 7), P(20, 20), P(4, 20)}));
        p.drawRect(QRectF(8, 4, 7, 5));
        p.drawRect(QRectF(7, 13, 10, 7));
        break;
    case IconId::camera:
        p.drawRoundedRect(QRectF(3, 7.5, 18, 12.5), 2.5, 2.5);
        p.drawPolyline(QPolygonF({P(8, 7.5), P(9.5, 4.5), P(14.5, 4.5), P(16, 7.5)}));
        p.drawEllipse(P(12, 13.5), 3.5, 3.5);
        break;
    // One continuous wire: down the right side, clockwise round the bottom bend, up the left side,
    // over the smaller top bend and down inside. QPainterPath::arcTo takes whole degrees, unlike
    // drawArc, and a negative sweep turns clockwise. It also joins the current point to the arc's
    // start, here from (8.5, 6) to (8.5, 5).
    case IconId::clip: {
        QPainterPath c;
        c.moveTo(15.5, 7);
        c.lineTo(15.5, 16);
        c.arcTo(QRectF(8.5, 12.5, 7, 7), 0, -180);
        c.lineTo(8.5, 6);
        c.arcTo(QRectF(8.5, 2.5, 5, 5), 180, -180);
        c.lineTo(13.5, 15.5);
        p.drawPath(c);
        break;
    }
    case IconId::logout:
        p.drawPolyline(QPolygonF({P(13, 4), P(5, 4), P(5, 20), P(13, 20)}));
        p.drawLine(P(9.5, 12), P(20, 12));
        arrowHead(p, P(20.5, 12), P(16.5, 8), P(16.5, 16));
        break;
    case IconId::settings: gear(p, P(12, 12), 5.5); break;
    case IconId::back:
        p.drawLine(P(4.5, 12), P(19.5, 12));
        arrowHead(p, P(4, 12), P(10, 6), P(10, 18));
        break;
    case IconId::chevronLeft: arrowHead(p, P(8.5, 12), P(15, 5.5), P(15, 18.5)); break;
    case IconId::chevronRight: arrowHead(p, P(15.5, 12), P(9, 5.5), P(9, 18.5)); break;
    case IconId::chevronDown: arrowHead(p, P(12, 15.5), P(5.5, 9), P(18.5, 9)); break;
    case IconId::arrowUp:
        p.drawLine(P(12, 20), P(12, 4.5));
        arrowHead(p, P(12, 4), P(5.5, 10.5), P(18.5, 10.5));
        break;
    case IconId::arrowDown:
        p.drawLine(P(12, 4), P(12, 19.5));
        arrowHead(p, P(12, 20), P(5.5, 13.5), P(18.5, 13.5));
        break;
    case IconId::warning:
        p.drawPolygon(QPolygonF({P(12, 3.5), P(21.5, 20), P(2.5, 20)}));
        p.drawLine(P(12, 9.5), P(12, 14));
        dot(P(12, 17), 1.2);
        break;
    // Differs from the info icon by the order of its parts: the stroke is above the dot here and
    // below it there.
    case IconId::error:
        p.drawEllipse(P(12, 12), 9, 9);
        p.drawLine(P(12, 7), P(12, 13));
        dot(P(12, 16.5), 1.2);
        break;
    case IconId::info:
        p.drawEllipse(P(12, 12), 9, 9);
        p.drawLine(P(12, 11), P(12, 17));
        dot(P(12, 7.5), 1.2);
        break;
    case IconId::hourglass:
        p.drawLine(P(6, 3.5), P(18, 3.5));
        p.drawLine(P(6, 20.5), P(18, 20.5));
        p.drawPolyline(QPolygonF({P(7.5, 3.5), P(7.5, 7), P(12, 12), P(16.5, 7), P(16.5, 3.5)}));
        p.drawPolyline(QPolygonF({P(7.5, 20.5), P(7.5, 17), P(12, 12), P(16.5, 17), P(16.5, 20.5)}));
        break;
    case IconId::blocked:
        p.drawEllipse(P(12, 12), 9, 9);
        // Both ends lie 6.4 units from the centre on each axis, about 9.05 along the diagonal, so
        // the stroke meets the circle of radius 9.
        p.drawLine(P(5.6, 18.4), P(18.4, 5.6));
        break;
    case IconId::cloud: cloudShape(p); break;
    case IconId::cloudCheck:
        cloudShape(p);
        p.drawPolyline(QPolygonF({P(9, 13.5), P(11.2, 15.5), P(15, 11.5)}));
        break;
    case IconId::cloudOff:
        cloudShape(p);
        p.drawLine(P(3.5, 3.5), P(20.5, 20.5));
        break;
    case IconId::wifi:
        wifiArcs(p);
        // The third arc keeps the centre (12, 15) with a radius of 13.5. Its rectangle starts left
        // of the grid, but the 80 degrees drawn span x from about 3.3 to 20.7, so nothing is cut
        // off.
        p.drawArc(QRectF(-1.5, 1.5, 27, 27), 50 * 16, 80 * 16);
        break;
    case IconId::wifiOff:
        wifiArcs(p);
        p.drawArc(QRectF(-1.5, 1.5, 27, 27), 50 * 16, 80 * 16);
        p.drawLine(P(4, 3.5), P(20, 20.5));
        break;
    case IconId::lock:
        p.drawRoundedRect(QRectF(5, 11, 14, 10), 2, 2);
        // The half circle ends at (8, 9) and (16, 9), and the two short lines carry it down to the
        // body at y 11.
        p.drawArc(QRectF(8, 4, 8, 10), 0, 180 * 16);
        p.drawLine(P(8, 9), P(8, 11));
        p.drawLine(P(16, 9), P(16, 11));
        break;
    case IconId::lockOpen:
        p.drawRoundedRect(QRectF(5, 11, 14, 10), 2, 2);
        // The arc starts 20 degrees above the right end and only the left side gets a leg, which
        // makes the shackle look open.
        p.drawArc(QRectF(8, 3, 8, 10), 20 * 16, 160 * 16);
        p.drawLine(P(8, 8), P(8, 11));
        break;
    case IconId::eye:
    case IconId::eyeOff: {
        QPainterPath eye;
        // A quadratic curve reaches halfway to its control point: with ends at y 12 and controls
        // at y 2 and 22, the lids peak at y 7 and 17. That leaves room for the iris of radius 3.
        eye.moveTo(2, 12);
        eye.quadTo(12, 2, 22, 12);
        eye.quadTo(12, 22, 2, 12);
        p.drawPath(eye);
        p.drawEllipse(P(12, 12), 3, 3);
        if (id == IconId::eyeOff) p.drawLine(P(4, 20), P(20, 4));
        break;
    }
    case IconId::at: {
        p.drawEllipse(P(12, 12), 3.5, 3.5);
        QPainterPath ring;
        // The stem, the tail and the outer ring form one path. The tail ends at (20.5, 12),
        // exactly where the arc of radius 8.5 starts, and 300 degrees anticlockwise leave a gap of
        // 60 degrees at the lower right.
        ring.moveTo(15.5, 9);
        ring.lineTo(15.5, 13.5);
        ring.cubicTo(15.5, 16.5, 20.5, 16.5, 20.5, 12);
        ring.arcTo(QRectF(3.5, 3.5, 17, 17), 0, 300);
        p.drawPath(ring);
        break;
    }
    case IconId::calendar:
        p.drawRoundedRect(QRectF(3.5, 5, 17, 15.5), 2, 2);
        p.drawLine(P(3.5, 10), P(20.5, 10));
        p.drawLine(P(8, 3), P(8, 7));
        p.drawLine(P(16, 3), P(16, 7));
        dot(P(8, 14), 1);
        dot(P(12, 14), 1);
        dot(P(16, 14), 1);
        break;
    case IconId::clock:
        p.drawEllipse(P(12, 12), 9, 9);
        p.drawPolyline(QPolygonF({P(12, 7), P(12, 12), P(15.5, 14)}));
        break;
    case IconId::hash:
        p.drawLine(P(9.5, 4), P(8, 20));
        p.drawLine(P(16, 4), P(14.5, 20));
        p.drawLine(P(4.5, 9), P(20, 9));
        p.drawLine(P(4, 15), P(19.5, 15));
        break;
    case IconId::idCard:
        p.drawRoundedRect(QRectF(2.5, 5.5, 19, 13), 2, 2);
        p.drawEllipse(P(8.5, 11), 2, 2);
        p.drawLine(P(5.5, 15.5), P(11.5, 15.5));
        p.drawLine(P(14, 10), P(18.5, 10));
        p.drawLine(P(14, 14), P(18.5, 14));
        break;
    case IconId::document:
        p.drawPolygon(QPolygonF({P(6, 3), P(14, 3), P(19, 8), P(19, 21), P(6, 21)}));
        p.drawPolyline(QPolygonF({P(14, 3), P(14, 8), P(19, 8)}));
        p.drawLine(P(9, 13), P(16, 13));
        p.drawLine(P(9, 17), P(16, 17));
        break;
    case IconId::folder: p.drawPolygon(QPolygonF({P(3, 6), P(9.5, 6), P(11.5, 8.5), P(21, 8.5), P(21, 19), P(3, 19)})); break;
    case IconId::receipt:
        // The lower edge alternates between y 21.5 and 19.5 to give the torn-paper zigzag.
        p.drawPolygon(QPolygonF(
            {P(5, 2.5), P(19, 2.5), P(19, 21.5), P(16.5, 19.5), P(14, 21.5), P(11.5, 19.5), P(9, 21.5), P(7, 19.5), P(5, 21.5)}));
        p.drawLine(P(8.5, 7.5), P(15.5, 7.5));
        p.drawLine(P(8.5, 11), P(15.5, 11));
        p.drawLine(P(8.5, 14.5), P(12.5, 14.5));
        break;
    case IconId::book:
        p.drawPolyline(QPolygonF({P(12, 6), P(12, 20)}));
        p.drawPolygon(QPolygonF(
            {P(12, 6), P(8, 4), P(3, 4.5), P(3, 18.5), P(8, 18), P(12, 20), P(16, 18), P(21, 18.5), P(21, 4.5), P(16, 4)}));
        break;
    case IconId::list:
        for (qreal y : {6.5, 12.0, 17.5}) {
            dot(P(5, y), 1.2);
            p.drawLine(P(9, y), P(20, y));
        }
        break;
    case IconId::dashboard:
        p.drawRoundedRect(QRectF(3.5, 3.5, 7, 9), 1.5, 1.5);
        p.drawRoundedRect(QRectF(13.5, 3.5, 7, 5), 1.5, 1.5);
        p.drawRoundedRect(QRectF(3.5, 15.5, 7, 5), 1.5, 1.5);
        p.drawRoundedRect(QRectF(13.5, 11.5, 7, 9), 1.5, 1.5);
        break;
    case IconId::pointOfSale:
        p.drawRoundedRect(QRectF(5, 3, 14, 6), 1.5, 1.5);
        p.drawLine(P(12, 9), P(12, 11));
        p.drawPolygon(QPolygonF({P(4, 11), P(20, 11), P(21, 20.5), P(3, 20.5)}));
        p.drawLine(P(8, 15.5), P(16, 15.5));
        break;
    case IconId::person: person(p, 12, 3.5, 1.05); break;
    case IconId::personAdd:
        person(p, 9.5, 3.5, 0.95);
        p.drawLine(P(19, 6), P(19, 12));
        p.drawLine(P(16, 9), P(22, 9));
        break;
    case IconId::people:
        person(p, 8.5, 4, 0.85);
        p.drawEllipse(P(16.5, 7.5), 2.8, 2.8);
        // The second figure's shoulders stop 30 degrees short of a half circle, on the side where
        // the first figure stands.
        p.drawArc(QRectF(12.5, 12.5, 10, 10), 0, 150 * 16);
        break;
    case IconId::building:
        p.drawRect(QRectF(5, 3.5, 14, 17));
        for (qreal y : {7.5, 11.5}) {
            p.drawLine(P(8.5, y), P(10, y));
            p.drawLine(P(14, y), P(15.5, y));
        }
        p.drawRect(QRectF(10.5, 15.5, 3, 5));
        break;
    case IconId::wallet:
        p.drawRoundedRect(QRectF(3, 6, 18, 14), 2.5, 2.5);
        p.drawPolyline(QPolygonF({P(5, 6), P(15.5, 3.5), P(17, 6)}));
        p.drawRoundedRect(QRectF(14, 10.5, 7, 5), 1.5, 1.5);
        break;
    case IconId::swap:
        p.drawLine(P(4, 8), P(19, 8));
        arrowHead(p, P(19.5, 8), P(15.5, 4), P(15.5, 12));
        p.drawLine(P(20, 16), P(5, 16));
        arrowHead(p, P(4.5, 16), P(8.5, 12), P(8.5, 20));
        break;
    case IconId::transfer:
        p.drawLine(P(7, 20), P(7, 4.5));
        arrowHead(p, P(7, 4), P(3, 8), P(11, 8));
        p.drawLine(P(17, 4), P(17, 19.5));
        arrowHead(p, P(17, 20), P(13, 16), P(21, 16));
        break;
    case IconId::payments:
        p.drawRoundedRect(QRectF(2.5, 6, 17, 11), 1.5, 1.5);
        p.drawEllipse(P(11, 11.5), 2.5, 2.5);
        // The second note is suggested by its lower and right edges alone, offset from the first.
        p.drawPolyline(QPolygonF({P(5.5, 20), P(21.5, 20), P(21.5, 9.5)}));
        break;
    case IconId::creditScore:
        // The rectangle's centre is (12, 14), so the half circle rests on the line at y 14 and the
        // needle starts from that same point.
        p.drawArc(QRectF(3, 5, 18, 18), 0, 180 * 16);
        p.drawLine(P(3, 14), P(21, 14));
        p.drawLine(P(12, 14), P(16.5, 8.5));
        dot(P(12, 14), 1.4);
        break;
    case IconId::books:
        p.drawRect(QRectF(3.5, 4, 4.5, 16.5));
        p.drawRect(QRectF(8, 6, 4.5, 14.5));
        p.drawPolygon(QPolygonF({P(13.5, 7), P(17.5, 6), P(21, 19.5), P(17, 20.5)}));
        break;
    case IconId::requestPage:
        p.drawPolygon(QPolygonF({P(5, 3), P(14, 3), P(19, 8), P(19, 21), P(5, 21)}));
        p.drawPolyline(QPolygonF({P(14, 3), P(14, 8), P(19, 8)}));
        p.drawLine(P(8.5, 13), P(15.5, 13));
        p.drawLine(P(8.5, 17), P(13, 17));
        break;
    case IconId::calculator:
        p.drawRoundedRect(QRectF(5, 2.5, 14, 19), 2, 2);
        p.drawRect(QRectF(8, 5.5, 8, 4));
        for (qreal y : {13.0, 17.0})
            for (qreal x : {9.0, 12.0, 15.0}) dot(P(x, y), 1);
        break;
    case IconId::bank:
        p.drawPolygon(QPolygonF({P(3, 9), P(12, 3.5), P(21, 9)}));
        for (qreal x : {6.0, 10.0, 14.0, 18.0}) p.drawLine(P(x, 11), P(x, 17));
        p.drawLine(P(3, 20), P(21, 20));
        break;
    case IconId::savings:
        // This overload takes the bounding box, not a centre and radii: the body is centred on
        // (11, 13) with radii 8 and 6.
        p.drawEllipse(QRectF(3, 7, 16, 12));
        p.drawLine(P(8, 18), P(8, 21));
        p.drawLine(P(14, 18), P(14, 21));
        p.drawLine(P(9, 7.5), P(13, 7.5));
        p.drawLine(P(19, 12), P(21.5, 11));
        dot(P(15, 11), 1);
        break;
    case IconId::chart:
        p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
        p.drawLine(P(8, 16.5), P(8, 12));
        p.drawLine(P(12, 16.5), P(12, 7.5));
        p.drawLine(P(16, 16.5), P(16, 10));
        break;
    case IconId::adminPanel:
        person(p, 9, 3.5, 0.9);
        // With the teeth this small gear reaches 4.5 units from its centre, so it ends at x 22 and
        // y 21.
        gear(p, P(17.5, 16.5), 2.3);
        break;
    case IconId::manageAccounts:
        person(p, 9, 4, 0.9);
        gear(p, P(17.5, 17), 2.3);
        break;
    case IconId::shield:
        p.drawPolygon(QPolygonF({P(12, 2.5), P(20, 5.5), P(19.5, 12), P(12, 21.5), P(4.5, 12), P(4, 5.5)}));
        p.drawPolyline(QPolygonF({P(8.5, 12), P(11, 14.5), P(15.5, 9.5)}));
        break;
    case IconId::balance:
        p.drawLine(P(12, 3.5), P(12, 20.5));
        p.drawLine(P(7.5, 20.5), P(16.5, 20.5));
        p.drawLine(P(4.5, 7), P(19.5, 7));
        p.drawPolyline(QPolygonF({P(2.5, 14), P(4.5, 7), P(6.5, 14)}));
        // The lower half of the ellipse, from 180 to 360 degrees, runs between (2.5, 14) and (6.5,
        // 14), the ends of the strings above, and so closes the pan.
        p.drawArc(QRectF(2.5, 11, 4, 6), 180 * 16, 180 * 16);
        p.drawPolyline(QPolygonF({P(17.5, 14), P(19.5, 7), P(21.5, 14)}));
        p.drawArc(QRectF(17.5, 11, 4, 6), 180 * 16, 180 * 16);
        break;
    }
}

}  // namespace

QPixmap iconPixmap(IconId id, const QColor& color, int size, qreal devicePixelRatio) {
    static QHash<quint64, QPixmap> cache;
    // Packs the request into separate bit ranges: id from bit 56, colour with alpha in bits 24 to
    // 55, size in bits 12 to 23 and the ratio in hundredths in bits 0 to 11. A ratio of 2.0 is
    // stored as 200 and 1.25 as 125. Something new that changes the drawing must enter the key
    // too, or the cache returns the wrong picture.
    const quint64 key = (quint64(id) << 56) | (quint64(color.rgba()) << 24) | (quint64(size & 0xFFF) << 12) |
                        quint64(int(devicePixelRatio * 100) & 0xFFF);
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    // Rounds up so that a fractional ratio does not crop the icon: 18 at 1.25 is 22.5 and gives 23
    // pixels. The default 20 at 2.0 gives 40.
    QPixmap pm(int(std::ceil(size * devicePixelRatio)), int(std::ceil(size * devicePixelRatio)));
    pm.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is changed, cached and returned.
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Maps the grid to real pixels, 40 / 24 for the default size. The pen width is in grid
        // units as well, so 1.9 becomes about 3.2 pixels and strokes keep their proportion at each
        // size.
        p.scale(pm.width() / 24.0, pm.height() / 24.0);
        p.setPen(QPen(color, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        draw(p, id);
    }
    // Set after painting on purpose. A painter opened on a pixmap with ratio 2 already scales by
    // 2, which on top of the grid scale would push most of the drawing outside.
    pm.setDevicePixelRatio(devicePixelRatio);
    cache.insert(key, pm);
    return pm;
}

// Both pixmaps are drawn at once with the colours of this moment, so an icon already built does
// not follow a later change of the theme's colours and must be built again.
QIcon icon(IconId id, const QColor& color, int size) {
    QIcon result;
    result.addPixmap(iconPixmap(id, color, size));
    // Disabled: the same drawing in the theme's disabled colour.
    result.addPixmap(iconPixmap(id, AppTheme::theme.colors.outline, size), QIcon::Disabled);
    return result;
}

QIcon icon(IconId id, Tone tone, int size) { return icon(id, AppTheme::theme.colors.tone(tone), size); }

// Only the inner icon comes from the cache; the tile is painted on each call. The ratio is set
// before the painter opens, so coordinates here are logical: the default tile has 112 pixels a
// side but is drawn as 56 units.
QPixmap iconTile(IconId id, const QColor& color, int size, int iconSize, qreal radius) {
    const qreal dpr = 2.0;
    QPixmap pm(int(size * dpr), int(size * dpr));
    pm.fill(Qt::transparent);
    pm.setDevicePixelRatio(dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(color, 0.12));
    p.drawRoundedRect(QRectF(0, 0, size, size), radius, radius);
    // Integer division, so an odd difference puts the icon half a unit towards the top left. The
    // defaults give (56 - 28) / 2 = 14.
    const int offset = (size - iconSize) / 2;
    // Asking for the icon at the tile's own ratio lets its pixels land one to one, without
    // rescaling.
    p.drawPixmap(QPointF(offset, offset), iconPixmap(id, color, iconSize, dpr));
    return pm;
}

QIcon lineIcon(LineIcon kind, const QColor& color, int size) {
    switch (kind) {
    case LineIcon::lock: return icon(IconId::lock, color, size);
    case LineIcon::eye: return icon(IconId::eye, color, size);
    case LineIcon::eyeOff: return icon(IconId::eyeOff, color, size);
    case LineIcon::search: return icon(IconId::search, color, size);
    case LineIcon::at: return icon(IconId::at, color, size);
    }
    // Reached only by a value outside the enum; the caller then gets a null icon.
    return {};
}

}  // namespace veltra
