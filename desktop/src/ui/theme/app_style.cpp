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

constexpr qreal kRingWidth = 2.5;

bool onDarkSurface(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w->property("surface").toString() == QLatin1String("dark")) return true;
    return false;
}

// Composite widgets draw the ring on their focused item (a row, a tab) themselves.
bool drawsOwnRing(const QWidget* w) { return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTabBar*>(w); }

}  // namespace

AppStyle::AppStyle(QStyle* base) : QProxyStyle(base) {
    if (qApp) qApp->installEventFilter(this);
}

AppStyle::~AppStyle() = default;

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
        if (widget && drawsOwnRing(widget) && (option->state & State_KeyboardFocusChange)) {
            QRectF ring(option->rect);
            // A tab's own focus rectangle hugs its text: ring the whole tab instead.
            if (const auto* tabs = qobject_cast<const QTabBar*>(widget); tabs && tabs->currentIndex() >= 0)
                ring = QRectF(tabs->tabRect(tabs->currentIndex())).adjusted(2, 4, -2, -4);
            drawFocusRing(painter, ring, 6, onDarkSurface(widget));
        }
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
    case QEvent::MouseButtonPress:
        // The pointer is in use: rows lose their ring until the keyboard moves the focus again.
        if (auto* w = qobject_cast<QWidget*>(watched)) _setKeyboardMode(w->window(), false);
        break;
    default: break;
    }
    return QProxyStyle::eventFilter(watched, event);
}

void AppStyle::_focusIn(QWidget* widget, Qt::FocusReason reason) {
    if (widget->isWindow()) return;
    QWidget* window = widget->window();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        _setKeyboardMode(window, true);
    else if (reason == Qt::MouseFocusReason)
        _setKeyboardMode(window, false);
}

}  // namespace veltra
