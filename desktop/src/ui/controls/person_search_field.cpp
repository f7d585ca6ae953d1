/*
 * Searches for people as the user types and lists the matches under the field. An edit goes
 * through _onEdited to the debounce timer, then to _search, which awaits the search function,
 * stores the answer in _results and rebuilds the rows. _seq numbers the searches so that an
 * outdated answer is dropped. _fillRows draws the list from _results, while _renderState derives
 * the spinner, the error and the "none" text from the current state, so it is called after each
 * change.
 */
#include "ui/controls/person_search_field.h"

#include "models/json_reader.h"
#include "ui/controls/icons.h"
#include "ui/controls/labels.h"
#include "ui/controls/result_list_keys.h"
#include "ui/controls/spinner.h"
#include "ui/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

namespace veltra {

QString PersonSearchField::displayName(const Json& r) {
    // Trimming removes the joining space when one of the two names is empty.
    return (json::textOr(r, "Prenoms") + QLatin1Char(' ') + json::textOr(r, "Nom")).trimmed();
}

QString PersonSearchField::shownContact(const Json& r) {
    if (json::member(r, "Contact1")) return json::textOr(r, "Contact1");
    if (json::member(r, "Contact2")) return json::textOr(r, "Contact2");
    return QString();
}

PersonSearchField::PersonSearchField(Options options, Search search, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _searchFn(std::move(search)) {
    const QString& prefix = _options.namePrefix;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    _label = new QLabel(_options.label, this);
    _label->setObjectName(prefix + QStringLiteral("Label"));
    _label->setProperty("fieldLabel", true);
    column->addWidget(_label);
    auto* fieldRow = new QHBoxLayout;
    _field = new QLineEdit(this);
    _field->setObjectName(prefix + QStringLiteral("Search"));
    _field->setPlaceholderText(_options.placeholder);
    _field->addAction(icon(IconId::search, AppTheme::theme.colors.fieldLabel), QLineEdit::LeadingPosition);
    _spinner = new Spinner(this, 18, AppTheme::theme.colors.primary);
    _spinner->setObjectName(prefix + QStringLiteral("Spinner"));
    fieldRow->addWidget(_field, 1);
    fieldRow->addWidget(_spinner);
    column->addLayout(fieldRow);
    _validation = makeFieldErrorLabel(prefix + QStringLiteral("Validation"), this);
    column->addWidget(_validation);
    // The error label is created only when there is a failure text, and likewise the "none" label
    // further down, so _renderState tests both pointers before use.
    if (!_options.failureText.isEmpty()) {
        _searchError = makeFieldErrorLabel(prefix + QStringLiteral("SearchError"), this);
        column->addWidget(_searchError);
    }
    _list = new QListWidget(this);
    _list->setObjectName(prefix + QStringLiteral("Results"));
    _list->setMaximumHeight(_options.listMaxHeight);
    _list->hide();
    column->addWidget(_list);
    if (!_options.noneText.isEmpty()) {
        _none = makeLabel(_options.noneText, this, {.tone = Tone::caption});
        _none->setObjectName(prefix + QStringLiteral("None"));
        _none->hide();
        column->addWidget(_none);
    }

    _debounce.setSingleShot(true);
    _debounce.setInterval(_options.delayMs);
    connect(&_debounce, &QTimer::timeout, this, [this] { _search(_pendingText); });
    // textEdited fires for the user's typing only, so clearing the field in reset() starts no
    // search. textChanged fires for both and keeps the "none" text in step with the field.
    connect(_field, &QLineEdit::textEdited, this, &PersonSearchField::_onEdited);
    connect(_field, &QLineEdit::textChanged, this, [this] { _renderState(); });
    _keys = new ResultListKeys(_field, _list,
                               {[this](int row) {
                                    if (row < 0 || row >= _results.size()) return;
                                    // Copied, because _results may have been replaced by the time
                                    // the queued call runs.
                                    const Json result = _results[row];
                                    // The list is rebuilt by the choice: not inside its own signal.
                                    QMetaObject::invokeMethod(
                                        this,
                                        [this, result] {
                                            if (_onChosen) _onChosen(result);
                                        },
                                        Qt::QueuedConnection);
                                },
                                [this] { clearResults(); }, [this] { return isSearching(); }});
    _renderState();
}

PersonSearchField::~PersonSearchField() { _debounce.stop(); }

void PersonSearchField::setLabel(const QString& text) { _label->setText(text); }

// Raising _seq makes a search still under way drop its answer. The state is emptied before the
// field, since clearing the field calls _renderState through textChanged.
void PersonSearchField::reset() {
    _debounce.stop();
    ++_seq;
    _searching = false;
    _results.clear();
    _error.reset();
    _field->clear();
    _fillRows();
    _renderState();
}

// Leaves the text, the timer and _seq alone, so a search under way can still fill the list.
void PersonSearchField::clearResults() {
    _results.clear();
    _fillRows();
    _renderState();
}

// Rebuilds the rows from the results already held, without a new search, so _unavailable is asked
// again for each of them.
void PersonSearchField::refreshRows() { _fillRows(); }

void PersonSearchField::_onEdited(const QString& text) {
    _debounce.stop();
    const QString trimmed = text.trimmed();
    // Spaces at the ends do not count: " a " is one character and empties the list at once.
    // Raising _seq also discards the answer of a search started for the longer text.
    if (trimmed.size() < 2 || (_allowed && !_allowed())) {
        ++_seq;
        _searching = false;
        _results.clear();
        _error.reset();
        _fillRows();
        _renderState();
        return;
    }
    _pendingText = trimmed;
    // Each edit restarts the delay, so only the text left after a pause is searched. Earlier rows
    // stay until that search ends.
    _debounce.start();
    _renderState();
}

QCoro::Task<> PersonSearchField::_search(QString text) {
    QPointer self(this);
    // If search 4 is still waiting when search 5 starts, _seq is 5 and the answer to 4 returns
    // without touching the rows or the spinner, which belong to 5.
    const int seq = ++_seq;
    _searching = true;
    _error.reset();
    _renderState();
    try {
        // Held in a local: g++ 12 destroys temporaries inside a co_await expression twice.
        auto searching = _searchFn(text);
        QList<Json> found = co_await std::move(searching);
        // The widget may have been destroyed during the wait, so self is tested before any member
        // is read; the catch block does the same.
        if (!self || seq != _seq) co_return;
        if (_excluded) found.removeIf(_excluded);
        _results = std::move(found);
    } catch (...) {
        if (!self || seq != _seq) co_return;
        _results.clear();
        if (!_options.failureText.isEmpty()) _error = _options.failureText;
    }
    // Reached by the latest search only, after success or failure. The rows are filled before
    // resultsLanded, so the key handler finds the new list.
    _searching = false;
    _fillRows();
    _renderState();
    _keys->resultsLanded();
}

void PersonSearchField::_fillRows() {
    _list->clear();
    for (const Json& r : _results) {
        auto* item = new QListWidgetItem(_list);
        const QString title = displayName(r);
        const QString subtitle = shownContact(r) + QStringLiteral(" · Client n° ") + json::textOr(r, "CodeClient");
        item->setData(Qt::UserRole, title);
        item->setData(Qt::UserRole + 1, subtitle);
        // The visible text is in the row widget's labels, so the item itself carries the wording
        // for screen readers.
        item->setData(Qt::AccessibleTextRole, title + QStringLiteral(", ") + subtitle);
        item->setSizeHint(QSize(0, 52));
        const bool unavailable = _unavailable && _unavailable(r);
        // Without flags the row can be neither selected nor activated, though it stays listed in
        // the inactive colour.
        if (unavailable) item->setFlags(Qt::NoItemFlags);
        auto* line = new QWidget(_list);
        auto* lineLayout = new QVBoxLayout(line);
        lineLayout->setContentsMargins(12, 4, 12, 4);
        lineLayout->setSpacing(0);
        auto* titleLabel = makeLabel(title, line, {.emphasis = "semibold", .colour = unavailable ? "inactive" : nullptr});
        // Plain text, so that characters such as < in a name are shown and not read as markup.
        titleLabel->setTextFormat(Qt::PlainText);
        auto* subtitleLabel =
            unavailable ? makeLabel(subtitle, line, {.colour = "inactive"}) : makeLabel(subtitle, line, {.tone = Tone::caption});
        subtitleLabel->setTextFormat(Qt::PlainText);
        lineLayout->addWidget(titleLabel);
        lineLayout->addWidget(subtitleLabel);
        // Lets clicks pass through the row widget to the list, which would otherwise not see them.
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        _list->setItemWidget(item, line);
    }
    _list->setVisible(!_results.isEmpty());
}

void PersonSearchField::_renderState() {
    _spinner->setRunning(_searching);
    if (_searchError) {
        _searchError->setText(_error.value_or(QString()));
        _searchError->setVisible(_error.has_value());
    }
    // Shown only for a finished search's empty result or while a search is pending: "a" is too
    // short, and a running search, a listed result or an error each hide it.
    if (_none) _none->setVisible(_field->text().trimmed().size() >= 2 && !_searching && _results.isEmpty() && !_error);
}

}  // namespace veltra
