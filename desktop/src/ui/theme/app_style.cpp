#include "ui/theme/app_style.h"

#include "ui/theme/app_theme.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOption>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

namespace veltra {

namespace {

AppStyle* s_current = nullptr;

constexpr int kRingMargin = 4;     // the ring stands this far outside its widget
constexpr qreal kRingWidth = 2.5;

// The corner radius of the widget as the sheet draws it.
qreal radiusOf(const QWidget* w) {
    bool ok = false;
    const qreal given = w->property("focusRadius").toReal(&ok);
    if (ok) return given;
    if (w->property("card").toBool() || w->property("tile").toBool()) return 16;
    if (w->property("navEntry").isValid() || qobject_cast<const QToolButton*>(w)) return 8;
    if (qobject_cast<const QPushButton*>(w)) return 12;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return 12;
    return 6;
}

bool onDarkSurface(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w->property("surface").toString() == QLatin1String("dark")) return true;
    return false;
}

// Composite widgets draw the ring on their focused item (a row, a tab) themselves.
bool drawsOwnRing(const QWidget* w) { return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTabBar*>(w); }

}  // namespace

// Drawn over the window around the widget that has the keyboard focus, so that no sheet rule, no
// padding and no layout can hide it.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }
    void setRing(const QRect& ring, const QRect& clip, qreal radius, bool onDark) {
        _ring = ring;
        _clip = clip;
        _radius = radius;
        _onDark = onDark;
        setGeometry(ring & clip);
        raise();
        show();
        update();
    }
    QRect ring() const { return isVisible() ? _ring & _clip : QRect(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QPoint origin = geometry().topLeft();
        AppStyle::drawFocusRing(&p, QRectF(_ring.translated(-origin)), _radius, _onDark);
    }

private:
    QRect _ring;
    QRect _clip;
    qreal _radius = 6;
    bool _onDark = false;
};

AppStyle::AppStyle(QStyle* base) : QProxyStyle(base) {
    s_current = this;
    if (qApp) qApp->installEventFilter(this);
}

AppStyle::~AppStyle() {
    if (s_current == this) s_current = nullptr;
    delete _ring.data();
}

void AppStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // A scroll area is no Tab stop of its own: the keyboard goes to what it shows.
    if (auto* scroll = qobject_cast<QScrollArea*>(widget)) scroll->setFocusPolicy(Qt::NoFocus);
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    if (element == PE_StatusPill) {
        const auto tone = toneFromName(widget ? widget->property("tone").toString() : QString());
        const QColor colour = AppTheme::theme.colors.tone(tone.value_or(Tone::neutral));
        const QRectF r = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(withAlpha(colour, 0.15));
        painter->drawRoundedRect(r, r.height() / 2, r.height() / 2);
        painter->restore();
        return;
    }
    if (element == PE_FrameFocusRect) {
        // Item views and tab bars ring their focused item; every other widget gets the ring drawn
        // over the window (no dotted rectangle inside the widget).
        if (widget && drawsOwnRing(widget) && (option->state & State_KeyboardFocusChange))
            drawFocusRing(painter, QRectF(option->rect), 6, onDarkSurface(widget));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void AppStyle::drawFocusRing(QPainter* painter, const QRectF& rect, qreal radius, bool onDark) {
    const ThemeColors& k = AppTheme::theme.colors;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(onDark ? k.focusRingOnDark : k.focusRing, kRingWidth));
    painter->setBrush(Qt::NoBrush);
    const qreal inset = kRingWidth / 2;
    painter->drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter->restore();
}

bool AppStyle::keyboardFocusShown(const QWidget* widget) {
    return widget && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

QWidget* AppStyle::ringTarget() {
    return s_current && s_current->_ring && s_current->_ring->isVisible() ? s_current->_target.data() : nullptr;
}

QRect AppStyle::ringGeometry() { return s_current && s_current->_ring ? s_current->_ring->ring() : QRect(); }

void AppStyle::_setKeyboardMode(QWidget* window, bool on) {
    if (window->testAttribute(Qt::WA_KeyboardFocusChange) == on) return;
    window->setAttribute(Qt::WA_KeyboardFocusChange, on);
    // Item views draw their row ring from this state.
    if (QWidget* focus = window->focusWidget()) {
        if (auto* view = qobject_cast<QAbstractItemView*>(focus)) view->viewport()->update();
        focus->update();
    }
}

bool AppStyle::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        if (auto* w = qobject_cast<QWidget*>(watched)) _focusIn(w, static_cast<QFocusEvent*>(event)->reason());
        break;
    case QEvent::FocusOut:
        if (watched == _target) _follow(nullptr);
        break;
    case QEvent::MouseButtonPress:
        // The pointer is in use: rings go until the keyboard moves the focus again.
        if (auto* w = qobject_cast<QWidget*>(watched); w && w != _ring) {
            _setKeyboardMode(w->window(), false);
            if (_target && _target->window() == w->window()) _follow(nullptr);
        }
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) break;
        if (key->modifiers() & ~Qt::KeypadModifier) break;
        // Return activates the focused button, as Space does. Dialogs keep their default-button rule.
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button))) break;
        if (!button->hasFocus() || !button->isEnabled() || qobject_cast<QDialog*>(button->window())) break;
        if (!key->isAutoRepeat()) button->click();
        return true;
    }
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (_target && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w == _target || w->isAncestorOf(_target)) _schedulePlace();
        }
        break;
    default:
        break;
    }
    return QProxyStyle::eventFilter(watched, event);
}

void AppStyle::_focusIn(QWidget* widget, Qt::FocusReason reason) {
    if (widget == _ring || widget->isWindow()) return;
    QWidget* window = widget->window();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        _setKeyboardMode(window, true);
    else if (reason == Qt::MouseFocusReason)
        _setKeyboardMode(window, false);
    _follow(keyboardFocusShown(widget) ? widget : nullptr);
}

void AppStyle::_follow(QWidget* target) {
    // The field inside a combo box or spin box: the ring goes round the whole control.
    if (target && target->parentWidget() &&
        (qobject_cast<QComboBox*>(target->parentWidget()) || qobject_cast<QAbstractSpinBox*>(target->parentWidget())))
        target = target->parentWidget();
    if (target && (drawsOwnRing(target) || target->property("focusRing").toString() == QLatin1String("none")))
        target = nullptr;
    _target = target;
    if (!target) {
        if (_ring) _ring->hide();
        return;
    }
    if (_ring && _ring->parentWidget() != target->window()) delete _ring.data();
    if (!_ring) _ring = new FocusRing(target->window());
    _place();
}

void AppStyle::_schedulePlace() {
    if (_placePending) return;
    _placePending = true;
    QTimer::singleShot(0, this, [this] {
        _placePending = false;
        _place();
    });
}

void AppStyle::_place() {
    if (!_ring) return;
    QWidget* target = _target;
    if (!target || !target->isVisible() || !keyboardFocusShown(target) || _ring->parentWidget() != target->window()) {
        _ring->hide();
        return;
    }
    QWidget* window = _ring->parentWidget();
    const QRect box(target->mapTo(window, QPoint(0, 0)), target->size());
    // Cut where a scrolled view cuts its content.
    QRect clip = window->rect();
    for (QWidget* p = target->parentWidget(); p && p != window; p = p->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(p->parentWidget());
        if (area && area->viewport() == p) clip &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    }
    const QRect ring = box.adjusted(-kRingMargin, -kRingMargin, kRingMargin, kRingMargin);
    if ((ring & clip).isEmpty()) {
        _ring->hide();
        return;
    }
    _ring->setRing(ring, clip, radiusOf(target) + kRingMargin - kRingWidth / 2, onDarkSurface(target));
}

}  // namespace veltra
