#pragma once
// Keys of a search field with a result list under it. The focus stays in the field: Down/Up/
// PageDown/PageUp move the list's current row, Return chooses it, Escape closes the list. A Return
// pressed while the results are on their way chooses the first one when they land, only if it is
// the only one. A click on a row chooses it as well.
#include <QObject>

#include <functional>

class QLineEdit;
class QListWidget;

namespace veltra {

class ResultListKeys : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(int row)> choose;  // a row of the list (an enabled one)
        std::function<void()> close;          // hides the list, keeps the results
        std::function<bool()> searching;      // results are on their way (debounce included)
    };

    ResultListKeys(QLineEdit* field, QListWidget* list, Hooks hooks);

    // The list was refilled with the answer of the latest search.
    void resultsLanded();
    bool returnPending() const { return _returnPending; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<int> _enabledRows() const;
    void _move(int key);
    bool _listShown() const;

    QLineEdit* _field;
    QListWidget* _list;
    Hooks _hooks;
    bool _returnPending = false;
};

// A search result list whose rows are moved by its field's keys: no focus of its own, one current
// row shown as selected.
void prepareResultList(QListWidget* list);

}  // namespace veltra
