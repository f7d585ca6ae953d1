#include "ui/controls/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace veltra {

QIcon lineIcon(LineIcon kind, const QColor& color, int size) {
    const qreal scale = 2.0;  // drawn at twice the size for sharp edges
    QPixmap pm(int(size * scale), int(size * scale));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(pm.width() / 24.0, pm.height() / 24.0);  // a 24-unit grid
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case LineIcon::lock:
        p.drawRoundedRect(QRectF(5, 11, 14, 10), 2, 2);
        p.drawArc(QRectF(8, 4, 8, 10), 0, 180 * 16);
        p.drawLine(QPointF(8, 9), QPointF(8, 11));
        p.drawLine(QPointF(16, 9), QPointF(16, 11));
        break;
    case LineIcon::eye:
    case LineIcon::eyeOff: {
        QPainterPath eye;
        eye.moveTo(2, 12);
        eye.quadTo(12, 2, 22, 12);
        eye.quadTo(12, 22, 2, 12);
        p.drawPath(eye);
        p.drawEllipse(QPointF(12, 12), 3, 3);
        if (kind == LineIcon::eyeOff) p.drawLine(QPointF(4, 20), QPointF(20, 4));
        break;
    }
    case LineIcon::search:
        p.drawEllipse(QPointF(10.5, 10.5), 6.5, 6.5);
        p.drawLine(QPointF(15.5, 15.5), QPointF(21, 21));
        break;
    case LineIcon::at: {
        p.drawEllipse(QPointF(12, 12), 3.5, 3.5);
        QPainterPath ring;
        ring.moveTo(15.5, 9);
        ring.lineTo(15.5, 13.5);
        ring.cubicTo(15.5, 16.5, 20.5, 16.5, 20.5, 12);
        ring.arcTo(QRectF(3.5, 3.5, 17, 17), 0, 300);
        p.drawPath(ring);
        break;
    }
    }
    p.end();
    pm.setDevicePixelRatio(scale);
    return QIcon(pm);
}

}  // namespace veltra
