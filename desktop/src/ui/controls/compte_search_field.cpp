/*
 * Searches accounts on the server as the operator types and reports the chosen row through
 * _onSelected. An edit goes through _onChanged, which starts the debounce timer; its timeout runs
 * _search, whose answer fills _results, and _select turns one row into the selection. Handlers
 * change the state fields and then call _render, which derives the whole display from them.
 * _requestSeq numbers the edits so that a late answer to an older text is dropped. Editing or
 * clearing the text drops the selection.
 */
#include "ui/controls/compte_search_field.h"

#include "network/api_client.h"
#include "network/api_endpoints.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/icons.h"
#include "ui/controls/labels.h"
#include "ui/controls/result_list_keys.h"
#include "ui/controls/spinner.h"
#include "utils/formatters.h"

#include <QApplication>
#include <QDebug>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {
namespace {

// A missing or null key gives an empty string; a value that is not a string gives its JSON text,
// so a numeric code 4512 reads "4512".
QString textOfKey(const Json& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) return QString();
    if (it->is_string()) return toQString(*it);
    return QString::fromStdString(it->dump());
}

// A number as is; any other value's text read as a decimal number; otherwise none.
std::optional<double> _parseNum(const Json& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) return std::nullopt;
    if (it->is_number()) return it->get<double>();
    const std::string text = it->is_string() ? it->get<std::string>() : it->dump();
    return parseNumberLiteral(text);
}

QString titleOf(const Json& row) { return textOfKey(row, "CodeCompte") + QStringLiteral(" - ") + textOfKey(row, "titulaire"); }

QString subtitleOf(const Json& row) {
    QString produit;
    // The product is optional: without it the line starts at " | Solde: ".
    if (auto it = row.find("produit"); it != row.end() && it->is_object()) produit = textOfKey(*it, "NomProduit");
    return produit + QStringLiteral(" | Solde: ") + formatMoney(_parseNum(row, "solde"));
}

}  // namespace

CompteSearchField::CompteSearchField(ApiClient& apiClient, std::function<void(const Json&)> onSelected,
                                     std::function<void()> onCleared, std::optional<QString> produit, QWidget* parent)
    : QWidget(parent),
      _apiClient(apiClient),
      _onSelected(std::move(onSelected)),
      _onCleared(std::move(onCleared)),
      _produit(std::move(produit)) {
    setObjectName(QStringLiteral("compteSearchField"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    auto* label = new QLabel(QStringLiteral("Compte *"), this);
    label->setProperty("fieldLabel", true);
    layout->addWidget(label);

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    _field = new QLineEdit(this);
    _field->setObjectName(QStringLiteral("compteSearchInput"));
    _field->setPlaceholderText(QStringLiteral("Rechercher par code ou nom du titulaire..."));
    _field->addAction(icon(IconId::search, Tone::muted), QLineEdit::LeadingPosition);
    // Keeps typed text from running under the spinner and the clear button, which are children of
    // the field placed by hand in _render.
    _field->setTextMargins(0, 0, 36, 0);
    row->addWidget(_field);
    layout->addLayout(row);

    _spinner = new Spinner(_field, 18, AppTheme::theme.colors.primary);
    _spinner->setObjectName(QStringLiteral("compteSearchSpinner"));
    _clearButton = makeIconButton(IconId::close, QStringLiteral("Effacer"), QStringLiteral("compteSearchClear"), _field, 16);
    // A child of a line edit would otherwise inherit its text cursor.
    _clearButton->setCursor(Qt::ArrowCursor);
    // Clicking the button leaves the focus in the field, and Tab skips it.
    _clearButton->setFocusPolicy(Qt::NoFocus);

    _help = new QLabel(QStringLiteral("Saisissez au moins 2 caractères, puis choisissez un résultat."), this);
    _help->setProperty("helpText", true);
    _help->setWordWrap(true);
    layout->addWidget(_help);
    _validation = new QLabel(QStringLiteral("Sélectionnez un compte dans les résultats."), this);
    _validation->setObjectName(QStringLiteral("compteSearchValidation"));
    _validation->setProperty("fieldError", true);
    _validation->hide();
    layout->addWidget(_validation);

    _panel = new QFrame(this);
    _panel->setObjectName(QStringLiteral("compteSearchPanel"));
    _panel->setProperty("popup", true);
    auto* shadow = new QGraphicsDropShadowEffect(_panel);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 4);
    shadow->setColor(AppTheme::theme.colors.shadow);
    _panel->setGraphicsEffect(shadow);
    _panel->setMaximumHeight(250);
    auto* panelLayout = new QVBoxLayout(_panel);
    panelLayout->setContentsMargins(8, 8, 8, 8);
    _panelText = new QLabel(_panel);
    _panelText->setObjectName(QStringLiteral("compteSearchMessage"));
    _panelText->setWordWrap(true);
    _panelText->setAlignment(Qt::AlignCenter);
    _list = new QListWidget(_panel);
    _list->setObjectName(QStringLiteral("compteSearchResults"));
    prepareResultList(_list);
    panelLayout->addWidget(_panelText);
    panelLayout->addWidget(_list);
    _panel->hide();
    layout->addWidget(_panel);

    _debounce.setSingleShot(true);
    _debounce.setInterval(kDebounceMs);
    // Reading _requestSeq at the timeout is right because _onChanged and _clear both stop the
    // timer and raise the number: a timer that fires belongs to the latest edit.
    connect(&_debounce, &QTimer::timeout, this, [this] { _search(_pendingText, _requestSeq); });
    connect(_field, &QLineEdit::textEdited, this, &CompteSearchField::_onChanged);
    connect(_clearButton, &QToolButton::clicked, this, &CompteSearchField::_clear);
    _keys = new ResultListKeys(_field, _list,
                               {[this](int row) { _select(row); },
                                [this] {
                                    _showResults = false;  // the rows stay in memory
                                    _render();
                                },
                                [this] { return _isSearching || _debounce.isActive(); }});
    // Clicks elsewhere in the window never reach this widget, so eventFilter has to watch the
    // whole application.
    qApp->installEventFilter(this);
    // Needs every child widget above to exist.
    _render();
}

CompteSearchField::~CompteSearchField() { _debounce.stop(); }

// From the first call on, _render shows the message whenever no account is selected. Typed text
// alone does not count; a row must have been chosen.
bool CompteSearchField::validate() {
    _validated = true;
    _render();
    return _selectedCode.has_value();
}

void CompteSearchField::_onChanged(const QString& text) {
    _debounce.stop();
    // The text no longer matches the chosen account. _onCleared runs once, on the first edit after
    // a selection, not on each further key.
    if (_selectedCode) {
        _selectedCode.reset();
        if (_onCleared) _onCleared();
    }
    // Raised for short texts too: going from "ab" to "a" must also discard the answer still due
    // for "ab".
    ++_requestSeq;
    _error.reset();
    if (text.size() >= 2) {
        // Set before any request leaves, so the waiting message also covers the debounce delay.
        _isSearching = true;
        _showResults = true;
        _results.clear();
        _pendingText = text;
        _debounce.start();
    } else {
        _results.clear();
        _showResults = false;
        _isSearching = false;
    }
    _render();
}

// The text is taken by value because the coroutine outlives the caller's string across co_await.
QCoro::Task<> CompteSearchField::_search(QString text, int number) {
    // The widget can be destroyed while the request runs; self then turns null.
    QPointer self(this);
    _isSearching = true;
    _render();
    QueryParams query{{QStringLiteral("q"), text}};
    if (_produit) query.emplace_back(QStringLiteral("produit"), *_produit);
    try {
        auto response = co_await _apiClient.httpClient.get(ApiEndpoints::comptesSearch, std::move(query));
        // self is tested first, as _requestSeq is a member. If "ab" went out as 1 and "abc" raised
        // the number to 2, answer 1 stops here and leaves _isSearching to the newer search.
        if (!self || number != _requestSeq) co_return;
        // Lands in the catch below and shows the error message. An object without a "data" array
        // instead counts as no result.
        if (!response.data.is_object()) throw std::runtime_error("search answer is not an object");
        QList<Json> rows;
        if (auto it = response.data.find("data"); it != response.data.end() && it->is_array()) {
            for (const auto& row : *it) rows.push_back(row);
        }
        _results = std::move(rows);
        _showResults = true;
        _isSearching = false;
        _render();
        // Called after _render, so that _list already holds the rows of this answer.
        _keys->resultsLanded();
        co_return;
    } catch (...) {
        // A failure of an outdated request is dropped like an outdated answer.
        if (!self || number != _requestSeq) co_return;
        qDebug().noquote() << "CompteSearchField ERROR: " << errorLogText(std::current_exception());
        _isSearching = false;
        _error = QStringLiteral("Recherche impossible. Vérifiez la connexion ou vos droits, puis réessayez.");
        _showResults = true;
    }
    _render();
    _keys->resultsLanded();
}

void CompteSearchField::_select(int index) {
    // Rows of _list and _results share the same index; an index that no longer fits, for instance
    // after an edit emptied _results, is ignored.
    if (index < 0 || index >= _results.size()) return;
    // A copy, so the row given to _onSelected stays valid even if the handler leads to _results
    // being emptied.
    const Json row = _results[index];
    _selectedCode = textOfKey(row, "CodeCompte");
    _error.reset();
    _field->setText(titleOf(row));  // not an edit: textEdited is not emitted
    _showResults = false;
    _render();
    // Hiding the list moved the focus on as a Tab would, selecting the whole text: typing then
    // continues the text instead of replacing it.
    if (_field->hasFocus() || !window()->focusWidget() || isAncestorOf(window()->focusWidget())) {
        _field->setFocus(Qt::OtherFocusReason);
    }
    _field->deselect();
    _field->end(false);
    // Last, so that the handler finds the selection, the text and the panel already settled.
    if (_onSelected) _onSelected(row);
}

void CompteSearchField::_clear() {
    _debounce.stop();
    // clear() does not emit textEdited, so _onChanged does not run and its resets are repeated
    // here.
    _field->clear();
    _selectedCode.reset();
    // Makes an answer still on its way outdated; otherwise it would reopen the panel under an
    // empty field.
    ++_requestSeq;
    if (_onCleared) _onCleared();
    _results.clear();
    _showResults = false;
    _isSearching = false;
    _render();
}

// The panel shows one state, tested in this order: searching, error, no result, rows. The order
// matters because _onChanged empties _results while searching, which would otherwise read as "no
// account found".
void CompteSearchField::_render() {
    const int h = _field->sizeHint().height();
    _spinner->setRunning(_isSearching);
    _clearButton->setVisible(!_isSearching && !_field->text().isEmpty());
    _spinner->move(_field->width() - 32, (h - _spinner->height()) / 2);
    _clearButton->move(_field->width() - 36, (h - _clearButton->sizeHint().height()) / 2);
    _validation->setVisible(_validated && !_selectedCode);

    _panel->setVisible(_showResults);
    if (!_showResults) return;
    // Rows are rebuilt on each call with the panel open, so the old ones must go first.
    _list->clear();
    if (_isSearching) {
        _panelText->setText(QStringLiteral("Recherche en cours..."));
        setTextStyle(_panelText, {.tone = Tone::muted});
        _panelText->show();
        _list->hide();
    } else if (_error) {
        _panelText->setText(*_error);
        setTextStyle(_panelText, {.tone = Tone::danger});
        _panelText->show();
        _list->hide();
    } else if (_results.isEmpty()) {
        _panelText->setText(QStringLiteral("Aucun compte trouvé. Vérifiez le code, le nom ou le produit du compte."));
        setTextStyle(_panelText, {.tone = Tone::muted});
        _panelText->show();
        _list->hide();
    } else {
        _panelText->hide();
        for (const Json& row : _results) {
            auto* item = new QListWidgetItem(titleOf(row) + QLatin1Char('\n') + subtitleOf(row), _list);
            // Title and subtitle are also stored apart from the two-line item text, under two
            // separate roles.
            item->setData(Qt::UserRole, titleOf(row));
            item->setData(Qt::UserRole + 1, subtitleOf(row));
        }
        _list->show();
        // Counts 48 pixels a row: 3 rows give 148, while 5 would give 244 and are held to 230,
        // which fits the panel's 250 less its two margins of 8; the rest scrolls.
        _list->setFixedHeight(std::min(230, int(_results.size()) * 48 + 4));
    }
}

bool CompteSearchField::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && _showResults) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Presses on the field or inside the panel are descendants of this widget and keep the
        // panel open.
        if (widget && widget->isWindow() == false && !isAncestorOf(widget) && widget != this) {
            _showResults = false;  // the rows stay in memory
            _render();
        }
    }
    // The press is not consumed, so the click that closes the panel still acts on its target.
    return QWidget::eventFilter(watched, event);
}

}  // namespace veltra
