#pragma once
// A turning ring: the progress indicator of buttons, panels and the loading screen.
#include <QColor>
#include <QTimer>
#include <QWidget>

namespace veltra {

class Spinner : public QWidget {
public:
    explicit Spinner(QWidget* parent = nullptr, int size = 22, QColor color = Qt::white);
    // Shows and turns, or hides and stops.
    void setRunning(bool running);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QTimer _timer;
    QColor _color;
    int _angle = 0;
};

}  // namespace veltra
