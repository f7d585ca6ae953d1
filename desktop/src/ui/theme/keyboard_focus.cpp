/*
 * Tells keyboard use from mouse use through one application-wide event filter, and draws a ring
 * round the focused widget only in the first case. A key press sets a flag, the focus event that
 * follows reads it, and a timer then keeps the ring on its target until a mouse press or a loss of
 * focus hides it. Return is turned into a click by three separate filters, for buttons, table rows
 * and forms; each consumes the key when it acts, so that nothing further reacts to it. The
 * Tab-stop helpers keep no state and walk the window's focus chain on each call.
 */
#include "ui/theme/keyboard_focus.h"

#include "ui/controls/result_list_keys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace veltra {
namespace {

// Drawn over the focused widget, in its window; lets the mouse through.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Leaves the inside of the ring unfilled, so the widget beneath stays readable.
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen outer(Qt::white, 5);
        p.setPen(outer);
        // The inset of 3 keeps the 5 px white pen, which reaches 2.5 px to each side of the line,
        // within the widget. The 3 px coloured line on the same path leaves 1 px of white on both
        // edges.
        const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
        p.drawRoundedRect(r, 8, 8);
        p.setPen(QPen(focusRingColor(), 3));
        p.drawRoundedRect(r, 8, 8);
    }
};

bool isInput(QWidget* w) {
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
           qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
}

// Owned by the application, with at most one ring at a time, kept as a child of the window that
// holds the focus.
class KeyboardFocus : public QObject {
public:
    explicit KeyboardFocus(QApplication& app) : QObject(&app) {
        app.installEventFilter(this);
        // No widget has the focus any more, for instance when another application comes to the
        // front.
        connect(&app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (!now) _hide();
        });
        // Scrolling, resizing and layout changes send no focus event, so the place is worked out
        // again every 150 ms while the ring is in use.
        _follow.setInterval(150);
        connect(&_follow, &QTimer::timeout, this, [this] { _place(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress: {
            _byKeyboard = true;
            auto* key = static_cast<QKeyEvent*>(event);
            // Enter on the numeric pad carries KeypadModifier, which is masked out; with Ctrl,
            // Shift or Alt the key goes on to the widget.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & ~Qt::KeypadModifier)) {
                auto* button = qobject_cast<QAbstractButton*>(watched);
                const bool pressable = qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button);
                // A button marked `menuEntry` gets the key itself. For the others the key stops
                // here, so a dialog's default button is not pressed as well.
                if (pressable && button == QApplication::focusWidget() && button->isEnabled() &&
                    !button->property("menuEntry").toBool()) {
                    button->click();
                    return true;
                }
            }
            break;
        }
        case QEvent::ShortcutOverride:
            // Comes before every key press, also the ones another filter takes (Tab in the frame).
            _byKeyboard = true;
            break;
        case QEvent::FocusIn: {
            // Other reasons leave the flag alone: focus set by code after a key press still shows
            // the ring, after a mouse press it does not.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) _byKeyboard = false;
            if (watched == QApplication::focusWidget()) {
                _scrollIntoView(QApplication::focusWidget());
                _focusChanged(QApplication::focusWidget());
            }
            break;
        }
        case QEvent::MouseButtonPress:
            _byKeyboard = false;
            _hide();
            break;
        // The metaobject must be that of QScrollArea itself, so a subclass declaring its own
        // Q_OBJECT keeps its focus policy.
        case QEvent::Polish:
            // A scroll area holding a page is no stop of its own; its content is.
            if (auto* area = qobject_cast<QScrollArea*>(watched); area && area->metaObject() == &QScrollArea::staticMetaObject)
                area->setFocusPolicy(Qt::NoFocus);
            break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void _focusChanged(QWidget* now) {
        _target = now;
        if (!now || !_byKeyboard || now->window()->windowType() == Qt::Popup) {
            _hide();
            return;
        }
        QWidget* window = now->window();
        // A child widget cannot be drawn outside its window, so focus in another window needs a
        // new ring. The QPointer is already null if the old window took the ring with it.
        if (!_ring || _ring->parentWidget() != window) {
            delete _ring.data();
            _ring = new FocusRing(window);
        }
        _place();
        _follow.start();
    }

    // The focused widget is scrolled into view: in a cell of a table (a row's button), in a
    // scrolled page.
    static void _scrollIntoView(QWidget* w) {
        // Goes on through all ancestors, so that a table inside a scrolled page is scrolled first
        // and the page after it.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            if (auto* view = qobject_cast<QAbstractItemView*>(p); view && view->viewport()->isAncestorOf(w)) {
                const QModelIndex index = view->indexAt(w->mapTo(view->viewport(), w->rect().center()));
                if (index.isValid()) view->scrollTo(index);
            } else if (auto* area = qobject_cast<QScrollArea*>(p); area && area->widget() && area->widget()->isAncestorOf(w)) {
                area->ensureWidgetVisible(w, 16, 16);
            }
        }
    }

    void _place() {
        if (!_ring || !_target || !_target->isVisible()) {
            _hide();
            return;
        }
        QWidget* window = _ring->parentWidget();
        // The part of the target its scroll areas show.
        const QRect shown = _target->visibleRegion().boundingRect();
        // Scrolled out of sight: only the ring is hidden and the timer runs on, so it returns with
        // the target. A hidden or deleted target above stops the timer too.
        if (shown.isEmpty()) {
            _ring->hide();
            return;
        }
        const QRect r(_target->mapTo(window, shown.topLeft()), shown.size());
        // A target of 100 x 30 at (20, 40) gets a ring of 108 x 38 at (16, 36).
        _ring->setGeometry(r.adjusted(-4, -4, 4, 4));
        // Repeated at each tick, since a sibling created or raised later would cover the ring.
        _ring->raise();
        _ring->show();
    }

    void _hide() {
        _follow.stop();
        if (_ring) _ring->hide();
    }

    bool _byKeyboard = false;
    QPointer<QWidget> _target;
    QPointer<FocusRing> _ring;
    QTimer _follow;
};

// Return on a table: its current row opens as a click on the row's first cell would.
class RowReturn : public QObject {
public:
    explicit RowReturn(QTableWidget* table) : QObject(table), _table(table) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != _table || event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        const int row = _table->currentRow();
        // Without a current row the key is still consumed.
        if (row < 0) return true;
        // Only `cellClicked` is emitted; handlers of the table's other click signals do not run.
        emit _table->cellClicked(row, 0);
        return true;
    }

private:
    QTableWidget* _table;
};

// Return in a line edit of the form presses its submit; a field with a result list keeps the key.
class FormSubmit : public QObject {
public:
    // Being a child of the button, the filter goes when the button does, which keeps the plain
    // `_submit` pointer valid. The form may be destroyed earlier, hence its QPointer.
    FormSubmit(QWidget* form, QAbstractButton* submit) : QObject(submit), _form(form), _submit(submit) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (!field || field != QApplication::focusWidget() || !_form || !_form->isAncestorOf(field)) return false;
        if (field->findChild<ResultListKeys*>(QString(), Qt::FindDirectChildrenOnly)) return false;
        // A modal dialog in another window blocks the submit of the page behind it.
        if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != field->window()) return false;
        // A hidden or disabled submit swallows Return instead of letting it reach something else.
        if (!_submit->isVisible() || !_submit->isEnabled()) return true;
        _submit->click();
        return true;
    }

private:
    QPointer<QWidget> _form;
    QAbstractButton* _submit;
};

}  // namespace

QColor focusRingColor() { return QColor(0x1D, 0x4E, 0xD8); }

void installKeyboardFocus(QApplication& app) {
    // The object name set below marks the filter as installed; a second call does nothing, as two
    // filters would draw two rings.
    if (app.findChild<QObject*>(QStringLiteral("keyboardFocus"), Qt::FindDirectChildrenOnly)) return;
    auto* focus = new KeyboardFocus(app);
    focus->setObjectName(QStringLiteral("keyboardFocus"));
}

bool isTabStop(QWidget* w) {
    // A widget with a focus proxy is left out, because the focus lands on the proxy, which is
    // judged by itself.
    return w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
           w->objectName() != QLatin1String("focusRing");
}

QList<QWidget*> tabStops(QWidget* root) {
    QList<QWidget*> out;
    if (!root) return out;
    QWidget* start = root->window();
    QWidget* w = start;
    // The chain is a circle through the whole window, so the walk ends on coming back to its
    // start. The window itself is not listed, even when it is `root`.
    do {
        if (w != start && (w == root || root->isAncestorOf(w)) && isTabStop(w)) out << w;
        w = w->nextInFocusChain();
    } while (w && w != start);
    return out;
}

QWidget* firstField(QWidget* root) {
    const QList<QWidget*> stops = tabStops(root);
    for (QWidget* w : stops)
        if (isInput(w)) return w;
    // Null when nothing under `root` takes Tab.
    return stops.isEmpty() ? nullptr : stops.front();
}

void openRowsWithReturn(QTableWidget* table) {
    table->setFocusPolicy(Qt::StrongFocus);
    table->installEventFilter(new RowReturn(table));
}

void setFormSubmit(QWidget* form, QAbstractButton* submit) { new FormSubmit(form, submit); }

}  // namespace veltra
