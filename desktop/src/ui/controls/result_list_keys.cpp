/*
 * Turns key presses in a line edit into moves and choices in the list under it, by way of an event
 * filter on the field. The owner supplies hooks to choose, to close and to say whether results are
 * still on their way, and calls resultsLanded() after each refill. _returnPending ties the two
 * together: eventFilter sets it when Return comes during a search, and landing results, a text
 * edit, a click on an enabled row or Escape clears it. The choose hook receives enabled rows only.
 */
#include "ui/controls/result_list_keys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include <algorithm>

namespace veltra {

ResultListKeys::ResultListKeys(QLineEdit* field, QListWidget* list, Hooks hooks)
    : QObject(field), _field(field), _list(list), _hooks(std::move(hooks)) {
    _list->setFocusPolicy(Qt::NoFocus);
    _list->setSelectionMode(QAbstractItemView::SingleSelection);
    _field->installEventFilter(this);
    // textEdited comes from typing, not from setText(), so a pending Return survives a text set by
    // code.
    connect(_field, &QLineEdit::textEdited, this, [this] { _returnPending = false; });
    connect(_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (!(item->flags() & Qt::ItemIsEnabled)) return;
        _returnPending = false;
        if (_hooks.choose) _hooks.choose(_list->row(item));
    });
}

// isVisibleTo() disregards whether the window itself is on screen; only a list hidden within it
// counts as closed.
bool ResultListKeys::_listShown() const { return _list->isVisibleTo(_field->window()) && _list->count() > 0; }

QList<int> ResultListKeys::_enabledRows() const {
    QList<int> rows;
    for (int i = 0; i < _list->count(); ++i)
        if (_list->item(i)->flags() & Qt::ItemIsEnabled) rows << i;
    return rows;
}

void ResultListKeys::resultsLanded() {
    if (!_returnPending) return;
    _returnPending = false;
    const QList<int> rows = _enabledRows();
    // Both counts are needed: one enabled row among disabled ones is still not chosen on its own.
    if (rows.size() == 1 && _list->count() == 1 && _hooks.choose) _hooks.choose(rows.front());
}

// Steps are counted in the enabled rows, so disabled ones are skipped. With rows 0, 2 and 5
// enabled and row 2 current, current is 1 and Down gives at = 2, hence row 5. With no enabled
// current row, Up starts at the last one and the other keys at the first.
void ResultListKeys::_move(int key) {
    const QList<int> rows = _enabledRows();
    if (rows.isEmpty()) return;
    const int current = rows.indexOf(_list->currentRow());
    // One row less than fits, so a known row stays in view: 200 px over 40 px rows gives 4. The
    // inner max avoids a division by zero or by the -1 of a missing row.
    const int page = std::max(1, _list->viewport()->height() / std::max(1, _list->sizeHintForRow(0)) - 1);
    int at = 0;
    switch (key) {
    case Qt::Key_Down: at = current < 0 ? 0 : current + 1; break;
    case Qt::Key_Up: at = current < 0 ? int(rows.size()) - 1 : current - 1; break;
    case Qt::Key_PageDown: at = current < 0 ? 0 : current + page; break;
    case Qt::Key_PageUp: at = current < 0 ? 0 : current - page; break;
    }
    at = std::clamp(at, 0, int(rows.size()) - 1);
    _list->setCurrentRow(rows[at]);
    _list->scrollToItem(_list->item(rows[at]));
}

bool ResultListKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != _field || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Keypad Enter and some arrow keys carry the keypad modifier, so it is let through; any other
    // modifier leaves the key to the field.
    if (key->modifiers() & ~(Qt::KeypadModifier)) return false;
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        if (!_listShown()) return false;
        _move(key->key());
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (_hooks.searching && _hooks.searching()) {
            _returnPending = true;
            return true;
        }
        if (!_listShown()) return true;  // nothing to choose yet: a search field's Return submits nothing
        const QList<int> rows = _enabledRows();
        int row = _list->currentRow();
        if (!rows.contains(row)) row = rows.size() == 1 && _list->count() == 1 ? rows.front() : -1;
        if (row < 0) return true;  // several results and none chosen yet: the list stays
        if (_hooks.choose) _hooks.choose(row);
        return true;
    }
    case Qt::Key_Escape:
        _returnPending = false;
        // With no list open, Escape goes on to the field and whatever lies behind it, such as a
        // dialog that closes on it.
        if (!_listShown()) return false;
        if (_hooks.close) _hooks.close();
        return true;
    default: return false;
    }
}

void prepareResultList(QListWidget* list) {
    list->setProperty("results", true);
    list->setFocusPolicy(Qt::NoFocus);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

}  // namespace veltra
