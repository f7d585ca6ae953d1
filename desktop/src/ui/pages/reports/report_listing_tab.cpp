// The receipts listing tab of the reports page.
#include "providers/desktop_providers.h"
#include "models/json_reader.h"
#include "services/pdf_export_service.h"
#include "ui/controls/card.h"
#include "ui/controls/copyable_text.h"
#include "ui/controls/system_dialogs.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/labels.h"
#include "ui/pages/reports/report_page.h"
#include "ui/pages/reports/report_widgets.h"
#include "utils/formatters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltra {

namespace {
using report_ui::money;

// json::text returns an optional, so a row without the key reaches formatDateTime as an empty
// value rather than as text. The table and listingExport both go through this helper, which keeps
// the dates on screen and in the PDF in the same form.
QString dateTimeOf(const Json& row, const char* key) { return formatDateTime(json::text(row, key)); }
}  // namespace

// The first period ends now and starts 2592000 seconds earlier, which is 30 × 86400, or 30 days.
// Picking a date changes the period but requests nothing; the Charger button runs _load, which
// stores the answer in _report, and the loader's change callback then lets _render fill the table
// from it.
ListingRecettesTab::ListingRecettesTab(Container& container, QWidget* parent)
    : QWidget(parent),
      _container(container),
      _startDate(container.read(platformServicesProvider).now().addSecs(-2592000)),
      _endDate(container.read(platformServicesProvider).now()),
      _state(new StateView(this)),
      _loader(this, _state, keepShownOnFailure()) {
    setObjectName(QStringLiteral("listingRecettesTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 0);
    auto* controls = new QHBoxLayout;
    // Both date buttons are created without text because _render writes the current period into
    // them.
    _startButton = makeButton(QString(), ButtonKind::text, QStringLiteral("listingStart"), this, IconId::calendar);
    _endButton = makeButton(QString(), ButtonKind::text, QStringLiteral("listingEnd"), this);
    auto* charger = makeButton(QStringLiteral("Charger"), ButtonKind::primaryCompact, QStringLiteral("listingCharger"), this);
    _saveButton = makeButton(QStringLiteral("Enregistrer PDF"), ButtonKind::outlined, QStringLiteral("listingSave"), this);
    controls->addWidget(_startButton);
    controls->addWidget(_endButton);
    controls->addWidget(charger);
    controls->addWidget(_saveButton);
    controls->addStretch();
    layout->addLayout(controls);

    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 8, 0, 0);
    _totalLine = makeLabel(QString(), content, {.title = "h3"});
    _totalLine->setObjectName(QStringLiteral("listingTotal"));
    contentLayout->addWidget(_totalLine);
    auto* tableCard = new Card(content);
    _model = new RecordTableModel<Json>(
        {
            {QStringLiteral("Date"), [](const Json& row) { return TableCell{dateTimeOf(row, "DateSaisie")}; }},
            // The account code is a copyable widget laid over the cell.
            {QStringLiteral("Compte"), [](const Json&) { return TableCell{}; }},
            {QStringLiteral("Libelle"), [](const Json& row) { return TableCell{json::textOr(row, "LibelleOperation")}; }},
            {QStringLiteral("Montant"), [](const Json& row) { return TableCell{money(row, "Debit")}; }, ColumnAlign::right},
        },
        this);
    _table = new DataTable(QStringLiteral("listingTable"), tableCard);
    _table->setTableModel(_model);
    _table->setColumns(DataTable::Columns::shareWidth);
    tableCard->column(1, 0)->addWidget(_table);
    contentLayout->addWidget(tableCard, 1);
    // The total line and the table are handed over as one block, so _render can swap both for the
    // idle view in a single call.
    _state->setContent(content);
    layout->addWidget(_state, 1);

    connect(_startButton, &QPushButton::clicked, this, [this] { _pickDate(true); });
    connect(_endButton, &QPushButton::clicked, this, [this] { _pickDate(false); });
    connect(charger, &QPushButton::clicked, this, [this] { _load(); });
    connect(_saveButton, &QPushButton::clicked, this, [this] { _saveReport(); });
    _loader.setOnChanged([this] { _render(); });
    // No request is made at construction. This call labels the date buttons, disables saving while
    // _report is empty and shows the idle view.
    _render();
}

QCoro::Task<> ListingRecettesTab::_pickDate(bool start) {
    // The tab can be destroyed while the dialog is open; the pointer then becomes null, and the
    // test after the co_await returns before any member is touched.
    QPointer self(this);
    const QDateTime now = _container.read(platformServicesProvider).now();
    // The start may be today at the latest, while the end may be one day later: at 14:00 on the
    // 10th, the start picker stops at the 10th and the end picker at the 11th.
    const QDate last = start ? now.date() : now.addSecs(86400).date();
    const QDate initial = (start ? _startDate : _endDate).date();
    // The shared pointer lives in the coroutine frame and keeps the dialogs object alive until the
    // picker has answered.
    const std::shared_ptr<SystemDialogs> dialogs = _container.readShared(systemDialogsProvider);
    const DatePickerOptions options{initial, QDate(2020, 1, 1), last, {}};
    const auto picked = co_await dialogs->pickDate(this, options);
    if (!self || !picked) co_return;
    QDateTime& target = start ? _startDate : _endDate;
    // The old time of day is kept, but it has no effect on the request, the button texts or the
    // PDF, which format the date part alone.
    target = QDateTime(*picked, target.time());
    _render();
}

QCoro::Task<> ListingRecettesTab::_load() {
    // The period is copied before the request starts, because the user can pick other dates while
    // the answer is on its way.
    const QDateTime start = _startDate;
    const QDateTime end = _endDate;
    const QString from = start.toString(QString::fromLatin1("yyyy-MM-dd"));
    const QString to = end.toString(QString::fromLatin1("yyyy-MM-dd"));
    auto& source = _container.read(reportRemoteDataSourceProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load([&source, from, to] { return source.getListingRecettes(from, to); },
                                [this, start, end](Json answer) {
                                    // The report and the period it was requested for are stored
                                    // together. If the user then picks another start date, the
                                    // button shows the new date while _saveReport still prints the
                                    // period that the rows belong to.
                                    _report = std::move(answer);
                                    _reportStart = start;
                                    _reportEnd = end;
                                });
    co_await loading;
}

namespace {
// Works from the stored answer and its own period, not from the widgets. The four cells of a row
// must stay in the same order as the headers set below.
report_ui::TableExport listingExport(const Json& report, const QDateTime& start, const QDateTime& end) {
    report_ui::TableExport e;
    for (const Json& row : json::list(report, "recettes"))
        e.rows.append({dateTimeOf(row, "DateSaisie"), json::textOr(row, "CodeCompte"), json::textOr(row, "LibelleOperation"),
                       money(row, "Debit")});
    e.fileName = QStringLiteral("listing_recettes_") + start.toString(QStringLiteral("yyyyMMdd")) + u'_' +
                 end.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".pdf");
    // These lines are printed with the table. An answer without nb_operations gives a count of 0
    // instead of an empty text.
    e.info = {QStringLiteral("Période : ") + start.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" au ") +
                  end.toString(QStringLiteral("dd/MM/yyyy")),
              QStringLiteral("Nombre d’opérations : ") + json::text(report, "nb_operations").value_or(QStringLiteral("0")),
              QStringLiteral("Total recettes : ") + money(report, "total")};
    e.headers = {QStringLiteral("Date"), QStringLiteral("Compte"), QStringLiteral("Libellé"), QStringLiteral("Montant")};
    e.title = QStringLiteral("Listing des recettes");
    return e;
}
}  // namespace

QCoro::Task<> ListingRecettesTab::_saveReport() {
    // The same condition disables the save button in _render; here it also guards the dereference
    // of _report below.
    if (!_report || isLoading()) co_return;
    QPointer self(this);
    // The export is built completely before the first suspension, so a later load that replaces
    // _report cannot change the rows being written.
    report_ui::TableExport e = listingExport(*_report, _reportStart, _reportEnd);
    QString cashier = ReportPage::_cashierName(_container);
    try {
        co_await PdfExportService::exportTableReport(_container, this, e.fileName, e.headers, e.rows, cashier, e.info, e.title);
    } catch (...) {
        // The click handler drops the returned task, so an exception leaving this coroutine would
        // not reach it; the error is shown here instead, provided the tab still exists.
        if (self) showError(this, std::current_exception());
    }
}

// Can be called at any time after construction has built the widgets: it derives everything from
// the members, so the date picker, the loader and the constructor share it.
void ListingRecettesTab::_render() {
    _startButton->setText(QStringLiteral("Du ") + _startDate.toString(QStringLiteral("dd/MM/yyyy")));
    _endButton->setText(QStringLiteral("Au ") + _endDate.toString(QStringLiteral("dd/MM/yyyy")));
    _saveButton->setEnabled(_report.has_value() && !isLoading());
    // During a load the date texts and the save button are still updated above, but the total and
    // the rows of the previous report stay untouched.
    if (isLoading()) return;
    if (!_report) {
        _state->showIdle();
        return;
    }
    const Json& report = *_report;
    _totalLine->setText(QStringLiteral("Total recettes: ") + money(report, "total") + QStringLiteral(" (") +
                        json::textOr(report, "nb_operations") + QStringLiteral(" operations)"));
    QList<Json> rows;
    for (const Json& row : json::list(report, "recettes")) rows.append(row);
    _model->setRows(rows);
    // The rows must be in the model before widgets are placed, since each widget is addressed by
    // row and column. Column 1 is the position of Compte in the constructor's column list, so
    // moving that column means changing this index too.
    for (int r = 0; r < rows.size(); ++r) {
        // A row without an account code gets no widget and its cell stays blank, because the model
        // supplies an empty cell for this column.
        if (const QString code = json::textOr(rows[r], "CodeCompte"); !code.isEmpty()) {
            auto* copy = new CopyableText(code);
            copy->setObjectName(QStringLiteral("listingCompte"));
            _table->setCellWidget(r, 1, copy);
        }
    }
    _state->showContent();
}

}  // namespace veltra
