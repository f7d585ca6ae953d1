#include "ui/pages/admin/admin_widgets.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

namespace veltra::admin {

QIcon adminIcon(AdminIcon kind, const QColor& color, int size) {
    const qreal scale = 2.0;
    QPixmap pm(int(size * scale), int(size * scale));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(pm.width() / 24.0, pm.height() / 24.0);  // a 24-unit grid
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case AdminIcon::shield: {
        QPainterPath shield;
        shield.moveTo(12, 2.5);
        shield.lineTo(20, 5.5);
        shield.lineTo(20, 11);
        shield.cubicTo(20, 16, 16.5, 19.5, 12, 21.5);
        shield.cubicTo(7.5, 19.5, 4, 16, 4, 11);
        shield.lineTo(4, 5.5);
        shield.closeSubpath();
        p.drawPath(shield);
        p.drawPolyline(QPolygonF({QPointF(8.5, 12), QPointF(11, 14.5), QPointF(15.5, 9.5)}));
        break;
    }
    case AdminIcon::trash:
        p.drawLine(QPointF(4, 6.5), QPointF(20, 6.5));
        p.drawPolyline(QPolygonF({QPointF(9, 6.5), QPointF(9, 3.5), QPointF(15, 3.5), QPointF(15, 6.5)}));
        p.drawPolyline(QPolygonF({QPointF(6, 6.5), QPointF(7, 20.5), QPointF(17, 20.5), QPointF(18, 6.5)}));
        p.drawLine(QPointF(10, 10.5), QPointF(10, 16.5));
        p.drawLine(QPointF(14, 10.5), QPointF(14, 16.5));
        break;
    case AdminIcon::pencil:
        p.drawPolygon(QPolygonF({QPointF(4, 20), QPointF(5, 15.5), QPointF(16, 4.5), QPointF(19.5, 8), QPointF(8.5, 19)}));
        p.drawLine(QPointF(13.5, 7), QPointF(17, 10.5));
        break;
    case AdminIcon::refresh: {
        p.drawArc(QRectF(4.5, 4.5, 15, 15), 60 * 16, 300 * 16);
        p.drawPolyline(QPolygonF({QPointF(16, 2.5), QPointF(16.5, 6.5), QPointF(12.5, 7)}));
        break;
    }
    case AdminIcon::people:
        p.drawEllipse(QPointF(9, 8), 3.5, 3.5);
        p.drawArc(QRectF(2.5, 13.5, 13, 12), 0, 180 * 16);
        p.drawEllipse(QPointF(17, 9), 2.5, 2.5);
        p.drawArc(QRectF(14, 14.5, 8, 8), 0, 180 * 16);
        break;
    case AdminIcon::blocked:
        p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
        p.drawLine(QPointF(6, 18), QPointF(18, 6));
        break;
    case AdminIcon::close:
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case AdminIcon::add:
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case AdminIcon::error:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(12, 7), QPointF(12, 13));
        p.drawPoint(QPointF(12, 16.5));
        break;
    }
    return QIcon(pm);
}

QLabel* iconLabel(AdminIcon kind, const QColor& color, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(adminIcon(kind, color, size).pixmap(size, size));
    label->setFixedSize(size, size);
    label->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    return label;
}

FlowLayout::FlowLayout(QWidget* parent, int hSpacing, int vSpacing)
    : QLayout(parent), _hSpacing(hSpacing), _vSpacing(vSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { _items.push_back(item); }

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= _items.size()) return nullptr;
    return _items.takeAt(index);
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (QLayoutItem* item : _items) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, false);
}

int FlowLayout::arrange(const QRect& rect, bool testOnly) const {
    const QMargins m = contentsMargins();
    const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    int x = area.x(), y = area.y(), lineHeight = 0;
    for (QLayoutItem* item : _items) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        if (x + hint.width() > area.right() + 1 && lineHeight > 0) {
            x = area.x();
            y += lineHeight + _vSpacing;
            lineHeight = 0;
        }
        if (!testOnly) item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + _hSpacing;
        lineHeight = std::max(lineHeight, hint.height());
    }
    return y + lineHeight - rect.y() + m.bottom();
}

void ClickableFrame::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit clicked();
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

DismissBarrier::DismissBarrier(QWidget* window, QDialog* dialog) : QWidget(window), _dialog(dialog) {
    setObjectName(QStringLiteral("dismissBarrier"));
    setGeometry(window->rect());
    window->installEventFilter(this);
    connect(dialog, &QDialog::finished, this, &QObject::deleteLater);
    connect(dialog, &QObject::destroyed, this, &QObject::deleteLater);
    show();
    raise();
}

bool DismissBarrier::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void DismissBarrier::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (_dialog) _dialog->reject();
}

void DismissBarrier::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 0x8A));
}

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(2, 4, -2, -4);
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? QColor(0x14, 0xC5, 0x07, 0x80) : QColor(0xBD, 0xBD, 0xBD));
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal d = height() - 4;
    const qreal x = isChecked() ? width() - d - 2 : 2;
    p.setBrush(isChecked() ? QColor(0x14, 0xC5, 0x07) : QColor(0xFA, 0xFA, 0xFA));
    p.setPen(QPen(QColor(0, 0, 0, 0x30), 1));
    p.drawEllipse(QRectF(x, 2, d, d));
}

QLabel* chip(const QString& text, const QColor& background, const QColor& foreground, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 12px; padding: 4px 10px; "
                                        "font-size: 9pt; border: none; }")
                             .arg(background.name(QColor::HexArgb), foreground.name(QColor::HexRgb)));
    return label;
}

}  // namespace veltra::admin
