// The daily and global control tabs of the reports page.
#include "providers/desktop_providers.h"
#include "models/json_reader.h"
#include "services/pdf_export_service.h"
#include "ui/controls/system_dialogs.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/spinner.h"
#include "ui/pages/reports/report_page.h"
#include "ui/pages/reports/report_widgets.h"
#include "utils/formatters.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

namespace {

using report_ui::money;

// A count as the export prints it: "0" when missing.
QString countText(const Json& object, const char* key) {
    return json::text(object, key).value_or(QStringLiteral("0"));
}

QString typeLabel(const Json& row) {
    QString label = json::textOr(row, "LibelleTypeOperation");
    if (label.isEmpty()) label = json::textOr(row, "CodeTypeOperation");
    return label;
}

QString productLabel(const Json& row) {
    QString label = json::textOr(row, "NomProduit");
    if (label.isEmpty()) label = json::textOr(row, "CodeProduit");
    return label;
}

QTableWidget* fixedTable(const QStringList& headers, const QString& name, QWidget* parent) {
    auto* t = report_ui::table(headers, name, parent);
    for (int c = 1; c < headers.size(); ++c) t->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return t;
}

void fitHeight(QTableWidget* t) {
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    int h = t->horizontalHeader()->sizeHint().height() + 4;
    for (int r = 0; r < t->rowCount(); ++r) h += t->rowHeight(r);
    t->setFixedHeight(h);
}

QLabel* heading(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 11pt; margin-top: 8px;"));
    return l;
}

}  // namespace

// --- Controle Journalier ------------------------------------------------------------------------

ControleJournalierTab::ControleJournalierTab(Container& container, QWidget* parent)
    : QWidget(parent), _container(container), _date(container.read(platformServicesProvider).now()) {
    setObjectName(QStringLiteral("controleJournalierTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 0);
    auto* controls = new QHBoxLayout;
    _dateButton = report_ui::textButton(QString(), QStringLiteral("controleJournalierDate"), this);
    auto* charger = report_ui::actionButton(QStringLiteral("Charger"), QStringLiteral("controleJournalierCharger"), this);
    controls->addWidget(_dateButton);
    controls->addWidget(charger);
    controls->addStretch();
    layout->addLayout(controls);

    _stack = new QStackedWidget(this);
    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    _spinner = new Spinner(loading, 36, QColor(0x14, 0xC5, 0x07));
    loadingLayout->addWidget(_spinner, 0, Qt::AlignCenter);
    _stack->addWidget(loading);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    _body = new QWidget;
    _bodyLayout = new QVBoxLayout(_body);
    scroll->setWidget(_body);
    _stack->addWidget(scroll);
    layout->addWidget(_stack, 1);

    connect(_dateButton, &QPushButton::clicked, this, [this] { _pickDate(); });
    connect(charger, &QPushButton::clicked, this, [this] { _load(); });
    _render();
    _load();
}

QCoro::Task<> ControleJournalierTab::_pickDate() {
    QPointer self(this);
    const QDate today = _container.read(platformServicesProvider).now().date();
    const std::shared_ptr<SystemDialogs> dialogs = _container.readShared(systemDialogsProvider);
    const DatePickerOptions options{_date.date(), QDate(2020, 1, 1), today, {}};
    const auto picked = co_await dialogs->pickDate(this, options);
    if (!self || !picked) co_return;
    _date = QDateTime(*picked, _date.time());
    _render();
}

QCoro::Task<> ControleJournalierTab::_load() {
    QPointer self(this);
    Container& container = _container;
    _loading = true;
    _render();
    QString day = _date.toString(QString::fromLatin1("yyyy-MM-dd"));
    try {
        Json answer = co_await container.read(reportRemoteDataSourceProvider).getControleJournalier(day);
        if (!self) co_return;
        _report = std::move(answer);
    } catch (...) {
        if (!self) co_return;
        showError(this, std::current_exception());
    }
    _loading = false;
    _render();
}

namespace {
report_ui::TableExport journalierExport(const Json& report, const QDateTime& date) {
    report_ui::TableExport e;
    for (const Json& row : json::list(report, "par_type_operation"))
        e.rows.append({QStringLiteral("Type d’opération"), typeLabel(row), countText(row, "nb_operations"),
                       money(row, "total_debits"), money(row, "total_credits")});
    for (const Json& row : json::list(report, "par_guichet"))
        e.rows.append({QStringLiteral("Guichet"), json::textOr(row, "Guichet"), countText(row, "nb_operations"),
                       money(row, "total_debits"), money(row, "total_credits")});
    e.info = {QStringLiteral("Date : ") + date.toString(QStringLiteral("dd/MM/yyyy")),
              QStringLiteral("Total opérations : ") + countText(report, "total_operations"),
              QStringLiteral("Total débits : ") + money(report, "total_debits"),
              QStringLiteral("Total crédits : ") + money(report, "total_credits")};
    e.fileName = QStringLiteral("controle_journalier_") + date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".pdf");
    e.headers = {QStringLiteral("Regroupement"), QStringLiteral("Type / guichet"), QStringLiteral("Opérations"),
                 QStringLiteral("Débits"), QStringLiteral("Crédits")};
    e.title = QStringLiteral("Contrôle journalier");
    return e;
}

report_ui::TableExport globalExport(const Json& report, const QDateTime& now) {
    report_ui::TableExport e;
    for (const Json& row : json::list(report, "par_produit"))
        e.rows.append({productLabel(row), countText(row, "nb_comptes"), money(row, "total_soldes")});
    e.fileName = QStringLiteral("controle_global_") + now.toString(QStringLiteral("yyyyMMdd_HHmm")) + QStringLiteral(".pdf");
    e.headers = {QStringLiteral("Produit"), QStringLiteral("Nombre de comptes"), QStringLiteral("Total soldes")};
    e.info = {QStringLiteral("Total comptes : ") + countText(report, "total_comptes"),
              QStringLiteral("Total soldes : ") + money(report, "total_soldes")};
    e.title = QStringLiteral("Contrôle global des comptes");
    return e;
}
}  // namespace

QCoro::Task<> ControleJournalierTab::_saveReport() {
    if (!_report) co_return;
    QPointer self(this);
    report_ui::TableExport e = journalierExport(*_report, _date);
    QString cashier = ReportPage::_cashierName(_container);
    try {
        co_await PdfExportService::exportTableReport(_container, this, e.fileName, e.headers, e.rows, cashier, e.info, e.title);
    } catch (...) {
        if (self) showError(this, std::current_exception());
    }
}

void ControleJournalierTab::_render() {
    _dateButton->setText(QStringLiteral("▦  ") + _date.toString(QStringLiteral("dd/MM/yyyy")));
    _spinner->setRunning(_loading);
    _stack->setCurrentIndex(_loading ? 0 : 1);
    if (_loading) return;
    // Rebuild the report's view.
    while (QLayoutItem* item = _bodyLayout->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    if (!_report) {
        _bodyLayout->addStretch();
        return;
    }
    const Json& report = *_report;
    auto* saveRow = new QWidget(_body);
    auto* saveLayout = new QHBoxLayout(saveRow);
    saveLayout->setContentsMargins(0, 0, 0, 0);
    saveLayout->addStretch();
    auto* save = report_ui::actionButton(QStringLiteral("Enregistrer le rapport PDF"), QStringLiteral("controleJournalierSave"), saveRow);
    connect(save, &QPushButton::clicked, this, [this] { _saveReport(); });
    saveLayout->addWidget(save);
    _bodyLayout->addWidget(saveRow);

    auto* total = new QLabel(QStringLiteral("Total operations: ") + json::textOr(report, "total_operations"), _body);
    total->setObjectName(QStringLiteral("controleJournalierTotal"));
    total->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* debits = new QLabel(QStringLiteral("Total debits: ") + money(report, "total_debits"), _body);
    debits->setObjectName(QStringLiteral("controleJournalierDebits"));
    auto* credits = new QLabel(QStringLiteral("Total credits: ") + money(report, "total_credits"), _body);
    credits->setObjectName(QStringLiteral("controleJournalierCredits"));
    _bodyLayout->addWidget(total);
    _bodyLayout->addWidget(debits);
    _bodyLayout->addWidget(credits);

    _bodyLayout->addWidget(heading(QStringLiteral("Par type d'operation"), _body));
    auto* types = fixedTable({QStringLiteral("Type"), QStringLiteral("Nb"), QStringLiteral("Debits"), QStringLiteral("Credits")},
                             QStringLiteral("controleJournalierTypes"), _body);
    const Json typeRows = json::list(report, "par_type_operation");
    types->setRowCount(int(typeRows.size()));
    int r = 0;
    for (const Json& row : typeRows) {
        types->setItem(r, 0, report_ui::cell(typeLabel(row)));
        types->setItem(r, 1, report_ui::cell(json::textOr(row, "nb_operations"), true));
        types->setItem(r, 2, report_ui::cell(money(row, "total_debits"), true));
        types->setItem(r, 3, report_ui::cell(money(row, "total_credits"), true));
        ++r;
    }
    fitHeight(types);
    _bodyLayout->addWidget(types);

    _bodyLayout->addWidget(heading(QStringLiteral("Par guichet"), _body));
    auto* desks = fixedTable({QStringLiteral("Guichet"), QStringLiteral("Nb"), QStringLiteral("Debits"), QStringLiteral("Credits")},
                             QStringLiteral("controleJournalierGuichets"), _body);
    const Json deskRows = json::list(report, "par_guichet");
    desks->setRowCount(int(deskRows.size()));
    r = 0;
    for (const Json& row : deskRows) {
        desks->setItem(r, 0, report_ui::cell(json::textOr(row, "Guichet")));
        desks->setItem(r, 1, report_ui::cell(json::textOr(row, "nb_operations"), true));
        desks->setItem(r, 2, report_ui::cell(money(row, "total_debits"), true));
        desks->setItem(r, 3, report_ui::cell(money(row, "total_credits"), true));
        ++r;
    }
    fitHeight(desks);
    _bodyLayout->addWidget(desks);
    _bodyLayout->addStretch();
}

// --- Controle Global ----------------------------------------------------------------------------

ControleGlobalTab::ControleGlobalTab(Container& container, QWidget* parent) : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("controleGlobalTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 0);
    auto* head = new QHBoxLayout;
    head->addWidget(report_ui::title(QStringLiteral("Controle Global des Comptes"), 16, this));
    head->addStretch();
    _saveButton = report_ui::actionButton(QStringLiteral("Enregistrer PDF"), QStringLiteral("controleGlobalSave"), this);
    auto* refresh = report_ui::iconButton(QStringLiteral("⟳"), QStringLiteral("Actualiser"), QStringLiteral("controleGlobalRefresh"), this);
    head->addWidget(_saveButton);
    head->addWidget(refresh);
    layout->addLayout(head);

    _stack = new QStackedWidget(this);
    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    _spinner = new Spinner(loading, 36, QColor(0x14, 0xC5, 0x07));
    loadingLayout->addWidget(_spinner, 0, Qt::AlignCenter);
    _stack->addWidget(loading);
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    _totals = new QLabel(content);
    _totals->setObjectName(QStringLiteral("controleGlobalTotals"));
    _totals->setTextFormat(Qt::RichText);
    contentLayout->addWidget(_totals);
    auto* tableCard = report_ui::card(content);
    auto* cardLayout = new QVBoxLayout(tableCard);
    cardLayout->setContentsMargins(1, 1, 1, 1);
    _table = fixedTable({QStringLiteral("Produit"), QStringLiteral("Nb comptes"), QStringLiteral("Total soldes")},
                        QStringLiteral("controleGlobalTable"), tableCard);
    cardLayout->addWidget(_table);
    contentLayout->addWidget(tableCard, 1);
    _stack->addWidget(content);
    _stack->addWidget(new QWidget);
    layout->addWidget(_stack, 1);

    connect(_saveButton, &QPushButton::clicked, this, [this] { _saveReport(); });
    connect(refresh, &QToolButton::clicked, this, [this] { _load(); });
    _render();
    _load();
}

QCoro::Task<> ControleGlobalTab::_load() {
    QPointer self(this);
    Container& container = _container;
    _loading = true;
    _render();
    try {
        Json answer = co_await container.read(reportRemoteDataSourceProvider).getControleGlobal();
        if (!self) co_return;
        _report = std::move(answer);
    } catch (...) {
        if (!self) co_return;
        showError(this, std::current_exception());
    }
    _loading = false;
    _render();
}

QCoro::Task<> ControleGlobalTab::_saveReport() {
    if (!_report) co_return;
    QPointer self(this);
    report_ui::TableExport e = globalExport(*_report, _container.read(platformServicesProvider).now());
    QString cashier = ReportPage::_cashierName(_container);
    try {
        co_await PdfExportService::exportTableReport(_container, this, e.fileName, e.headers, e.rows, cashier, e.info, e.title);
    } catch (...) {
        if (self) showError(this, std::current_exception());
    }
}

void ControleGlobalTab::_render() {
    _saveButton->setEnabled(_report.has_value());
    _spinner->setRunning(_loading);
    if (_loading) {
        _stack->setCurrentIndex(0);
        return;
    }
    if (!_report) {
        _stack->setCurrentIndex(2);
        return;
    }
    const Json& report = *_report;
    _totals->setText(QStringLiteral("<b>Total comptes: %1</b><br>Total soldes: %2")
                         .arg(json::textOr(report, "total_comptes").toHtmlEscaped(), money(report, "total_soldes").toHtmlEscaped()));
    const Json rows = json::list(report, "par_produit");
    _table->setRowCount(int(rows.size()));
    int r = 0;
    for (const Json& row : rows) {
        _table->setItem(r, 0, report_ui::cell(productLabel(row)));
        _table->setItem(r, 1, report_ui::cell(json::textOr(row, "nb_comptes"), true));
        _table->setItem(r, 2, report_ui::cell(money(row, "total_soldes"), true));
        ++r;
    }
    _stack->setCurrentIndex(1);
}

}  // namespace veltra
