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
    FirstPaintWatch(QWidget* widget, std::function<void()> work) : QObject(widget), _work(std::move(work)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !_work) return false;
        auto* widget = static_cast<QWidget*>(watched);
        const QWindow* handle = widget->window()->windowHandle();
        if (!widget->isVisible() || !handle || !handle->isExposed()) return false;
        widget->removeEventFilter(this);
        // Queued: runs once this paint has reached the window.
        QTimer::singleShot(0, widget, std::move(_work));
        _work = nullptr;
        deleteLater();
        return false;
    }

private:
    std::function<void()> _work;
};

}  // namespace

void afterFirstPaint(QWidget* widget, std::function<void()> work) {
    if (widget && work) new FirstPaintWatch(widget, std::move(work));
}

void exitAfterFirstPaintIfAsked(QWidget* widget) {
    static const bool asked = qEnvironmentVariableIsSet(exitAfterPaintVariable);
    static bool watching = false;
    if (!asked || watching || !widget) return;
    watching = true;
    afterFirstPaint(widget, [widget] {
        std::printf("%s\n", firstPaintLine);
        std::fflush(stdout);
        widget->window()->close();  // as a user closes it
    });
}

}  // namespace veltra
