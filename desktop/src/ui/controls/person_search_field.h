#pragma once
// The search for a registered person (a holder, a signatory, a group member): searches from 2
// characters, a moment after the last keystroke, keeps only the answer of the latest edit and lists
// the persons found under the field. Keys as ResultListKeys says: the focus stays in the field,
// arrows move in the list, Return or a click chooses, Escape closes.
#include "models/json.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;

namespace veltra {

class ResultListKeys;
class Spinner;

class PersonSearchField : public QWidget {
    Q_OBJECT
public:
    // The persons matching a text (throws on failure).
    using Search = std::function<QCoro::Task<QList<Json>>(QString text)>;

    struct Options {
        // Object names: the prefix + "Label", "Search", "Spinner", "Validation", "SearchError",
        // "Results", "None".
        QString namePrefix;
        QString label;
        QString placeholder;
        QString failureText;  // under the field after a failed search; empty: nothing is said
        QString noneText;     // after a search that found nobody; empty: nothing is said
        int delayMs = 350;
        int listMaxHeight = 200;
    };

    PersonSearchField(Options options, Search search, QWidget* parent = nullptr);
    ~PersonSearchField() override;

    // Searches only while this holds.
    void setSearchAllowed(std::function<bool()> allowed) { _allowed = std::move(allowed); }
    // Persons of an answer that are not listed (already chosen).
    void setExcluded(std::function<bool(const Json&)> excluded) { _excluded = std::move(excluded); }
    // Persons listed that cannot be chosen.
    void setUnavailable(std::function<bool(const Json&)> unavailable) { _unavailable = std::move(unavailable); }
    void setLabel(const QString& text);

    // Empties the field and the list; an answer on its way is dropped.
    void reset();
    // Empties the list; the field keeps its text.
    void clearResults();
    // Lists the rows again (what cannot be chosen may have changed).
    void refreshRows();

    QLineEdit* lineEdit() const { return _field; }
    QListWidget* resultList() const { return _list; }
    QLabel* validationLabel() const { return _validation; }
    const QList<Json>& results() const { return _results; }
    bool isSearching() const { return _searching || _debounce.isActive(); }

    // "Prénoms Nom", and the contact shown under it.
    static QString displayName(const Json& person);
    static QString shownContact(const Json& person);

    // Called when a person was chosen (once the list's own signal has returned). A callback, not a
    // signal: a JSON value in a signal does not build for Windows (moc's debug-stream check).
    void setOnChosen(std::function<void(const Json&)> onChosen) { _onChosen = std::move(onChosen); }

private:
    void _onEdited(const QString& text);
    QCoro::Task<> _search(QString text);
    void _fillRows();
    void _renderState();

    Options _options;
    Search _searchFn;
    std::function<bool()> _allowed;
    std::function<bool(const Json&)> _excluded;
    std::function<bool(const Json&)> _unavailable;

    QTimer _debounce;
    QString _pendingText;
    int _seq = 0;
    bool _searching = false;
    QList<Json> _results;
    std::optional<QString> _error;

    QLabel* _label;
    QLineEdit* _field;
    Spinner* _spinner;
    QLabel* _validation;
    QLabel* _searchError = nullptr;
    QListWidget* _list;
    QLabel* _none = nullptr;
    ResultListKeys* _keys;
    std::function<void(const Json&)> _onChosen;
};

}  // namespace veltra
