// The daily and global control tabs of the reports page.
#include "providers/desktop_providers.h"
#include "models/json_reader.h"
#include "services/pdf_export_service.h"
#include "ui/controls/system_dialogs.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/card.h"
#include "ui/controls/data_table.h"
#include "ui/controls/icons.h"
#include "ui/controls/labels.h"
#include "ui/pages/reports/report_page.h"
#include "ui/pages/reports/report_widgets.h"
#include "utils/formatters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

namespace {

using report_ui::money;

// A count as the export prints it: "0" when missing.
QString countText(const Json& object, const char* key) { return json::text(object, key).value_or(QStringLiteral("0")); }

// The label, or the code when the label is empty. The table and the PDF export both use it, so a
// row has the same name in both.
QString typeLabel(const Json& row) {
    QString label = json::textOr(row, "LibelleTypeOperation");
    if (label.isEmpty()) label = json::textOr(row, "CodeTypeOperation");
    return label;
}

// Same rule as typeLabel, for a product: name first, then code, in the table and in the export.
QString productLabel(const Json& row) {
    QString label = json::textOr(row, "NomProduit");
    if (label.isEmpty()) label = json::textOr(row, "CodeProduit");
    return label;
}

// A table of report rows sharing the width: the first column a label, the others figures.
DataTable* figuresTable(const QString& name, QList<TableColumn<Json>> columns, QWidget* parent) {
    // Starts at 1 to leave the label column as it was given; any alignment set on the others is
    // replaced.
    for (int c = 1; c < columns.size(); ++c) columns[c].align = ColumnAlign::right;
    auto* table = new DataTable(name, parent);
    // The model is a child of the table and is deleted with it, which matters for the tables that
    // are thrown away at each redraw.
    table->setTableModel(new RecordTableModel<Json>(std::move(columns), table));
    table->setColumns(DataTable::Columns::shareWidth);
    return table;
}

// Only for a table made by figuresTable: the cast is not checked, and another kind of model would
// be undefined behaviour. The rows are copied, so the table does not depend on the report they
// came from. An empty list clears the table.
void setRows(DataTable* table, const Json& rows) {
    QList<Json> list;
    for (const Json& row : rows) list.append(row);
    static_cast<RecordTableModel<Json>*>(table->tableModel())->setRows(std::move(list));
}

// Takes a plain function pointer, so a named function or a lambda without captures fits.
TableColumn<Json> textColumn(const QString& title, QString (*text)(const Json&)) {
    return {title, [text](const Json& row) { return TableCell{text(row)}; }};
}

// The column keeps the key's pointer and not its text, so the key must live as long as the table.
// String literals, as used below, do.
TableColumn<Json> keyColumn(const QString& title, const char* key, bool asMoney = false) {
    return {title, [key, asMoney](const Json& row) { return TableCell{asMoney ? money(row, key) : json::textOr(row, key)}; }};
}

QString deskLabel(const Json& row) { return json::textOr(row, "Guichet"); }

QLabel* heading(const QString& text, QWidget* parent) { return makeLabel(text, parent, {.title = "h6"}); }

}  // namespace

// --- Controle Journalier ------------------------------------------------------------------------

ControleJournalierTab::ControleJournalierTab(Container& container, QWidget* parent)
    : QWidget(parent),
      _container(container),
      _date(container.read(platformServicesProvider).now()),
      _state(new StateView(this)),
      // A failure keeps the report shown; the message says it.
      _loader(this, _state, keepShownOnFailure()) {
    setObjectName(QStringLiteral("controleJournalierTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 0);
    auto* controls = new QHBoxLayout;
    _dateButton = makeButton(QString(), ButtonKind::text, QStringLiteral("controleJournalierDate"), this, IconId::calendar);
    auto* charger =
        makeButton(QStringLiteral("Charger"), ButtonKind::primaryCompact, QStringLiteral("controleJournalierCharger"), this);
    controls->addWidget(_dateButton);
    controls->addWidget(charger);
    controls->addStretch();
    layout->addLayout(controls);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Stays for the life of the tab; _render empties its layout and fills it again.
    _body = new QWidget;
    _bodyLayout = new QVBoxLayout(_body);
    scroll->setWidget(_body);
    _state->setContent(scroll);
    // Shown from the start, still empty. This tab's _render changes what is inside the content and
    // never the state.
    _state->showContent();
    layout->addWidget(_state, 1);

    // Choosing a date does not load anything; only the "Charger" button does, so the date shown
    // can differ from the day of the report below it.
    connect(_dateButton, &QPushButton::clicked, this, [this] { _pickDate(); });
    connect(charger, &QPushButton::clicked, this, [this] { _load(); });
    // Set before the first load so that its result is drawn.
    _loader.setOnChanged([this] { _render(); });
    _render();
    _load();
}

// Changes the date for the next load only. The report on screen and _reportDate stay as they are.
QCoro::Task<> ControleJournalierTab::_pickDate() {
    QPointer self(this);
    const QDate today = _container.read(platformServicesProvider).now().date();
    const std::shared_ptr<SystemDialogs> dialogs = _container.readShared(systemDialogsProvider);
    const DatePickerOptions options{_date.date(), QDate(2020, 1, 1), today, {}};
    const auto picked = co_await dialogs->pickDate(this, options);
    // The tab may be gone after the wait, and no member may be used then. An empty answer keeps
    // the current date.
    if (!self || !picked) co_return;
    // Only the day changes; the time of day is carried over from the previous value.
    _date = QDateTime(*picked, _date.time());
    _render();
}

QCoro::Task<> ControleJournalierTab::_load() {
    // Copied before the wait because _date can change during it. The same copy makes the request
    // and is stored with the answer.
    const QDateTime date = _date;
    const QString day = date.toString(QString::fromLatin1("yyyy-MM-dd"));
    auto& source = _container.read(reportRemoteDataSourceProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load([&source, day] { return source.getControleJournalier(day); },
                                [this, date](Json answer) {
                                    // The report and its day are set together, only on success. If
                                    // 3 May is loaded and 4 May is then picked, the export is
                                    // still made for 3 May; after a failed load both keep their
                                    // former values.
                                    _report = std::move(answer);
                                    _reportDate = date;
                                });
    co_await loading;
}

namespace {
// Puts two groupings into one table: first the operation types, then the desks, told apart by the
// first column. Each row must keep its five cells in the order of the headers below.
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
    // Named after the day of the figures: 5 March 2024 gives "controle_journalier_20240305.pdf".
    e.fileName = QStringLiteral("controle_journalier_") + date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".pdf");
    e.headers = {QStringLiteral("Regroupement"), QStringLiteral("Type / guichet"), QStringLiteral("Opérations"),
                 QStringLiteral("Débits"), QStringLiteral("Crédits")};
    e.title = QStringLiteral("Contrôle journalier");
    return e;
}

// One row per product, with cells in the order of the headers. Nothing in the report's rows or
// totals gives a day, so the caller passes the present time for the file name.
report_ui::TableExport globalExport(const Json& report, const QDateTime& now) {
    report_ui::TableExport e;
    for (const Json& row : json::list(report, "par_produit"))
        e.rows.append({productLabel(row), countText(row, "nb_comptes"), money(row, "total_soldes")});
    // Includes the minute: 5 March 2024 at 14:07 gives "controle_global_20240305_1407.pdf". Two
    // exports within the same minute get the same name.
    e.fileName = QStringLiteral("controle_global_") + now.toString(QStringLiteral("yyyyMMdd_HHmm")) + QStringLiteral(".pdf");
    e.headers = {QStringLiteral("Produit"), QStringLiteral("Nombre de comptes"), QStringLiteral("Total soldes")};
    e.info = {QStringLiteral("Total comptes : ") + countText(report, "total_comptes"),
              QStringLiteral("Total soldes : ") + money(report, "total_soldes")};
    e.title = QStringLiteral("Contrôle global des comptes");
    return e;
}
}  // namespace

// Does nothing without a report or while one is loading. The export's contents are local to the
// coroutine, so they last through the wait even if the tab is rebuilt or destroyed.
QCoro::Task<> ControleJournalierTab::_saveReport() {
    if (!_report || isLoading()) co_return;
    QPointer self(this);
    // The figures shown and their own day, whatever date was chosen since.
    report_ui::TableExport e = journalierExport(*_report, _reportDate);
    QString cashier = ReportPage::_cashierName(_container);
    try {
        co_await PdfExportService::exportTableReport(_container, this, e.fileName, e.headers, e.rows, cashier, e.info, e.title);
    } catch (...) {
        // The message needs the tab as its parent, so it is dropped if the tab has gone during the
        // export.
        if (self) showError(this, std::current_exception());
    }
}

// Rebuilds the whole view from _report each time, so it can be called at any moment without
// leaving old rows behind.
void ControleJournalierTab::_render() {
    _dateButton->setText(_date.toString(QStringLiteral("dd/MM/yyyy")));
    // The date button is already updated by now, so a date picked during a load still shows. The
    // former report stays in view until the load ends.
    if (isLoading()) return;
    // Rebuild the report's view.
    while (QLayoutItem* item = _bodyLayout->takeAt(0)) {
        // takeAt hands over the layout item but not its widget, so both are deleted, and the
        // widget is read before its item goes. deleteLater waits for the event loop, so a widget
        // whose signal is still being handled is not destroyed under it. A stretch has no widget.
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    if (!_report) {
        // Without a report there is no save button either, since that button is part of the
        // rebuilt view.
        _bodyLayout->addStretch();
        return;
    }
    const Json& report = *_report;
    auto* saveRow = new QWidget(_body);
    auto* saveLayout = new QHBoxLayout(saveRow);
    saveLayout->setContentsMargins(0, 0, 0, 0);
    saveLayout->addStretch();
    auto* save = makeButton(QStringLiteral("Enregistrer le rapport PDF"), ButtonKind::primaryCompact,
                            QStringLiteral("controleJournalierSave"), saveRow);
    connect(save, &QPushButton::clicked, this, [this] { _saveReport(); });
    saveLayout->addWidget(save);
    _bodyLayout->addWidget(saveRow);

    auto* total =
        makeLabel(QStringLiteral("Total operations: ") + json::textOr(report, "total_operations"), _body, {.emphasis = "bold"});
    total->setObjectName(QStringLiteral("controleJournalierTotal"));
    auto* debits = new QLabel(QStringLiteral("Total debits: ") + money(report, "total_debits"), _body);
    debits->setObjectName(QStringLiteral("controleJournalierDebits"));
    auto* credits = new QLabel(QStringLiteral("Total credits: ") + money(report, "total_credits"), _body);
    credits->setObjectName(QStringLiteral("controleJournalierCredits"));
    _bodyLayout->addWidget(total);
    _bodyLayout->addWidget(debits);
    _bodyLayout->addWidget(credits);

    _bodyLayout->addWidget(heading(QStringLiteral("Par type d'operation"), _body));
    auto* types = figuresTable(
        QStringLiteral("controleJournalierTypes"),
        {textColumn(QStringLiteral("Type"), typeLabel), keyColumn(QStringLiteral("Nb"), "nb_operations"),
         keyColumn(QStringLiteral("Debits"), "total_debits", true), keyColumn(QStringLiteral("Credits"), "total_credits", true)},
        _body);
    // The table shows its full length, and the tab's scroll area does the scrolling.
    types->setShowAllRows(true);
    setRows(types, json::list(report, "par_type_operation"));
    _bodyLayout->addWidget(types);

    _bodyLayout->addWidget(heading(QStringLiteral("Par guichet"), _body));
    auto* desks = figuresTable(
        QStringLiteral("controleJournalierGuichets"),
        {textColumn(QStringLiteral("Guichet"), deskLabel), keyColumn(QStringLiteral("Nb"), "nb_operations"),
         keyColumn(QStringLiteral("Debits"), "total_debits", true), keyColumn(QStringLiteral("Credits"), "total_credits", true)},
        _body);
    desks->setShowAllRows(true);
    setRows(desks, json::list(report, "par_guichet"));
    _bodyLayout->addWidget(desks);
    // Takes up the spare height so that the rows stay at the top.
    _bodyLayout->addStretch();
}

// --- Controle Global ----------------------------------------------------------------------------

ControleGlobalTab::ControleGlobalTab(Container& container, QWidget* parent)
    : QWidget(parent), _container(container), _state(new StateView(this)), _loader(this, _state, keepShownOnFailure()) {
    setObjectName(QStringLiteral("controleGlobalTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 0);
    auto* head = new QHBoxLayout;
    head->addWidget(makeLabel(QStringLiteral("Controle Global des Comptes"), this, {.title = "h3"}));
    head->addStretch();
    // Kept in a field, unlike the other tab's save button, because it is created once and _render
    // only enables or disables it.
    _saveButton =
        makeButton(QStringLiteral("Enregistrer PDF"), ButtonKind::primaryCompact, QStringLiteral("controleGlobalSave"), this);
    auto* refresh = makeIconButton(IconId::refresh, QStringLiteral("Actualiser"), QStringLiteral("controleGlobalRefresh"), this);
    head->addWidget(_saveButton);
    head->addWidget(refresh);
    layout->addLayout(head);

    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    _totals = new QLabel(content);
    _totals->setObjectName(QStringLiteral("controleGlobalTotals"));
    // Needed for the bold and line-break tags that _render writes, and the reason the values are
    // escaped there.
    _totals->setTextFormat(Qt::RichText);
    contentLayout->addWidget(_totals);
    auto* tableCard = new Card(content);
    _table =
        figuresTable(QStringLiteral("controleGlobalTable"),
                     {textColumn(QStringLiteral("Produit"), productLabel), keyColumn(QStringLiteral("Nb comptes"), "nb_comptes"),
                      keyColumn(QStringLiteral("Total soldes"), "total_soldes", true)},
                     tableCard);
    tableCard->column(1, 0)->addWidget(_table);
    contentLayout->addWidget(tableCard, 1);
    _state->setContent(content);
    layout->addWidget(_state, 1);

    connect(_saveButton, &QPushButton::clicked, this, [this] { _saveReport(); });
    connect(refresh, &QToolButton::clicked, this, [this] { _load(); });
    _loader.setOnChanged([this] { _render(); });
    _render();
    _load();
}

// Takes no date: the report covers the accounts as the server gives them at the time of the call.
// A failure leaves _report as it was.
QCoro::Task<> ControleGlobalTab::_load() {
    auto& source = _container.read(reportRemoteDataSourceProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading =
        _loader.load([&source] { return source.getControleGlobal(); }, [this](Json answer) { _report = std::move(answer); });
    co_await loading;
}

QCoro::Task<> ControleGlobalTab::_saveReport() {
    // The same condition that enables the button, tested again here because the method can also be
    // called directly.
    if (!_report || isLoading()) co_return;
    QPointer self(this);
    // The figures are taken from the report on screen, without a new request; only the file name
    // uses the present time.
    report_ui::TableExport e = globalExport(*_report, _container.read(platformServicesProvider).now());
    QString cashier = ReportPage::_cashierName(_container);
    try {
        co_await PdfExportService::exportTableReport(_container, this, e.fileName, e.headers, e.rows, cashier, e.info, e.title);
    } catch (...) {
        if (self) showError(this, std::current_exception());
    }
}

// Refills the label and table made by the constructor instead of rebuilding them, so it must also
// choose the state to show.
void ControleGlobalTab::_render() {
    // Set before the early return, so the button is disabled as soon as a load starts.
    _saveButton->setEnabled(_report.has_value() && !isLoading());
    if (isLoading()) return;
    if (!_report) {
        // Reached when no load has succeeded yet, for example after a first failure.
        _state->showIdle();
        return;
    }
    _state->showContent();
    const Json& report = *_report;
    // The values are escaped because the label reads rich text, where a "<" would start a tag.
    // Both go into one arg() call, which fills the two places in a single pass, so a "%2" inside
    // the first value is not replaced.
    _totals->setText(
        QStringLiteral("<b>Total comptes: %1</b><br>Total soldes: %2")
            .arg(json::textOr(report, "total_comptes").toHtmlEscaped(), money(report, "total_soldes").toHtmlEscaped()));
    setRows(_table, json::list(report, "par_produit"));
}

}  // namespace veltra
