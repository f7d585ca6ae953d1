#pragma once
// The account picker of the teller forms: searches the server from 2 characters, 300 ms after the
// last keystroke, and keeps only the answer of the latest edit. Keys as ResultListKeys says: the
// focus stays in the field, arrows move in the results, Return chooses, Escape closes.
#include "models/json.h"

#include <QCoroTask>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QFrame;
class QToolButton;
class QStackedWidget;

namespace veltra {

class ApiClient;
class ResultListKeys;
class Spinner;

class CompteSearchField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDebounceMs = 300;

    CompteSearchField(ApiClient& apiClient, std::function<void(const Json&)> onSelected, std::function<void()> onCleared = {},
                      std::optional<QString> produit = std::nullopt, QWidget* parent = nullptr);
    ~CompteSearchField() override;

    // Form validation: fails (and shows its message) while no row is selected.
    bool validate();
    std::optional<QString> selectedCode() const { return _selectedCode; }
    const QList<Json>& results() const { return _results; }
    bool isSearching() const { return _isSearching; }
    bool resultsShown() const { return _showResults; }
    QLineEdit* lineEdit() const { return _field; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _onChanged(const QString& text);
    QCoro::Task<> _search(QString text, int number);
    void _select(int row);
    void _clear();
    void _render();

    ApiClient& _apiClient;
    std::function<void(const Json&)> _onSelected;
    std::function<void()> _onCleared;
    std::optional<QString> _produit;

    QTimer _debounce;
    QString _pendingText;
    int _requestSeq = 0;
    QList<Json> _results;
    bool _isSearching = false;
    bool _showResults = false;
    std::optional<QString> _error;
    std::optional<QString> _selectedCode;
    bool _validated = false;

    QLineEdit* _field;
    Spinner* _spinner;
    QToolButton* _clearButton;
    QLabel* _help;
    QLabel* _validation;
    QFrame* _panel;
    QLabel* _panelText;
    QListWidget* _list;
    ResultListKeys* _keys;
};

}  // namespace veltra
