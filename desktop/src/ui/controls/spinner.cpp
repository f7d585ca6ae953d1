/*
 * Draws a three-quarter ring that a timer turns by 30 degrees every 50 ms, one full turn in 0.6 s,
 * and ties that timer to the widget's visibility through setRunning().
 */
#include "ui/controls/spinner.h"

#include <QPainter>

namespace veltra {

Spinner::Spinner(QWidget* parent, int size, QColor color) : QWidget(parent), _color(color) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _timer.setInterval(50);
    QObject::connect(&_timer, &QTimer::timeout, this, [this] {
        _angle = (_angle + 30) % 360;
        update();
    });
}

void Spinner::setRunning(bool running) {
    setVisible(running);
    running ? _timer.start() : _timer.stop();
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal pen = std::max(2.0, width() / 9.0);
    p.setPen(QPen(_color, pen, Qt::SolidLine, Qt::RoundCap));
    // Half the pen plus one pixel keeps the stroke inside the widget: at size 36 the pen is 4 and
    // the inset 3.
    const qreal m = pen / 2 + 1;
    // Qt counts arcs in sixteenths of a degree, counter-clockwise, so the negated angle turns the
    // ring clockwise.
    p.drawArc(QRectF(m, m, width() - 2 * m, height() - 2 * m), -_angle * 16, 270 * 16);
}

}  // namespace veltra
