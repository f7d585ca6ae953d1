/*
 * Shows short messages at the foot of a window, one at a time. The free functions find the window
 * of the given widget and reuse its single MessageBar, created on the first message and owned by
 * the window. A new message replaces the current one, its action and its timer. The bar hides when
 * the timer ends, when its action is clicked or, if persistent, on a left click. A null context
 * does nothing.
 */
#include "ui/controls/message_bar.h"

#include "ui/theme/app_theme.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace veltra {
namespace {

constexpr auto kMessageName = "messageBar";

// Keeps the message at the foot of its window when the window is resized.
class MessageBar : public QLabel {
public:
    explicit MessageBar(QWidget* window) : QLabel(window) {
        setObjectName(QLatin1String(kMessageName));
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
        // Lets the bar see the window's resize events, which place() needs to follow.
        window->installEventFilter(this);
        _timer.setSingleShot(true);
        connect(&_timer, &QTimer::timeout, this, [this] { hideMessage(); });
    }

    void present(const QString& text, const MessageStyle& style) {
        // Drops the previous message's button, margin and persistence first, as the bar is reused
        // and the margin affects the size that place() works out.
        clearAction();
        _style = style;
        setText(text);
        setProperty("messageColor", style.background.name(QColor::HexRgb));
        place();
        update();
        show();
        raise();
        _timer.start(style.durationMs);
    }

    void presentWithAction(const QString& text, const MessageStyle& style, const QString& label, std::function<void()> onAction,
                           bool persistent) {
        // Must come first: present() resets `_persistent` and starts the timer, which a persistent
        // message then stops.
        present(text, style);
        _persistent = persistent;
        if (persistent) _timer.stop();
        _action = new QPushButton(label, this);
        _action->setObjectName(QStringLiteral("messageBarAction"));
        _action->setFlat(true);
        _action->setCursor(Qt::PointingHandCursor);
        connect(_action, &QPushButton::clicked, this, [this, onAction = std::move(onAction)] {
            // Hides before calling back, so that a message shown by the callback is not hidden at
            // once. The button outlives its own click because clearAction() defers the deletion.
            hideMessage();
            if (onAction) onAction();
        });
        // Reserves room at the right for the button. The text may now wrap onto more lines, so the
        // bar is placed a second time.
        setContentsMargins(0, 0, _action->sizeHint().width() + 8, 0);
        place();
        _action->show();
    }

    void hideMessage() {
        clearAction();
        _timer.stop();
        hide();
        setText(QString());
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            // The block closes this painter before QLabel opens its own on the same widget to draw
            // the text over the background.
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(_style.background);
            const qreal radius = _style.rounded || _style.width ? 8 : 0;
            p.drawRoundedRect(QRectF(rect()), radius, radius);
        }
        QLabel::paintEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        // A click dismisses a persistent message.
        if (_persistent && event->button() == Qt::LeftButton) hideMessage();
        QLabel::mouseReleaseEvent(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize && isVisible()) place();
        // Passes the event on, so the window still handles its own resize.
        return QLabel::eventFilter(watched, event);
    }

private:
    // The part of the window that messages cover: the frame's page area when it shows one (the
    // sidebar's footer stays visible), else the whole window.
    QRect area() const {
        auto* window = parentWidget();
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->property("messageArea").toBool() && w->isVisible()) return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
        }
        return window->rect();
    }

    // With a zone at x 200, 800 wide and 600 high, and a style width of 400, a bar 48 high goes to
    // x 400 and y 599 + 1 - 48 - 16 = 536. The + 1 is there because QRect::bottom() is the last
    // row inside. Without width or rounding the margin is 0 and the bar spans the zone. The width
    // is fixed before adjustSize() so that the height follows the wrapping.
    void place() {
        const QRect zone = area();
        const int margin = _style.width || _style.rounded ? 16 : 0;
        const int width = _style.width ? std::min(*_style.width, zone.width() - 2 * margin) : zone.width() - 2 * margin;
        setFixedWidth(std::max(width, 80));
        adjustSize();
        const int x = zone.left() + (zone.width() - this->width()) / 2;
        move(x, zone.bottom() + 1 - height() - margin);
        if (_action) {
            _action->adjustSize();
            _action->move(this->width() - _action->width() - 12, (height() - _action->height()) / 2);
        }
    }

    void clearAction() {
        _persistent = false;
        if (_action) {
            _action->hide();
            _action->deleteLater();
            _action = nullptr;
        }
        setContentsMargins(0, 0, 0, 0);
    }

    MessageStyle _style;
    QTimer _timer;
    QPushButton* _action = nullptr;
    bool _persistent = false;
};

// The object name identifies the bar, so no other label directly under the window may bear it.
// Callers that only look or hide pass false and create nothing.
MessageBar* barOf(QWidget* context, bool create) {
    if (!context) return nullptr;
    QWidget* window = context->window();
    if (auto* bar = window->findChild<MessageBar*>(QLatin1String(kMessageName), Qt::FindDirectChildrenOnly)) return bar;
    return create ? new MessageBar(window) : nullptr;
}

}  // namespace

void showMessage(QWidget* context, const QString& text, const MessageStyle& style) {
    if (auto* bar = barOf(context, true)) bar->present(text, style);
}

void showMessageWithAction(QWidget* context, const QString& text, const MessageStyle& style, const QString& actionLabel,
                           std::function<void()> onAction, bool persistent) {
    if (auto* bar = barOf(context, true)) bar->presentWithAction(text, style, actionLabel, std::move(onAction), persistent);
}

void hideMessage(QWidget* context) {
    if (auto* bar = barOf(context, false)) bar->hideMessage();
}

QLabel* currentMessage(QWidget* context) {
    auto* bar = barOf(context, false);
    // isHidden() tells whether the bar itself was hidden, so a message in a window not yet on
    // screen still counts as current.
    return bar && !bar->isHidden() ? bar : nullptr;
}

}  // namespace veltra
