/*
 * Filters a line edit's key presses so that arrows, page keys, Return and Escape act on a result
 * list while the field keeps the focus. The owner calls resultsLanded() after filling the list; it
 * makes the first enabled row current, which gives the next Return a row to choose. A Return
 * pressed while no list is shown and the busy hook answers true is kept in _returnPending and
 * settled by the next resultsLanded(), unless the user edits the text first.
 */
#include "ui/controls/search_list_keys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <cstdlib>

namespace veltra {

SearchListKeys::SearchListKeys(QLineEdit* field, QListWidget* list, Hooks hooks)
    : QObject(field), _field(field), _list(list), _hooks(std::move(hooks)) {
    field->installEventFilter(this);
    // A new text asks a new question: an earlier Return no longer applies.
    connect(field, &QLineEdit::textEdited, this, [this] { _returnPending = false; });
}

bool SearchListKeys::_listShown() const { return _list->isVisible() && _list->count() > 0; }

void SearchListKeys::resultsLanded() {
    int first = -1;
    for (int r = 0; r < _list->count(); ++r) {
        if (_list->item(r)->flags() & Qt::ItemIsEnabled) {
            first = r;
            break;
        }
    }
    if (first >= 0) _list->setCurrentRow(first);
    if (!_returnPending) return;
    _returnPending = false;
    // With a single row, first == 0 means that this row is enabled.
    if (_list->count() == 1 && first == 0 && _hooks.choose) _hooks.choose(0);
}

// Walks row by row but counts only enabled ones. With rows 1 and 2 of five disabled, one step down
// from row 0 lands on row 3. Since row changes only on an enabled row, running past an end stops
// at the last enabled row reached.
void SearchListKeys::_move(int steps) {
    const int count = _list->count();
    int row = _list->currentRow();
    const int direction = steps > 0 ? 1 : -1;
    int moved = row;
    for (int left = std::abs(steps); left > 0;) {
        const int next = moved + direction;
        if (next < 0 || next >= count) break;
        moved = next;
        if (_list->item(moved)->flags() & Qt::ItemIsEnabled) {
            row = moved;
            --left;
        }
    }
    if (row < 0) row = 0;
    _list->setCurrentRow(row);
    _list->scrollToItem(_list->item(row));
}

bool SearchListKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != _field || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int page = std::max(1, _list->height() / std::max(1, _list->sizeHintForRow(0)) - 1);
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        // Leaving the switch hands the key to the base filter, which lets the field treat it as
        // usual.
        if (!_listShown()) break;
        _move(key->key() == Qt::Key_Down ? 1 : key->key() == Qt::Key_Up ? -1 : key->key() == Qt::Key_PageDown ? page : -page);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A shown list comes before the busy check, so Return chooses from the rows on screen even
        // while another search runs. The key is consumed even when the current row cannot be
        // chosen.
        if (_listShown()) {
            const int row = _list->currentRow();
            if (row >= 0 && (_list->item(row)->flags() & Qt::ItemIsEnabled) && _hooks.choose) _hooks.choose(row);
            return true;
        }
        if (_hooks.busy && _hooks.busy()) {
            _returnPending = true;
            return true;
        }
        break;
    case Qt::Key_Escape:
        if (!_listShown()) break;
        if (_hooks.close) _hooks.close();
        return true;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void prepareResultList(QListWidget* list) {
    list->setProperty("results", true);
    list->setFocusPolicy(Qt::NoFocus);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

}  // namespace veltra
