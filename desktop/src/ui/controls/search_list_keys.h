#pragma once
// The keys of a search field over its result list, in the shape of a locator: the focus stays in
// the field; Down, Up, Page Down and Page Up move in the list; Return chooses the current row (a
// click chooses too); Escape closes the list. A Return pressed while results are on their way
// chooses the first result when they land, only if exactly one came.
#include <QObject>

#include <functional>

class QLineEdit;
class QListWidget;

namespace veltra {

class SearchListKeys : public QObject {
public:
    struct Hooks {
        std::function<void(int row)> choose;  // the row chosen (enabled rows only)
        std::function<void()> close;          // Escape while the list is shown
        std::function<bool()> busy;           // a search waits or runs: a Return waits for its results
    };
    SearchListKeys(QLineEdit* field, QListWidget* list, Hooks hooks);

    // After the owner filled the list with an answer: the first row becomes current, and a Return
    // pressed before is applied.
    void resultsLanded();
    bool returnPending() const { return _returnPending; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _move(int steps);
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
