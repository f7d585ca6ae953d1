// The account statement tab of the reports page.
#include "network/api_client.h"
#include "providers/desktop_providers.h"
#include "services/pdf_export_service.h"
#include "ui/controls/date_picker_dialog.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/icons.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/result_list_keys.h"
#include "ui/controls/spinner.h"
#include "ui/pages/reports/report_page.h"
#include "ui/pages/reports/report_widgets.h"
#include "utils/formatters.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

namespace {
using report_ui::jsonText;
using report_ui::listOf;
using report_ui::member;
using report_ui::money;

QString produitName(const Json& result) {
    const Json* p = member(result, "produit");
    return p && p->is_object() ? jsonText(*p, "NomProduit") : QString();
}
}  // namespace

ReleveCompteTab::ReleveCompteTab(Container& container, QWidget* parent)
    : QWidget(parent),
      _container(container),
      _startDate(container.read(platformServicesProvider).now().addSecs(-2592000)),
      _endDate(container.read(platformServicesProvider).now()) {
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
    _search->addAction(new QAction(lineIcon(LineIcon::search, QColor(0x64, 0x74, 0x8B)), QString(), _search), QLineEdit::LeadingPosition);
    _searchSpinner = new Spinner(this, 18, QColor(0x14, 0xC5, 0x07));
    _clearButton = report_ui::iconButton(QStringLiteral("✕"), QStringLiteral("Effacer"), QStringLiteral("releveClear"), this);
    fieldRow->addWidget(_search, 1);
    fieldRow->addWidget(_searchSpinner);
    fieldRow->addWidget(_clearButton);
    searchColumn->addLayout(fieldRow);
    _resultList = new QListWidget(this);
    _resultList->setObjectName(QStringLiteral("releveResults"));
    _resultList->setMaximumHeight(200);
    searchColumn->addWidget(_resultList);
    top->addLayout(searchColumn, 1);
    _startButton = report_ui::textButton(QString(), QStringLiteral("releveStart"), this);
    _endButton = report_ui::textButton(QString(), QStringLiteral("releveEnd"), this);
    auto* generer = report_ui::actionButton(QStringLiteral("Generer"), QStringLiteral("releveGenerer"), this);
    top->addWidget(_startButton, 0, Qt::AlignTop);
    top->addWidget(_endButton, 0, Qt::AlignTop);
    top->addWidget(generer, 0, Qt::AlignTop);
    layout->addLayout(top);

    _stack = new QStackedWidget(this);
    _stack->addWidget(new QWidget);
    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    _spinner = new Spinner(loading, 36, QColor(0x14, 0xC5, 0x07));
    loadingLayout->addWidget(_spinner, 0, Qt::AlignCenter);
    _stack->addWidget(loading);
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 8, 0, 0);
    auto* summary = report_ui::card(content);
    auto* summaryLayout = new QVBoxLayout(summary);
    summaryLayout->setContentsMargins(16, 12, 16, 12);
    auto* headRow = new QHBoxLayout;
    _headline = new QLabel(summary);
    _headline->setObjectName(QStringLiteral("releveHeadline"));
    _headline->setStyleSheet(QStringLiteral("font-weight: 500; font-size: 11pt;"));
    auto* save = report_ui::actionButton(QStringLiteral("Enregistrer PDF"), QStringLiteral("releveSave"), summary);
    headRow->addWidget(_headline, 1);
    headRow->addWidget(save);
    summaryLayout->addLayout(headRow);
    _soldes = new QLabel(summary);
    _soldes->setObjectName(QStringLiteral("releveSoldes"));
    _soldes->setTextFormat(Qt::RichText);
    summaryLayout->addWidget(_soldes);
    contentLayout->addWidget(summary);
    auto* tableCard = report_ui::card(content);
    auto* cardLayout = new QVBoxLayout(tableCard);
    cardLayout->setContentsMargins(1, 1, 1, 1);
    _table = report_ui::table({QStringLiteral("Date"), QStringLiteral("Operation"), QStringLiteral("Debit"),
                               QStringLiteral("Credit"), QStringLiteral("Solde")},
                              QStringLiteral("releveTable"), tableCard);
    for (int c = 2; c < 5; ++c) _table->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    cardLayout->addWidget(_table);
    contentLayout->addWidget(tableCard, 1);
    _stack->addWidget(content);
    layout->addWidget(_stack, 1);

    connect(_search, &QLineEdit::textEdited, this, [this](const QString& text) { _searchComptes(text); });
    connect(_clearButton, &QToolButton::clicked, this, [this] { _clear(); });
    new ResultListKeys(_search, _resultList,
                       {[this](int row) {
                            if (row >= 0 && row < _results.size()) _selectCompte(_results[row]);
                        },
                        [this] { _resultList->hide(); },
                        [this] { return _searching; }});
    connect(_startButton, &QPushButton::clicked, this, [this] { _pickDate(true); });
    connect(_endButton, &QPushButton::clicked, this, [this] { _pickDate(false); });
    connect(generer, &QPushButton::clicked, this, [this] { _load(); });
    connect(save, &QPushButton::clicked, this, [this] { _saveReport(); });
    _render();
    _renderResults();
}

QCoro::Task<> ReleveCompteTab::_searchComptes(QString text) {
    if (text.size() < 2) {
        _results.clear();
        _renderResults();
        co_return;
    }
    QPointer self(this);
    ApiClient& api = _container.read(desktopApiClientProvider);
    _searching = true;
    ++_pendingSearches;
    _renderResults();
    QueryParams query{{QString::fromLatin1("q"), text}};
    const QString path = QString::fromLatin1("/api/v1/reports/comptes/search");
    try {
        const HttpResponse response = co_await api.httpClient.get(path, std::move(query));
        if (!self) co_return;
        QList<Json> results;
        for (const Json& r : listOf(response.data, "data")) results.append(r);
        _results = std::move(results);
    } catch (...) {
        if (!self) co_return;
    }
    --_pendingSearches;
    _searching = _pendingSearches > 0;
    _renderResults();
    if (!_searching)
        if (auto* keys = _search->findChild<ResultListKeys*>(QString(), Qt::FindDirectChildrenOnly)) keys->resultsLanded();
}

void ReleveCompteTab::_selectCompte(const Json& result) {
    _codeCompte = jsonText(result, "CodeCompte");
    _holder = jsonText(result, "titulaire");
    _search->setText(*_holder + QStringLiteral(" - ") + *_codeCompte + QStringLiteral(" (") + produitName(result) + u')');
    _results.clear();
    _renderResults();
}

void ReleveCompteTab::_clear() {
    _search->clear();
    _codeCompte.reset();
    _holder.reset();
    _statement.reset();
    _results.clear();
    _renderResults();
    _render();
}

void ReleveCompteTab::_pickDate(bool start) {
    const QDateTime now = _container.read(platformServicesProvider).now();
    QDateTime& target = start ? _startDate : _endDate;
    const QDate last = start ? now.date() : now.addSecs(86400).date();
    if (auto picked = pickDate(this, {target.date(), QDate(2017, 1, 1), last, {}})) {
        target = QDateTime(*picked, target.time());
        _render();
    }
}

QCoro::Task<> ReleveCompteTab::_load() {
    if (!_codeCompte || _codeCompte->isEmpty()) {
        showMessage(this, QStringLiteral("Selectionnez un compte"), MessageStyle(MessageColors::warning, 4000));
        co_return;
    }
    QPointer self(this);
    Container& container = _container;
    _loading = true;
    _render();
    QString from = _startDate.toString(QString::fromLatin1("yyyy-MM-dd"));
    QString to = _endDate.toString(QString::fromLatin1("yyyy-MM-dd"));
    try {
        Json answer = co_await container.read(reportRemoteDataSourceProvider).getReleveCompte(*_codeCompte, from, to);
        if (!self) co_return;
        _statement = std::move(answer);
    } catch (...) {
        if (!self) co_return;
        showError(this, std::current_exception());
    }
    _loading = false;
    _render();
}

QCoro::Task<> ReleveCompteTab::_saveReport() {
    if (!_statement) co_return;
    QPointer self(this);
    try {
        co_await PdfExportService::exportReleveCompte(_container, *_statement, this, ReportPage::_cashierName(_container));
    } catch (...) {
        if (self) showError(this, std::current_exception());
    }
}

void ReleveCompteTab::_renderResults() {
    _searchSpinner->setRunning(_searching);
    _clearButton->setVisible(!_searching && _codeCompte.has_value());
    _resultList->clear();
    for (const Json& result : _results) {
        auto* item = new QListWidgetItem(_resultList);
        auto* row = new QWidget;
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(8, 4, 8, 4);
        auto* texts = new QVBoxLayout;
        const QString holder = jsonText(result, "titulaire");
        const QString code = jsonText(result, "CodeCompte");
        auto* title = new QLabel(holder.isEmpty() ? code : holder);
        title->setObjectName(QStringLiteral("releveResultTitle"));
        auto* subtitle = new QLabel(code + QStringLiteral(" - ") + produitName(result));
        subtitle->setStyleSheet(QStringLiteral("color: #757575; font-size: 9pt;"));
        texts->addWidget(title);
        texts->addWidget(subtitle);
        auto* solde = new QLabel(money(result, "solde"));
        solde->setStyleSheet(QStringLiteral("font-weight: bold;"));
        h->addLayout(texts, 1);
        h->addWidget(solde);
        item->setSizeHint(row->sizeHint());
        _resultList->setItemWidget(item, row);
    }
    _resultList->setVisible(!_results.isEmpty());
}

void ReleveCompteTab::_render() {
    _startButton->setText(QStringLiteral("▦  Du ") + _startDate.toString(QStringLiteral("dd/MM/yyyy")));
    _endButton->setText(QStringLiteral("Au ") + _endDate.toString(QStringLiteral("dd/MM/yyyy")));
    _spinner->setRunning(_loading);
    if (_loading) {
        _stack->setCurrentIndex(1);
        return;
    }
    if (!_statement) {
        _stack->setCurrentIndex(0);
        return;
    }
    const Json& s = *_statement;
    const Json* compte = member(s, "compte");
    const Json c = compte && compte->is_object() ? *compte : Json::object();
    QString holder = jsonText(c, "Titulaire");
    if (holder.isEmpty()) holder = _holder.value_or(QString());
    _headline->setText(holder + QStringLiteral(" — ") + jsonText(c, "CodeCompte") + QStringLiteral(" (") +
                       jsonText(c, "Produit") + u')');
    _soldes->setText(QStringLiteral("Solde initial: %1&nbsp;&nbsp;&nbsp;&nbsp;<b>Solde final: %2</b>")
                         .arg(money(s, "solde_initial").toHtmlEscaped(), money(s, "solde_final").toHtmlEscaped()));
    const Json rows = listOf(s, "mouvements");
    _table->setRowCount(int(rows.size()));
    int r = 0;
    for (const Json& row : rows) {
        const Json* date = member(row, "DateSaisie");
        QString operation = jsonText(row, "LibelleTypeOperation");
        if (operation.isEmpty()) operation = jsonText(row, "CodeTypeOperation");
        _table->setItem(r, 0, report_ui::cell(formatDateTime(date && !date->is_null() ? std::optional(jsonText(date)) : std::nullopt)));
        _table->setItem(r, 1, report_ui::cell(operation));
        _table->setItem(r, 2, report_ui::cell(money(row, "Debit"), true));
        _table->setItem(r, 3, report_ui::cell(money(row, "Credit"), true));
        _table->setItem(r, 4, report_ui::cell(money(row, "Solde"), true));
        ++r;
    }
    _stack->setCurrentIndex(2);
}

}  // namespace veltra
