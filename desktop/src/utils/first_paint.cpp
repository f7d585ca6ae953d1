#include "utils/first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace veltra {
namespace {

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* widget, std::function<void()> work, bool secondTurn)
        : QObject(widget), _work(std::move(work)), _secondTurn(secondTurn) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !_work) return false;
        auto* widget = static_cast<QWidget*>(watched);
        const QWindow* handle = widget->window()->windowHandle();
        if (!widget->isVisible() || !handle || !handle->isExposed()) return false;
        widget->removeEventFilter(this);
        // Queued: runs once this paint has reached the window; on a second turn, after what the
        // paint itself queued.
        if (_secondTurn) {
            QTimer::singleShot(0, widget, [widget, work = std::move(_work)] { QTimer::singleShot(0, widget, work); });
        } else {
            QTimer::singleShot(0, widget, std::move(_work));
        }
        _work = nullptr;
        deleteLater();
        return false;
    }

private:
    std::function<void()> _work;
    bool _secondTurn;
};

}  // namespace

void afterFirstPaint(QWidget* widget, std::function<void()> work) {
    if (widget && work) new FirstPaintWatch(widget, std::move(work), true);
}

void exitAfterFirstPaintIfAsked(QWidget* widget) {
    static const bool asked = qEnvironmentVariableIsSet(exitAfterPaintVariable);
    static bool watching = false;
    if (!asked || watching || !widget) return;
    watching = true;
    // One turn only: reported before the work that waits for the same paint.
    new FirstPaintWatch(
        widget,
        [widget] {
            std::printf("%s\n", firstPaintLine);
            std::fflush(stdout);
            widget->window()->close();  // as a user closes it
        },
        false);
}

}  // namespace veltra
