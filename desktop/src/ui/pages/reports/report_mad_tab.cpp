// The cheque-book issue report tab of the reports page.
#include "models/json_reader.h"
#include "providers/desktop_providers.h"
#include "services/pdf_export_service.h"
#include "ui/controls/card.h"
#include "ui/controls/copyable_text.h"
#include "ui/controls/labels.h"
#include "ui/controls/pager.h"
#include "ui/controls/system_dialogs.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/icons.h"
#include "ui/controls/spinner.h"
#include "ui/pages/reports/report_page.h"
#include "ui/pages/reports/report_widgets.h"
#include "ui/router/router.h"
#include "utils/formatters.h"
#include "ui/theme/keyboard_focus.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

namespace {
const QString dash = QStringLiteral("—");

// Only an absent value becomes the dash; a value that is present but empty is shown as empty text.
QString orDash(const std::optional<QString>& v) { return v ? *v : dash; }

// A read-only date field with its calendar button.
QLineEdit* dateField(const QString& label, const QString& name, QWidget* parent, QHBoxLayout* row, QToolButton** button) {
    auto* field = new QLineEdit(parent);
    // The button's name is derived from the field's: madDateDebut gets a button named
    // madDateDebutPick.
    field->setObjectName(name);
    field->setPlaceholderText(label);
    field->setToolTip(label);
    // Typing is blocked, so the text comes from _pickDate or is cleared by the reset button. _load
    // can therefore send it as a date filter without parsing it.
    field->setReadOnly(true);
    field->setMaximumWidth(170);
    *button = makeIconButton(IconId::calendar, label, name + QStringLiteral("Pick"), parent);
    row->addWidget(field);
    row->addWidget(*button);
    return field;
}

// Opens the picker on a click of a read-only field.
class ClickFilter : public QObject {
public:
    // The callback is stored by value, and the parent owns the filter. The constructor passes the
    // watched field as parent, so the filter lives as long as the field it serves.
    ClickFilter(QObject* parent, std::function<void()> onClick) : QObject(parent), _onClick(std::move(onClick)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The release of any mouse button counts as a click. The event then goes on to the base
        // class, which does not consume it, so the field still handles it as usual.
        if (event->type() == QEvent::MouseButtonRelease) _onClick();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> _onClick;
};
// Changes one option, the error detail: the exception is turned into text and prefixed with
// "Erreur : ".
PageLoadOptions madLoadOptions() {
    PageLoadOptions options;
    options.errorDetail = [](const std::exception_ptr& e) { return QStringLiteral("Erreur : ") + errorText(e); };
    return options;
}
}  // namespace

// A value that json::integer cannot read counts as 0, so the columns and the PDF can calculate
// with it without a test of their own.
qint64 MadRapportTab::_int(const Json& value) { return json::integer(&value).value_or(0); }

// Same fallback for amounts: a value that cannot be read as a number becomes 0, which the Encaissé
// column shows as a dash.
double MadRapportTab::_real(const Json& value) { return json::number(&value).value_or(0); }

// Builds the filter row, the table and the pager, then requests page 1 at once. Every later
// request also goes through _load, which updates the members when the answer arrives; _render
// redraws from those members whenever the loader reports a change or an export starts or ends.
MadRapportTab::MadRapportTab(Container& container, QWidget* parent)
    : QWidget(parent), _container(container), _state(new StateView(this)), _loader(this, _state, madLoadOptions()) {
    setObjectName(QStringLiteral("madRapportTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 0);
    auto* controls = new QHBoxLayout;
    QToolButton* startPick = nullptr;
    QToolButton* endPick = nullptr;
    _dateDebut = dateField(QStringLiteral("Date début"), QStringLiteral("madDateDebut"), this, controls, &startPick);
    _dateFin = dateField(QStringLiteral("Date fin"), QStringLiteral("madDateFin"), this, controls, &endPick);
    _codeCompte = new QLineEdit(this);
    _codeCompte->setObjectName(QStringLiteral("madCodeCompte"));
    _codeCompte->setPlaceholderText(QStringLiteral("Code compte"));
    _codeCompte->setToolTip(QStringLiteral("Code compte"));
    _codeCompte->setMaximumWidth(200);
    // The icon is decoration: nothing is connected to its action, and a search starts with the
    // Return key or the Filtrer button.
    _codeCompte->addAction(new QAction(icon(IconId::search, Tone::muted), QString(), _codeCompte), QLineEdit::LeadingPosition);
    controls->addWidget(_codeCompte);
    auto* filtrer = makeButton(QStringLiteral("Filtrer"), ButtonKind::primaryCompact, QStringLiteral("madFiltrer"), this);
    _saveButton = makeButton(QStringLiteral("Enregistrer PDF"), ButtonKind::outlined, QStringLiteral("madSave"), this);
    _saveSpinner = new Spinner(this, 18, AppTheme::theme.colors.primary);
    auto* reset = makeButton(QStringLiteral("Réinitialiser"), ButtonKind::text, QStringLiteral("madReset"), this);
    _totalLabel = makeLabel(QString(), this, {.tone = Tone::caption});
    _totalLabel->setObjectName(QStringLiteral("madTotal"));
    controls->addWidget(filtrer);
    controls->addWidget(_saveButton);
    controls->addWidget(_saveSpinner);
    controls->addWidget(reset);
    controls->addStretch();
    controls->addWidget(_totalLabel);
    layout->addLayout(controls);

    _state->errorText()->setObjectName(QStringLiteral("madErrorText"));
    _state->setErrorIconShown(false);
    _state->setErrorDetailTone(Tone::danger);
    // A retry starts again at page 1 with the filters that are in the fields at that moment.
    _state->setRetry(QStringLiteral("Réessayer"), [this] { _load(1); });
    _state->emptyText()->setObjectName(QStringLiteral("madEmpty"));

    auto* tableCard = new Card;
    tableCard->column(1, 0);
    // Shared by the Utilisés and Restants columns. They capture it by copy because their lambdas
    // are kept in the model and run long after this constructor has returned.
    auto count = [](qint64 n) { return TableCell{QString::number(n), std::nullopt, true}; };
    _model = new RecordTableModel<RapportMadRow>(
        {
            {QStringLiteral("N°"), [](const RapportMadRow& r) { return TableCell{QString::number(r.CodeChequier)}; }},
            {QStringLiteral("Date"), [](const RapportMadRow& r) { return TableCell{formatDate(r.DateSaisie)}; }},
            // The account code is a copyable widget laid over the cell.
            {QStringLiteral("Compte"), [](const RapportMadRow& r) { return TableCell{r.CodeCompte ? QString() : dash}; }},
            {QStringLiteral("Titulaire"), [](const RapportMadRow& r) { return TableCell{orDash(r.nomTitulaire)}; },
             ColumnAlign::left, 160},
            {QStringLiteral("1er"), [](const RapportMadRow& r) { return TableCell{orDash(r.NumDebut)}; }},
            {QStringLiteral("Dernier"), [](const RapportMadRow& r) { return TableCell{orDash(r.NumFin)}; }},
            {QStringLiteral("Total"), [](const RapportMadRow& r) { return TableCell{QString::number(_int(r.nb_total))}; },
             ColumnAlign::right},
            {QStringLiteral("Utilisés"),
             [count](const RapportMadRow& r) {
                 const qint64 total = _int(r.nb_total);
                 const qint64 used = _int(r.nb_utilises);
                 // Leaves before the division, since a share of an empty total has no meaning.
                 if (total == 0) return TableCell{QStringLiteral("0")};
                 const double share = double(used) / double(total);
                 TableCell cell = count(used);
                 // The tone follows the used share, with both limits included. Of 25 cheques, 20
                 // used give 0.8 and the danger tone, 13 give 0.52 and the warning tone, and 12
                 // give 0.48 and the plain strong colour. The higher limit must be tested first,
                 // or 0.8 would already match 0.5.
                 if (share >= 0.8)
                     cell.tone = Tone::danger;
                 else if (share >= 0.5)
                     cell.tone = Tone::warning;
                 else
                     cell.colour = AppTheme::theme.colors.strongText;
                 return cell;
             },
             ColumnAlign::right},
            {QStringLiteral("Restants"),
             [count](const RapportMadRow& r) {
                 const qint64 left = _int(r.nb_restants);
                 TableCell cell = count(left);
                 // None left gives the danger tone, 1 to 5 the warning tone and 6 or more the
                 // success tone.
                 cell.tone = left == 0 ? Tone::danger : left > 5 ? Tone::success : Tone::warning;
                 return cell;
             },
             ColumnAlign::right},
            {QStringLiteral("Encaissé"),
             [](const RapportMadRow& r) {
                 const double cashed = _real(r.montant_encaisse);
                 // The dash stands for zero, for a negative amount and for a value that _real
                 // could not read.
                 return TableCell{cashed > 0 ? formatMoney(cashed) : dash};
             },
             ColumnAlign::right},
        },
        this);
    _table = new DataTable(QStringLiteral("madTable"), tableCard);
    _table->setTableModel(_model);
    _table->setRowsActivatable(true);
    _table->setDense(true);
    tableCard->column()->addWidget(_table);
    _state->setContent(tableCard);
    layout->addWidget(_state, 1);

    _pager = new Pager(QStringLiteral("mad"), this);
    layout->addWidget(_pager);

    connect(startPick, &QToolButton::clicked, this, [this] { _pickDate(_dateDebut); });
    connect(endPick, &QToolButton::clicked, this, [this] { _pickDate(_dateFin); });
    // The field and its calendar button open the same picker, so a click anywhere on the read-only
    // field works too.
    _dateDebut->installEventFilter(new ClickFilter(_dateDebut, [this] { _pickDate(_dateDebut); }));
    _dateFin->installEventFilter(new ClickFilter(_dateFin, [this] { _pickDate(_dateFin); }));
    connect(_codeCompte, &QLineEdit::returnPressed, this, [this] { _load(1); });
    connect(filtrer, &QPushButton::clicked, this, [this] { _load(1); });
    connect(_saveButton, &QPushButton::clicked, this, [this] { _saveReport(); });
    connect(reset, &QPushButton::clicked, this, [this] {
        // The fields are cleared before the load because _load reads its filters from them as its
        // first step.
        _dateDebut->clear();
        _dateFin->clear();
        _codeCompte->clear();
        _load(1);
    });
    connect(_pager, &Pager::pageRequested, this, [this](qint64 page) { _load(page); });
    connect(_table, &DataTable::rowActivated, this, [this](int row) {
        // _render passes _rows to the model in the same order, so the row number can index _rows
        // directly. The range test covers a number that no longer fits the current list.
        if (row >= 0 && row < _rows.size())
            _container.read(routerProvider).go(QStringLiteral("/chequiers/") + QString::number(_rows[row].CodeChequier));
    });
    // The callback is registered before the first load so that the changes of that load are drawn
    // as well.
    _loader.setOnChanged([this] { _render(); });
    _render();
    _load(1);
}

// Surrounding spaces are removed, and a field that is blank after that counts as no filter: " 123
// " gives "123", while "   " gives nullopt. The PDF then leaves out the line for that filter.
std::optional<QString> MadRapportTab::_filter(QLineEdit* field) const {
    const QString t = field->text().trimmed();
    if (t.isEmpty()) return std::nullopt;
    return t;
}

QCoro::Task<> MadRapportTab::_pickDate(QLineEdit* field) {
    // Only the field is used after the dialog closes, so the field is what gets watched; it is a
    // child of the tab and disappears with it.
    QPointer<QLineEdit> target(field);
    const QDate today = _container.read(platformServicesProvider).now().date();
    const std::shared_ptr<SystemDialogs> dialogs = _container.readShared(systemDialogsProvider);
    // The picker opens on today, whatever the field contains, and today is also the latest date it
    // offers.
    const DatePickerOptions options{today, QDate(2015, 1, 1), today, {}};
    const auto picked = co_await dialogs->pickDate(this, options);
    // A cancelled dialog leaves the old text in place. Month and day are padded to two digits, so
    // the 5th of March ends in -03-05. Setting the text does not start a load; the new date
    // applies from the next one.
    if (picked && target)
        target->setText(QStringLiteral("%1-%2-%3")
                            .arg(picked->year())
                            .arg(picked->month(), 2, 10, QLatin1Char('0'))
                            .arg(picked->day(), 2, 10, QLatin1Char('0')));
}

QCoro::Task<> MadRapportTab::_load(qint64 page) {
    // The filters as typed now; they become the shown ones only with their answer.
    const Filters filters{_filter(_codeCompte), _filter(_dateDebut), _filter(_dateFin)};
    // The page is set before the answer arrives, so the pager already shows the requested page
    // during the load, while the rows and the last page are still those of the previous answer.
    _page = page;
    // The request lambda holds a reference to the repository but its own copies of the filters and
    // the page, so edits in the fields during the load do not affect it.
    auto& repository = _container.read(desktopChequeRepositoryProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load(
        [&repository, filters, page] { return repository.getRapportMad(filters.compte, filters.debut, filters.fin, page); },
        [this, filters](auto answer) {
            // Rows, page count, total and filters change together. _saveReport relies on this when
            // it reads all pages again with _shown and _lastPage.
            _rows = answer.data;
            _lastPage = answer.last_page;
            _total = answer.total;
            _shown = filters;
        });
    co_await loading;
}

namespace {
// A free function that gets all its input as arguments, so it does not depend on the state of the
// tab. The ten cells of a row must keep the order of the headers below.
report_ui::TableExport madExport(const QList<RapportMadRow>& all, qint64 total, const std::optional<QString>& debut,
                                 const std::optional<QString>& fin, const std::optional<QString>& compte, const QDateTime& now) {
    report_ui::TableExport e;
    for (const RapportMadRow& r : all)
        e.rows.append({QString::number(r.CodeChequier), formatDate(r.DateSaisie), orDash(r.CodeCompte), orDash(r.nomTitulaire),
                       orDash(r.NumDebut), orDash(r.NumFin), QString::number(MadRapportTab::_int(r.nb_total)),
                       QString::number(MadRapportTab::_int(r.nb_utilises)), QString::number(MadRapportTab::_int(r.nb_restants)),
                       formatMoney(MadRapportTab::_real(r.montant_encaisse))});
    // The count is the total reported by the server's answer, passed in by the caller, not the
    // number of rows collected.
    e.info = {QStringLiteral("Nombre total de chéquiers : ") + QString::number(total)};
    // Each filter adds a line only when it was set, so the block has between one and four lines.
    if (debut) e.info << QStringLiteral("Date début : ") + *debut;
    if (fin) e.info << QStringLiteral("Date fin : ") + *fin;
    if (compte) e.info << QStringLiteral("Compte : ") + *compte;
    // The name carries the time of the export down to the minute, so an export at 14:05 ends in
    // _1405.pdf. The period is not part of it because both dates are optional.
    e.fileName = QStringLiteral("rapport_mad_") + now.toString(QStringLiteral("yyyyMMdd_HHmm")) + QStringLiteral(".pdf");
    e.headers = {QStringLiteral("N°"),       QStringLiteral("Date"),    QStringLiteral("Compte"), QStringLiteral("Titulaire"),
                 QStringLiteral("Premier"),  QStringLiteral("Dernier"), QStringLiteral("Total"),  QStringLiteral("Utilisés"),
                 QStringLiteral("Restants"), QStringLiteral("Encaissé")};
    e.title = QStringLiteral("Rapport des mises à disposition");
    return e;
}
}  // namespace

// The table holds a single page, so the export requests every page again, one after another, and
// builds the PDF from the combined list.
QCoro::Task<> MadRapportTab::_saveReport() {
    // Each co_await returns to the event loop, where another click could arrive; _exporting keeps
    // a second export from starting beside the first.
    if (_rows.isEmpty() || _exporting || isLoading()) co_return;
    QPointer self(this);
    // A local reference, so that the code after a suspension does not have to reach the container
    // through the tab.
    Container& container = _container;
    // The rows on screen were read with these filters.
    const Filters filters = _shown;
    // The flag has to be set before _render, which hides the save button and starts the spinner
    // according to it.
    _exporting = true;
    _render();
    try {
        QList<RapportMadRow> all;
        // The bound is read once, so a load that finishes during the export cannot change the
        // number of pages requested. With a last page of 3, pages 1, 2 and 3 are fetched and
        // appended in that order.
        const qint64 last = _lastPage;
        for (qint64 p = 1; p <= last; ++p) {
            auto answer = co_await container.read(desktopChequeRepositoryProvider)
                              .getRapportMad(filters.compte, filters.debut, filters.fin, p);
            // The tab may have been destroyed during the request. There is no flag to reset in
            // that case, as it went with the tab, and the partial list is dropped.
            if (!self) co_return;
            all.append(answer.data);
        }
        report_ui::TableExport e =
            madExport(all, _total, filters.debut, filters.fin, filters.compte, container.read(platformServicesProvider).now());
        QString cashier = ReportPage::_cashierName(container);
        co_await PdfExportService::exportTableReport(container, this, e.fileName, e.headers, e.rows, cashier, e.info, e.title);
    } catch (...) {
        // A failed page request and a failed PDF export both end here, and the rows already
        // collected are not written as a partial report.
        if (self) showError(this, std::current_exception());
    }
    // Reached after success and after a caught error alike, so the save button comes back in both
    // cases.
    if (self) {
        _exporting = false;
        _render();
    }
}

void MadRapportTab::_render() {
    // The plural starts at 2: 0 and 1 give "carnet", 2 gives "2 carnets".
    _totalLabel->setText(QString::number(_total) + QStringLiteral(" carnet") + (_total > 1 ? QStringLiteral("s") : QString()));
    _saveButton->setVisible(!_exporting);
    _saveButton->setEnabled(!_rows.isEmpty() && !_exporting && !isLoading());
    _saveSpinner->setRunning(_exporting);
    // While a load runs or an error is set, the table and the state view are left as they are, so
    // this method does not cover the loading or error display with old rows.
    if (!isLoading() && !error()) {
        _model->setRows(_rows);
        for (int r = 0; r < _rows.size(); ++r) {
            // Without an account code no widget is placed, and the dash supplied by the model
            // stays visible.
            if (!_rows[r].CodeCompte) continue;
            auto* code = new CopyableText(*_rows[r].CodeCompte);
            code->setObjectName(QStringLiteral("madCompte"));
            // Column 2 is the position of Compte in the constructor's list and must follow it if
            // the columns move. The rows are set first because the widget is placed by row number.
            _table->setCellWidget(r, 2, code);
        }
        if (_rows.isEmpty())
            _state->showEmpty(QStringLiteral("Aucun chéquier trouvé."));
        else
            _state->showContent();
    }
    // A single page needs no pager, so it appears from two pages on.
    _pager->setVisible(_lastPage > 1);
    _pager->setPages(_page, _lastPage);
}

}  // namespace veltra
