#include "ui/controls/message_bar.h"

#include "ui/theme/app_theme.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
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
        window->installEventFilter(this);
        _timer.setSingleShot(true);
        connect(&_timer, &QTimer::timeout, this, [this] { hideMessage(); });
    }

    void present(const QString& text, const MessageStyle& style) {
        _style = style;
        setText(text);
        setProperty("messageColor", style.background.name(QColor::HexRgb));
        setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; padding: 14px 20px; font-size: 10pt; %2 }")
                          .arg(cssColor(style.background),
                               style.rounded || style.width ? QStringLiteral("border-radius: 8px;") : QString()));
        place();
        show();
        raise();
        _timer.start(style.durationMs);
    }

    void hideMessage() {
        _timer.stop();
        hide();
        setText(QString());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize && isVisible()) place();
        return QLabel::eventFilter(watched, event);
    }

private:
    void place() {
        auto* window = parentWidget();
        const int margin = _style.width || _style.rounded ? 16 : 0;
        const int width = _style.width ? std::min(*_style.width, window->width() - 2 * margin)
                                       : window->width() - 2 * margin;
        setFixedWidth(std::max(width, 80));
        adjustSize();
        const int x = (window->width() - this->width()) / 2;
        move(x, window->height() - height() - margin);
    }

    MessageStyle _style;
    QTimer _timer;
};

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

void hideMessage(QWidget* context) {
    if (auto* bar = barOf(context, false)) bar->hideMessage();
}

QLabel* currentMessage(QWidget* context) {
    auto* bar = barOf(context, false);
    return bar && !bar->isHidden() ? bar : nullptr;
}

}  // namespace veltra
