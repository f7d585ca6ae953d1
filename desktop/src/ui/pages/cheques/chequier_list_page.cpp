/*
 * Shows the cheque books one page at a time, optionally filtered by account code, and opens a book
 * when its row is activated. Each load goes through _load, which notes the page, queries the
 * repository through the page loader and stores the rows, last page and total. Loader changes and
 * changes in the operator's abilities both lead to _render, which redraws the count, button, table
 * and pager from those members. The filter text is read when a load starts, so typing alone
 * changes nothing.
 */
#include "ui/pages/cheques/chequier_list_page.h"

#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "ui/controls/card.h"
#include "ui/controls/copyable_text.h"
#include "ui/controls/data_table.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/icons.h"
#include "ui/controls/labels.h"
#include "ui/controls/list_page_header.h"
#include "ui/controls/pager.h"
#include "ui/controls/state_view.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "utils/formatters.h"
#include "utils/permissions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(ChequierListPage);

namespace {
PageLoadOptions loadOptions() {
    PageLoadOptions options;
    // Puts a French prefix before the error text that the loader displays as detail.
    options.errorDetail = [](const std::exception_ptr& error) { return QStringLiteral("Erreur : ") + errorText(error); };
    return options;
}
}  // namespace

// _loader receives _state, so _state has to be initialised first. Members are initialised in
// declaration order, not in the order written here.
ChequierListPage::ChequierListPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent), _container(container), _state(new StateView(this)), _loader(this, _state, loadOptions()) {
    setObjectName(QStringLiteral("chequierListPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    // Header: title, count, new-book button.
    auto* header = new ListPageHeader(QStringLiteral("Chéquiers"), QStringLiteral("chequierCount"), this,
                                      ListPageHeader::CountPlacement::besideTitle);
    header->titleLabel()->setObjectName(QStringLiteral("pageTitle"));
    _count = header->countLabel();
    _newButton = makeButton(QStringLiteral("Nouveau chéquier"), ButtonKind::primaryMedium, QStringLiteral("chequierNewButton"),
                            header, IconId::plus);
    header->addAction(_newButton);
    layout->addWidget(header);

    // Filter row.
    auto* filterRow = new QHBoxLayout;
    filterRow->setSpacing(8);
    _filter = new QLineEdit(this);
    _filter->setObjectName(QStringLiteral("chequierFilter"));
    _filter->setPlaceholderText(QStringLiteral("Filtrer par code compte"));
    _filter->setToolTip(QStringLiteral("Filtrer par code compte"));
    _filter->addAction(icon(IconId::search, Tone::muted), QLineEdit::LeadingPosition);
    _filter->setMaximumWidth(360);
    auto* search = makeButton(QStringLiteral("Rechercher"), ButtonKind::secondary, QStringLiteral("chequierSearchButton"), this);
    auto* refresh = makeIconButton(IconId::refresh, QStringLiteral("Actualiser"), QStringLiteral("chequierRefresh"), this);
    filterRow->addWidget(_filter, 1);
    filterRow->addWidget(search);
    filterRow->addWidget(refresh);
    filterRow->addStretch();
    layout->addLayout(filterRow);

    // Content: loading, error, empty, table.
    _state->setObjectName(QStringLiteral("chequierContent"));
    _state->errorPane()->setObjectName(QStringLiteral("errorBlock"));
    _state->errorText()->setObjectName(QStringLiteral("errorBlockMessage"));
    _state->retryButton()->setObjectName(QStringLiteral("errorBlockRetry"));
    _state->setErrorIconShown(false);
    _state->setErrorDetailTone(Tone::danger);
    // Retrying reads the filter again and starts from page 1, whichever page had failed.
    _state->setRetry(QStringLiteral("Réessayer"), [this] { _load(1); });
    _state->emptyPane()->setObjectName(QStringLiteral("chequierEmpty"));
    _state->emptyText()->setObjectName(QStringLiteral("chequierEmptyText"));
    _state->setEmptyIcon(IconId::receipt);

    auto* tableCard = new Card(nullptr, QStringLiteral("chequierTableCard"));
    tableCard->column(1, 0);
    // The column order is tied to _buildContent, which puts its account widget in column 1. Moving
    // "Compte" means changing that index as well. Absent optional values become empty cells.
    _model = new RecordTableModel<Chequier>(
        {
            {QStringLiteral("Code"), [](const Chequier& c) { return TableCell{QString::number(c.CodeChequier)}; }},
            // The account code is a copyable widget laid over the cell.
            {QStringLiteral("Compte"), [](const Chequier&) { return TableCell{}; }},
            {QStringLiteral("N° Début"), [](const Chequier& c) { return TableCell{c.NumDebut.value_or(QString())}; }},
            {QStringLiteral("N° Fin"), [](const Chequier& c) { return TableCell{c.NumFin.value_or(QString())}; }},
            {QStringLiteral("Date saisie"), [](const Chequier& c) { return TableCell{formatDate(c.DateSaisie)}; }},
            {QStringLiteral("Opérateur"), [](const Chequier& c) { return TableCell{c.Operateur.value_or(QString())}; }},
        },
        this);
    _table = new DataTable(QStringLiteral("chequierTable"), tableCard);
    _table->setTableModel(_model);
    _table->setRowsActivatable(true);
    tableCard->column()->addWidget(_table);
    _state->setContent(tableCard);
    // The stretch of 1 gives the content area the spare height, which keeps the pager at the
    // bottom.
    layout->addWidget(_state, 1);

    // Page bar.
    _pager = new Pager(QStringLiteral("chequier"), this, {QString(), QString()});
    _pager->setObjectName(QStringLiteral("chequierPager"));
    _pager->previousButton()->setObjectName(QStringLiteral("chequierPrevPage"));
    _pager->nextButton()->setObjectName(QStringLiteral("chequierNextPage"));
    layout->addWidget(_pager);

    connect(_newButton, &QPushButton::clicked, this,
            [this] { _container.read(routerProvider).go(QStringLiteral("/chequiers/new")); });
    // Enter, the search button and refresh all restart at page 1, because a new filter may have
    // fewer pages than the one being viewed.
    connect(_filter, &QLineEdit::returnPressed, this, [this] { _load(1); });
    connect(search, &QPushButton::clicked, this, [this] { _load(1); });
    connect(refresh, &QToolButton::clicked, this, [this] { _load(1); });
    connect(_pager, &Pager::pageRequested, this, [this](qint64 page) {
        // Requests outside the known range are dropped: with 3 pages, asking for 0 or 4 loads
        // nothing.
        if (page >= 1 && page <= _lastPage) _load(page);
    });
    connect(_table, &DataTable::rowActivated, this, [this](int row) {
        // A table row is used directly as an index into _chequiers, so the model must keep the
        // same order as that list. The check stops an index that the current list no longer
        // covers.
        if (row < 0 || row >= _chequiers.size()) return;
        _container.read(routerProvider).go(QStringLiteral("/chequiers/") + QString::number(_chequiers[row].CodeChequier));
    });
    // A change of abilities redraws the page without a new request, so the creation button appears
    // or disappears at once.
    _container.state(currentAbilitiesProvider).watch(this, [this] { _render(); });

    // The hook is set before the first load, so that the loader's changes during that load reach
    // _render.
    _loader.setOnChanged([this] { _render(); });
    _render();
    _load(1);
}

QCoro::Task<> ChequierListPage::_load(qint64 page) {
    // Recorded before the answer arrives, so the pager already works from the requested page when
    // the loader next triggers a render.
    _currentPage = page;
    const QString trimmed = _filter->text().trimmed();
    // A blank or all-space filter is passed as no filter at all, rather than as an empty account
    // code.
    const std::optional<QString> filter = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    auto& repository = _container.read(desktopChequeRepositoryProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load([&repository, filter, page] { return repository.getChequiers(filter, page); },
                                [this](auto answer) {
                                    // All three values come from the same answer, which keeps the
                                    // count and the pager consistent with the rows.
                                    _chequiers = answer.data;
                                    _lastPage = answer.last_page;
                                    _total = answer.total;
                                });
    co_await loading;
}

void ChequierListPage::_buildContent() {
    // While loading or after an error, the state view belongs to the loader. Going on would
    // replace its pane with old rows.
    if (isLoading() || _loader.error()) return;
    // The rows go in before the cell widgets, which need existing rows to sit on. An empty list is
    // set too, so earlier rows do not linger in the model.
    _model->setRows(_chequiers);
    if (_chequiers.isEmpty()) {
        _state->showEmpty(QStringLiteral("Aucun chéquier trouvé."));
        return;
    }
    for (int r = 0; r < _chequiers.size(); ++r) {
        // A new widget is made for each row on every redraw, including those caused by an ability
        // change. A book without an account code gets an empty text.
        auto* code = new CopyableText(_chequiers[r].CodeCompte.value_or(QString()));
        setTextStyle(code, {.emphasis = "semibold"});
        _table->setCellWidget(r, 1, code);
    }
    _state->showContent();
}

void ChequierListPage::_render() {
    // The number is the total given by the answer, not the count of rows on display. The plural
    // starts at two: "0 carnet", "1 carnet", "2 carnets".
    _count->setText(QString::number(_total) + QStringLiteral(" carnet") + (_total > 1 ? QStringLiteral("s") : QString()));
    // The button is hidden, not just disabled, for an operator who lacks cheques:create.
    _newButton->setVisible(hasPermission(_container.read(currentAbilitiesProvider), QStringLiteral("cheques:create")));
    _buildContent();
    // The pager is hidden while loading or after an error, but its pages are still updated below,
    // so it is correct when it reappears.
    _pager->setVisible(!isLoading() && !_loader.error());
    _pager->setPages(_currentPage, _lastPage);
}

}  // namespace veltra
