// The account statement tab of the reports page.
#include "network/api_client.h"
#include "models/json_reader.h"
#include "providers/desktop_providers.h"
#include "services/pdf_export_service.h"
#include "ui/controls/card.h"
#include "ui/controls/system_dialogs.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/icons.h"
#include "ui/controls/labels.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/result_list_keys.h"
#include "ui/controls/spinner.h"
#include "ui/pages/reports/report_page.h"
#include "ui/pages/reports/report_widgets.h"
#include "utils/formatters.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

namespace {
using report_ui::money;

// The product is a nested object of a search hit, so its name needs two steps: "produit", then
// "NomProduit".
QString produitName(const Json& result) { return json::textOr(json::value(result, "produit"), "NomProduit"); }
}  // namespace

// The member order matters here: _state is declared before _loader, so the view exists when the
// loader receives it. The opening period is the last 30 days, as 2592000 = 30 × 86400 seconds. The
// constructor starts no request; loading waits for the Generer button.
ReleveCompteTab::ReleveCompteTab(Container& container, QWidget* parent)
    : QWidget(parent),
      _container(container),
      _startDate(container.read(platformServicesProvider).now().addSecs(-2592000)),
      _endDate(container.read(platformServicesProvider).now()),
      _state(new StateView(this)),
      // A failure keeps the statement shown; the message says it.
      _loader(this, _state, keepShownOnFailure()) {
    setObjectName(QStringLiteral("releveCompteTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 0);

    auto* top = new QHBoxLayout;
    auto* searchColumn = new QVBoxLayout;
    auto* fieldRow = new QHBoxLayout;
    _search = new QLineEdit(this);
    _search->setObjectName(QStringLiteral("releveSearch"));
    _search->setPlaceholderText(QStringLiteral("Rechercher par nom ou code compte"));
    _search->setToolTip(QStringLiteral("Rechercher par nom ou code compte"));
    _search->addAction(new QAction(lineIcon(LineIcon::search, AppTheme::theme.colors.fieldLabel), QString(), _search),
                       QLineEdit::LeadingPosition);
    _searchSpinner = new Spinner(this, 18, AppTheme::theme.colors.primary);
    _clearButton = makeIconButton(IconId::close, QStringLiteral("Effacer"), QStringLiteral("releveClear"), this);
    fieldRow->addWidget(_search, 1);
    fieldRow->addWidget(_searchSpinner);
    fieldRow->addWidget(_clearButton);
    searchColumn->addLayout(fieldRow);
    _resultList = new QListWidget(this);
    _resultList->setObjectName(QStringLiteral("releveResults"));
    _resultList->setMaximumHeight(200);
    searchColumn->addWidget(_resultList);
    top->addLayout(searchColumn, 1);
    _startButton = makeButton(QString(), ButtonKind::text, QStringLiteral("releveStart"), this, IconId::calendar);
    _endButton = makeButton(QString(), ButtonKind::text, QStringLiteral("releveEnd"), this);
    auto* generer = makeButton(QStringLiteral("Generer"), ButtonKind::primaryCompact, QStringLiteral("releveGenerer"), this);
    top->addWidget(_startButton, 0, Qt::AlignTop);
    top->addWidget(_endButton, 0, Qt::AlignTop);
    top->addWidget(generer, 0, Qt::AlignTop);
    layout->addLayout(top);

    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 8, 0, 0);
    auto* summary = new Card(content);
    auto* summaryLayout = summary->column(16, 6);
    auto* headRow = new QHBoxLayout;
    _headline = makeLabel(QString(), summary, {.size = "large", .emphasis = "medium"});
    _headline->setObjectName(QStringLiteral("releveHeadline"));
    auto* save = makeButton(QStringLiteral("Enregistrer PDF"), ButtonKind::primaryCompact, QStringLiteral("releveSave"), summary);
    headRow->addWidget(_headline, 1);
    headRow->addWidget(save);
    summaryLayout->addLayout(headRow);
    _soldes = new QLabel(summary);
    _soldes->setObjectName(QStringLiteral("releveSoldes"));
    _soldes->setTextFormat(Qt::RichText);
    summaryLayout->addWidget(_soldes);
    contentLayout->addWidget(summary);
    auto* tableCard = new Card(content);
    // Builds a column reader for one amount key. The lambda keeps only the pointer, which suits
    // string literals as they live as long as the program; a temporary's buffer would dangle.
    auto figure = [](const char* key) { return [key](const Json& row) { return TableCell{money(row, key)}; }; };
    _model = new RecordTableModel<Json>(
        {
            {QStringLiteral("Date"),
             [](const Json& row) {
                 const Json* date = json::member(row, "DateSaisie");
                 return TableCell{formatDateTime(json::text(date))};
             }},
            {QStringLiteral("Operation"),
             [](const Json& row) {
                 // The readable label wins; the type code fills the cell only when the label is
                 // empty.
                 QString operation = json::textOr(row, "LibelleTypeOperation");
                 if (operation.isEmpty()) operation = json::textOr(row, "CodeTypeOperation");
                 return TableCell{operation};
             }},
            {QStringLiteral("Debit"), figure("Debit"), ColumnAlign::right},
            {QStringLiteral("Credit"), figure("Credit"), ColumnAlign::right},
            {QStringLiteral("Solde"), figure("Solde"), ColumnAlign::right},
        },
        this);
    _table = new DataTable(QStringLiteral("releveTable"), tableCard);
    _table->setTableModel(_model);
    _table->setColumns(DataTable::Columns::shareWidth);
    tableCard->column(1, 0)->addWidget(_table);
    contentLayout->addWidget(tableCard, 1);
    _state->setContent(content);
    layout->addWidget(_state, 1);

    // textEdited fires on typing only, unlike textChanged, so the setText in _selectCompte and the
    // clear in _clear start no search.
    connect(_search, &QLineEdit::textEdited, this, [this](const QString& text) { _searchComptes(text); });
    connect(_clearButton, &QToolButton::clicked, this, [this] { _clear(); });
    new ResultListKeys(_search, _resultList,
                       {[this](int row) {
                            if (row >= 0 && row < _results.size()) _selectCompte(_results[row]);
                        },
                        [this] { _resultList->hide(); }, [this] { return _searching; }});
    connect(_startButton, &QPushButton::clicked, this, [this] { _pickDate(true); });
    connect(_endButton, &QPushButton::clicked, this, [this] { _pickDate(false); });
    connect(generer, &QPushButton::clicked, this, [this] { _load(); });
    connect(save, &QPushButton::clicked, this, [this] { _saveReport(); });
    _loader.setOnChanged([this] { _render(); });
    _render();
    _renderResults();
}

// text is taken by value because the coroutine outlives the signal that passed it. Below two
// characters no request is sent: "d" empties the list, "du" searches. Several searches can overlap
// while the user types, which _pendingSearches counts.
QCoro::Task<> ReleveCompteTab::_searchComptes(QString text) {
    if (text.size() < 2) {
        _results.clear();
        _renderResults();
        co_return;
    }
    // The tab can be closed during the request; self turns null then, and no member may be touched
    // after the co_await without testing it.
    QPointer self(this);
    ApiClient& api = _container.read(desktopApiClientProvider);
    _searching = true;
    // With "du" and "dup" both under way the count is 2; the first answer brings it to 1 and the
    // spinner stays on, the second to 0 and the spinner stops.
    ++_pendingSearches;
    _renderResults();
    QueryParams query{{QString::fromLatin1("q"), text}};
    const QString path = QString::fromLatin1("/api/v1/reports/comptes/search");
    try {
        const HttpResponse response = co_await api.httpClient.get(path, std::move(query));
        if (!self) co_return;
        QList<Json> results;
        for (const Json& r : json::list(response.data, "data")) results.append(r);
        _results = std::move(results);
    } catch (...) {
        if (!self) co_return;
    }
    --_pendingSearches;
    _searching = _pendingSearches > 0;
    _renderResults();
    // resultsLanded is called only when the last pending search has ended, and after the list was
    // rebuilt, so the key handler finds the final rows.
    if (!_searching)
        if (auto* keys = _search->findChild<ResultListKeys*>(QString(), Qt::FindDirectChildrenOnly)) keys->resultsLanded();
}

// Takes a hit as the account for the next _load and shows it in the field as holder, code and
// product, for example "Titulaire - 001 (Epargne)". Nothing is loaded yet.
void ReleveCompteTab::_selectCompte(const Json& result) {
    _codeCompte = json::textOr(result, "CodeCompte");
    _holder = json::textOr(result, "titulaire");
    _search->setText(*_holder + QStringLiteral(" - ") + *_codeCompte + QStringLiteral(" (") + produitName(result) + u')');
    // result can be an element of _results (the key handler passes _results[row]), so the clear
    // has to come after its last use.
    _results.clear();
    _renderResults();
}

// Returns the tab to its idle state. The loader is cancelled before the statement is dropped, and
// the redraws come last so that they see every field already reset.
void ReleveCompteTab::_clear() {
    _search->clear();
    _codeCompte.reset();
    _holder.reset();
    _loader.cancel();
    _statement.reset();
    _results.clear();
    _renderResults();
    _render();
}

// Start and end share this picker. The start can be at most today, the end at most tomorrow (86400
// seconds ahead); neither goes before 1 January 2017. Picking a date loads nothing, it only
// relabels the button through _render.
QCoro::Task<> ReleveCompteTab::_pickDate(bool start) {
    QPointer self(this);
    const QDateTime now = _container.read(platformServicesProvider).now();
    const QDate last = start ? now.date() : now.addSecs(86400).date();
    const QDate initial = (start ? _startDate : _endDate).date();
    const std::shared_ptr<SystemDialogs> dialogs = _container.readShared(systemDialogsProvider);
    const DatePickerOptions options{initial, QDate(2017, 1, 1), last, {}};
    const auto picked = co_await dialogs->pickDate(this, options);
    if (!self || !picked) co_return;
    // The reference is taken after the wait and the self test. Only the day changes; the time of
    // day is kept.
    QDateTime& target = start ? _startDate : _endDate;
    target = QDateTime(*picked, target.time());
    _render();
}

// Needs an account chosen through _selectCompte; text merely typed in the field does not count.
// Without one it warns and stops.
QCoro::Task<> ReleveCompteTab::_load() {
    if (!_codeCompte || _codeCompte->isEmpty()) {
        showMessage(this, QStringLiteral("Selectionnez un compte"), MessageStyle(MessageColors::warning, 4000));
        co_return;
    }
    // Account and dates are copied before the request, so the lambda carries fixed values even if
    // the user picks another date meanwhile.
    const QString code = *_codeCompte;
    const QString from = _startDate.toString(QString::fromLatin1("yyyy-MM-dd"));
    const QString to = _endDate.toString(QString::fromLatin1("yyyy-MM-dd"));
    auto& source = _container.read(reportRemoteDataSourceProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load([&source, code, from, to] { return source.getReleveCompte(code, from, to); },
                                [this](Json answer) { _statement = std::move(answer); });
    co_await loading;
}

// Exports the statement on display, and does nothing without one or while a load is running, since
// the answer would replace _statement.
QCoro::Task<> ReleveCompteTab::_saveReport() {
    if (!_statement || isLoading()) co_return;
    QPointer self(this);
    try {
        co_await PdfExportService::exportReleveCompte(_container, *_statement, this, ReportPage::_cashierName(_container));
    } catch (...) {
        // The error display needs the tab as its parent, so a failure after the tab is gone is
        // dropped.
        if (self) showError(this, std::current_exception());
    }
}

void ReleveCompteTab::_renderResults() {
    _searchSpinner->setRunning(_searching);
    // The clear button gives way to the spinner during a search and appears only once an account
    // is chosen.
    _clearButton->setVisible(!_searching && _codeCompte.has_value());
    _resultList->clear();
    for (const Json& result : _results) {
        auto* item = new QListWidgetItem(_resultList);
        auto* row = new QWidget;
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(8, 4, 8, 4);
        auto* texts = new QVBoxLayout;
        const QString holder = json::textOr(result, "titulaire");
        const QString code = json::textOr(result, "CodeCompte");
        auto* title = new QLabel(holder.isEmpty() ? code : holder);
        title->setObjectName(QStringLiteral("releveResultTitle"));
        auto* subtitle =
            makeLabel(code + QStringLiteral(" - ") + produitName(result), nullptr, {.size = "small", .tone = Tone::caption});
        texts->addWidget(title);
        texts->addWidget(subtitle);
        auto* solde = makeLabel(money(result, "solde"), nullptr, {.emphasis = "bold"});
        h->addLayout(texts, 1);
        h->addWidget(solde);
        // An item does not take its height from the widget placed on it, so the hint is copied by
        // hand; setItemWidget then hands the row to the list.
        item->setSizeHint(row->sizeHint());
        _resultList->setItemWidget(item, row);
    }
    _resultList->setVisible(!_results.isEmpty());
}

void ReleveCompteTab::_render() {
    // The dates are written first, even during a load, because they can be picked at that time;
    // the rest waits, as the loader calls _render again on a change.
    _startButton->setText(QStringLiteral("Du ") + _startDate.toString(QStringLiteral("dd/MM/yyyy")));
    _endButton->setText(QStringLiteral("Au ") + _endDate.toString(QStringLiteral("dd/MM/yyyy")));
    if (isLoading()) return;
    if (!_statement) {
        _state->showIdle();
        return;
    }
    const Json& s = *_statement;
    const Json& c = json::value(s, "compte");
    QString holder = json::textOr(c, "Titulaire");
    // Falls back to the holder remembered from the chosen hit when the statement names none.
    if (holder.isEmpty()) holder = _holder.value_or(QString());
    _headline->setText(holder + QStringLiteral(" — ") + json::textOr(c, "CodeCompte") + QStringLiteral(" (") +
                       json::textOr(c, "Produit") + u')');
    // The label is rich text, so the amounts are escaped. The two-argument arg fills both places
    // in one pass, so a "%2" inside the first amount would stay as it is.
    _soldes->setText(QStringLiteral("Solde initial: %1&nbsp;&nbsp;&nbsp;&nbsp;<b>Solde final: %2</b>")
                         .arg(money(s, "solde_initial").toHtmlEscaped(), money(s, "solde_final").toHtmlEscaped()));
    QList<Json> rows;
    for (const Json& row : json::list(s, "mouvements")) rows.append(row);
    _model->setRows(rows);
    _state->showContent();
}

}  // namespace veltra
