/*
 * Lists one day's teller-journal lines in a paged table and opens the detail dialog for an
 * activated row. The date button, the "today" button and the pager each change _selectedDay or
 * _page and then call _loadBrouillards; the refresh and retry buttons call it directly. The loader
 * runs the request, its success callback stores the answer in the fields, and its change callback
 * calls _render, which redraws the labels, table and pager from those fields. Changing the day
 * must also put _page back to 1, since the page number belongs to the day shown.
 */
#include "ui/pages/reports/journal_page.h"

#include "models/json_reader.h"
#include "providers/desktop_providers.h"
#include "ui/controls/card.h"
#include "ui/controls/copyable_text.h"
#include "ui/controls/labels.h"
#include "ui/controls/list_page_header.h"
#include "ui/controls/pager.h"
#include "ui/controls/system_dialogs.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/spinner.h"
#include "ui/pages/reports/brouillard_detail_dialog.h"
#include "ui/router/page_registry.h"
#include "utils/formatters.h"
#include "ui/theme/keyboard_focus.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

// Starts on the current day, page 1. Widgets come first, then the callbacks, then one _render to
// fill the texts, and last the first load, because _render uses the widgets and the load reports
// through the callback.
JournalPage::JournalPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent),
      _container(container),
      _selectedDay(container.read(platformServicesProvider).now()),
      _state(new StateView(this)),
      _loader(this, _state) {
    setObjectName(QStringLiteral("JournalPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    auto* head = new ListPageHeader(QStringLiteral("Journal de Caisse"), QStringLiteral("journalTotal"), this);
    _totalLabel = head->countLabel();
    layout->addWidget(head);

    auto* controls = new QHBoxLayout;
    // Created without text; _render writes the selected day on it.
    _dateButton = makeButton(QString(), ButtonKind::outlined, QStringLiteral("journalDateButton"), this, IconId::calendar);
    _todayButton = makeButton(QStringLiteral("Aujourd'hui"), ButtonKind::text, QStringLiteral("journalTodayButton"), this);
    auto* refresh = makeIconButton(IconId::refresh, QStringLiteral("Actualiser"), QStringLiteral("journalRefresh"), this);
    controls->addWidget(_dateButton);
    controls->addWidget(_todayButton);
    controls->addStretch();
    controls->addWidget(refresh);
    layout->addLayout(controls);

    _state->errorPane()->setObjectName(QStringLiteral("journalErrorBlock"));
    _state->errorText()->setObjectName(QStringLiteral("journalErrorText"));
    _state->retryButton()->setObjectName(QStringLiteral("journalRetry"));
    _state->emptyText()->setObjectName(QStringLiteral("journalEmptyText"));
    _state->setErrorTitle(QStringLiteral("Erreur lors du chargement du journal"));
    _state->setRetry(QStringLiteral("Reessayer"), [this] { _loadBrouillards(); });
    _state->setEmptyIcon(IconId::list);

    auto* tableCard = new Card;
    tableCard->column(1, 0);
    // The order of the columns matters: _render lays the account widget over column 2, counted
    // from 0, so "Compte" must stay third.
    _model = new RecordTableModel<Brouillard>(
        {
            {QStringLiteral("Code"), [](const Brouillard& l) { return TableCell{QString::number(l.CodeBrouillard)}; }},
            {QStringLiteral("Guichet"), [](const Brouillard& l) { return TableCell{l.Guichet.value_or(QString())}; }},
            // The account code is a copyable widget laid over the cell.
            {QStringLiteral("Compte"), [](const Brouillard&) { return TableCell{}; }},
            {QStringLiteral("Operation"), [](const Brouillard& l) { return TableCell{l.LibelleOperation.value_or(QString())}; },
             ColumnAlign::left, 200},
            {QStringLiteral("Debit"),
             [](const Brouillard& l) {
                 // A zero or missing debit leaves the cell empty, so a line with Debit 0 and
                 // Credit 300 shows a figure in the credit column only.
                 const bool debit = l.Debit && *l.Debit > 0;
                 return TableCell{debit ? formatMoney(l.Debit) : QString(), Tone::danger, true};
             },
             ColumnAlign::right},
            {QStringLiteral("Credit"),
             [](const Brouillard& l) {
                 const bool credit = l.Credit && *l.Credit > 0;
                 return TableCell{credit ? formatMoney(l.Credit) : QString(), Tone::success, true};
             },
             ColumnAlign::right},
            {QStringLiteral("Operateur"), [](const Brouillard& l) { return TableCell{l.NomOperateur.value_or(QString())}; }},
        },
        this);
    _table = new DataTable(QStringLiteral("journalTable"), tableCard);
    _table->setTableModel(_model);
    _table->setRowsActivatable(true);
    tableCard->column()->addWidget(_table);
    _state->setContent(tableCard);
    layout->addWidget(_state, 1);

    _pager = new Pager(QStringLiteral("journal"), this);
    layout->addWidget(_pager);

    connect(_dateButton, &QPushButton::clicked, this, [this] { _pickDate(); });
    connect(_todayButton, &QPushButton::clicked, this, [this] { _today(); });
    connect(refresh, &QToolButton::clicked, this, [this] { _loadBrouillards(); });
    connect(_pager, &Pager::pageRequested, this, [this](qint64 page) { _goToPage(page); });
    connect(_table, &DataTable::rowActivated, this, [this](int row) {
        // The table's rows match _lines by index because _render fills the model from that list in
        // the same order. The bounds are tested before the line is read.
        if (row >= 0 && row < _lines.size()) _openDetail(_lines[row].CodeBrouillard);
    });
    // Must be set before the first load, or that load's start and end would not be drawn.
    _loader.setOnChanged([this] { _render(); });

    _render();
    _loadBrouillards();
}

QString JournalPage::_formatDateParam(const QDateTime& day) {
    const QDate d = day.date();
    // Month and day are padded to two digits whatever the system's locale: 5 March 2024 gives
    // "2024-03-05". The time of day is dropped, so _render can also use the result to compare two
    // days.
    return QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.day(), 2, 10, QLatin1Char('0'));
}

// Reads _selectedDay and _page, so callers set them first. The task may be dropped, as the buttons
// do: QCoro starts it at once and lets it run on.
QCoro::Task<> JournalPage::_loadBrouillards() {
    // The request's inputs are taken now: a later choice starts a load of its own.
    const QString day = _formatDateParam(_selectedDay);
    const qint64 page = _page;
    auto& repository = _container.read(desktopTransactionRepositoryProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load([&repository, day, page] { return repository.getBrouillards(day, page); },
                                [this](auto answer) {
                                    // Runs when the answer has arrived and replaces the lines and
                                    // the counters together. _page takes the server's page, which
                                    // then stands instead of the one asked for.
                                    _lines = answer.data;
                                    _page = answer.current_page;
                                    _lastPage = answer.last_page;
                                    _total = answer.total;
                                });
    co_await loading;
}

void JournalPage::_goToPage(qint64 page) {
    // With _lastPage at 5, a request for page 0 or 6 is ignored and nothing is loaded.
    if (page < 1 || page > _lastPage) return;
    _page = page;
    _loadBrouillards();
}

// Offers days from 1 January 2020 to today. The selection changes only after an answer that
// differs from the current day.
QCoro::Task<> JournalPage::_pickDate() {
    QPointer self(this);
    const QDate today = _container.read(platformServicesProvider).now().date();
    // Held as a shared pointer so that the dialogs object lives through the wait below.
    const std::shared_ptr<SystemDialogs> dialogs = _container.readShared(systemDialogsProvider);
    const DatePickerOptions options{_selectedDay.date(), QDate(2020, 1, 1), today, QStringLiteral("Selectionner une date")};
    const std::optional<QDate> picked = co_await dialogs->pickDate(this, options);
    // The page may have been destroyed while the picker was open, so self is tested before any
    // member is read. No choice, or the same day again, leaves the page and its lines as they are.
    if (!self || !picked || *picked == _selectedDay.date()) co_return;
    // Midnight is enough, as the request and the display use only the date.
    _selectedDay = QDateTime(*picked, QTime(0, 0));
    _page = 1;
    _loadBrouillards();
}

// Goes back to the current day and its first page, reading the clock again so that a page left
// open past midnight gets the new day.
void JournalPage::_today() {
    _selectedDay = _container.read(platformServicesProvider).now();
    _page = 1;
    _loadBrouillards();
}

void JournalPage::_openDetail(qint64 codeBrouillard) { BrouillardDetailDialog::open(_container, this, codeBrouillard); }

// Draws the whole page from the fields and changes none of them. Called once by the constructor
// and then at each change the loader reports.
void JournalPage::_render() {
    const QString day = _selectedDay.toString(QStringLiteral("dd/MM/yyyy"));
    // The plural starts at two: 0 and 1 give "enregistrement", 2 gives "enregistrements".
    _totalLabel->setText(QString::number(_total) + QStringLiteral(" enregistrement") +
                         (_total > 1 ? QStringLiteral("s") : QString()));
    _dateButton->setText(QStringLiteral("Date : ") + day);
    // Compared as days, since the two times of day would nearly always differ. The button is
    // hidden when today is already selected.
    _todayButton->setVisible(_formatDateParam(_selectedDay) != _formatDateParam(_container.read(platformServicesProvider).now()));
    // While loading or after an error, the rows and the state view are not touched here, so the
    // model keeps the lines of the last success.
    if (!isLoading() && !error()) {
        _model->setRows(_lines);
        // Done after setRows so that the row numbers match the new lines. A line without an
        // account code keeps its empty cell.
        for (int r = 0; r < _lines.size(); ++r) {
            if (!_lines[r].CodeCompte) continue;
            auto* code = new CopyableText(*_lines[r].CodeCompte);
            code->setObjectName(QStringLiteral("journalCompte"));
            _table->setCellWidget(r, 2, code);
        }
        if (_lines.isEmpty())
            _state->showEmpty(QStringLiteral("Aucune operation pour le ") + day + QStringLiteral("."));
        else
            _state->showContent();
    }
    // Hidden while loading or after an error, so no other page can be asked for from the pager
    // then.
    _pager->setVisible(!isLoading() && !error());
    _pager->setPages(_page, _lastPage);
}

VELTRA_REGISTER_PAGE(JournalPage);

}  // namespace veltra
