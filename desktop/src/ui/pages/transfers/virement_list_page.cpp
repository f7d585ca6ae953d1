/*
 * Shows one page of transfers in a table and leads from there to other pages, to a transfer's
 * detail and to the creation form. _loadVirements() notes the page number and the connection
 * state, runs the request through the loader and copies the answer into the members. _render()
 * then draws the count, the rows, the badges and the pager from those members, whether it was
 * called by the loader or by a change of abilities. The constructor builds the widgets before it
 * registers these callbacks, because _render() uses them without a test.
 */
#include "ui/pages/transfers/virement_list_page.h"

#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "ui/controls/card.h"
#include "ui/controls/labels.h"
#include "ui/controls/list_page_header.h"
#include "ui/controls/pager.h"
#include "ui/controls/state_view.h"
#include "ui/controls/status_pill.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "utils/formatters.h"
#include "utils/permissions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(VirementListPage);

VirementListPage::VirementListPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent), _container(container), _content(new StateView(this)), _loader(this, _content) {
    setObjectName(QStringLiteral("virementListPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    // Header: title, count, new-transfer button.
    auto* header = new ListPageHeader(QStringLiteral("Virements"), QStringLiteral("virementCount"), this,
                                      ListPageHeader::CountPlacement::besideTitle);
    header->titleLabel()->setObjectName(QStringLiteral("pageTitle"));
    _count = header->countLabel();
    setTextStyle(_count, {.tone = Tone::muted});
    _newButton = makeButton(QStringLiteral("Nouveau Virement"), ButtonKind::primaryMedium, QStringLiteral("virementNewButton"),
                            this, IconId::plus);
    header->addAction(_newButton);
    layout->addWidget(header);

    auto* tools = new QHBoxLayout;
    tools->addStretch();
    _refresh = makeIconButton(IconId::refresh, QStringLiteral("Actualiser"), QStringLiteral("virementRefresh"), this);
    tools->addWidget(_refresh);
    layout->addLayout(tools);

    // Content: loading, error, empty, table.
    _content->setObjectName(QStringLiteral("virementContent"));
    _content->errorPane()->setObjectName(QStringLiteral("virementError"));
    _content->errorText()->setObjectName(QStringLiteral("virementErrorText"));
    _content->retryButton()->setObjectName(QStringLiteral("virementRetry"));
    _content->emptyPane()->setObjectName(QStringLiteral("virementEmpty"));
    _content->setErrorTitle(QStringLiteral("Erreur lors du chargement des virements"));
    _content->setErrorDetailTone(Tone::muted);
    // Retry reads _currentPage again. After a failed page change that is the page the user asked
    // for, since _goToPage() stores it before loading.
    _content->setRetry(QStringLiteral("Reessayer"), [this] { _loadVirements(); });
    _content->setEmptyIcon(IconId::swap);

    auto* tableCard = new Card(nullptr, QStringLiteral("virementTableCard"));
    tableCard->column(1, 0);
    _model = new RecordTableModel<Virement>(
        {
            {QStringLiteral("Code"), [](const Virement& v) { return TableCell{QString::number(v.CodeVirement)}; }},
            {QStringLiteral("Date Soumis"), [](const Virement& v) { return TableCell{formatDate(v.DateSoumis)}; }},
            {QStringLiteral("Compte Source"), [](const Virement& v) { return TableCell{v.CompteSrce.value_or(QString())}; }},
            {QStringLiteral("Compte Dest."), [](const Virement& v) { return TableCell{v.CompteDest.value_or(QString())}; }},
            {QStringLiteral("Montant"), [](const Virement& v) { return TableCell{formatMoney(v.Montant)}; }, ColumnAlign::right},
            // The status is a pill laid over the cell.
            {QStringLiteral("Statut"), [](const Virement&) { return TableCell{}; }},
        },
        this);
    _table = new DataTable(QStringLiteral("virementTable"), tableCard);
    _table->setTableModel(_model);
    _table->setColumns(DataTable::Columns::shareWidth);
    _table->setRowHeight(48);
    _table->setRowsActivatable(true);
    tableCard->column()->addWidget(_table);
    _content->setContent(tableCard);
    layout->addWidget(_content, 1);

    // Page bar.
    _pager = new Pager(QStringLiteral("virement"), this);
    _pager->previousButton()->setObjectName(QStringLiteral("virementPrevPage"));
    _pager->nextButton()->setObjectName(QStringLiteral("virementNextPage"));
    layout->addWidget(_pager);

    connect(_newButton, &QPushButton::clicked, this,
            [this] { _container.read(routerProvider).go(QStringLiteral("/virements/new")); });
    connect(_refresh, &QToolButton::clicked, this, [this] { _loadVirements(); });
    connect(_pager, &Pager::pageRequested, this, [this](qint64 page) { _goToPage(page); });
    // The row is an index into _virements, the same list that was given to the model, and a row
    // outside it is ignored. With transfer 42 in row 0, activating that row leads to
    // /virements/42.
    connect(_table, &DataTable::rowActivated, this, [this](int row) {
        if (row < 0 || row >= _virements.size()) return;
        _container.read(routerProvider).go(QStringLiteral("/virements/") + QString::number(_virements[row].CodeVirement));
    });
    // The abilities decide whether the creation button shows. A change redraws from the rows
    // already held, without a new request.
    _container.state(currentAbilitiesProvider).watch(this, [this] { _render(); });
    // A page read offline is read again once the connection is back.
    connect(&_container.read(connectivityServiceProvider), &ConnectivityService::stateChanged, this,
            [this](ConnectivityState state) {
                // A load already running is left alone. The flag is cleared before the new load
                // starts, so a second online signal does not start another one; the answer sets
                // the flag again from the state at its own request.
                if (state == ConnectivityState::online && _loadedOffline && !isLoading()) {
                    _loadedOffline = false;
                    _loadVirements();
                }
            });

    // Registered before the first load so that its changes of state get drawn. The direct call to
    // _render() fills the header before there is an answer, with "0 virement".
    _loader.setOnChanged([this] { _render(); });
    _render();
    _loadVirements();
}

// Case and outer spaces do not count: " valide " becomes "VALIDE" and gives the success badge. A
// status that is absent or not listed here is shown as "En attente".
std::pair<QString, Tone> VirementListPage::statutBadge(const std::optional<QString>& statut) {
    const QString s = statut.value_or(QString()).trimmed().toUpper();
    if (s == QLatin1String("VALIDE") || s == QLatin1String("APPROUVE")) return {QStringLiteral("Valide"), Tone::success};
    if (s == QLatin1String("ANNULE") || s == QLatin1String("REJETE")) return {QStringLiteral("Annule"), Tone::danger};
    return {QStringLiteral("En attente"), Tone::warning};
}

// The holder is created without a parent and goes to setCellWidget() in _render(). The stretch
// after the pill keeps it at the left instead of letting it fill the column.
QWidget* VirementListPage::_buildStatutBadge(const std::optional<QString>& statut) {
    const auto [label, tone] = statutBadge(statut);
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(12, 0, 8, 0);
    layout->addWidget(new StatusPill(label, tone, holder));
    layout->addStretch();
    return holder;
}

QCoro::Task<> VirementListPage::_loadVirements() {
    const bool offline = !_container.read(connectivityServiceProvider).isOnline();
    // Copied before the wait, because _goToPage() can change _currentPage while the request runs.
    // The connection state is captured for the same reason: the rows are marked by how they were
    // asked for, not by the state when they arrive.
    const qint64 page = _currentPage;
    // The request lambda keeps a reference to the repository, which must therefore live until the
    // load ends.
    auto& repository = _container.read(desktopVirementRepositoryProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load([&repository, page] { return repository.getVirements(page); },
                                [this, offline](auto answer) {
                                    _virements = answer.data;
                                    // The answer has the last word on the page number: if page 5
                                    // is asked for and the answer says 3, the pager shows 3.
                                    _currentPage = answer.current_page;
                                    _lastPage = answer.last_page;
                                    _total = answer.total;
                                    _loadedOffline = offline;
                                });
    co_await loading;
}

// With _lastPage at 4, pages 0 and 5 are ignored. The page is stored first because
// _loadVirements() takes its number from _currentPage.
void VirementListPage::_goToPage(qint64 page) {
    if (page < 1 || page > _lastPage) return;
    _currentPage = page;
    _loadVirements();
}

void VirementListPage::_render() {
    // Zero and one take the singular, as French does: "0 virement", "1 virement", "2 virements".
    _count->setText(QString::number(_total) + QStringLiteral(" virement") + (_total > 1 ? QStringLiteral("s") : QString()));
    _newButton->setVisible(hasPermission(_container.read(currentAbilitiesProvider), QStringLiteral("virements:create")));
    // During a load or after an error the table and the view are not touched here, so the loading
    // or error display stays in place.
    if (!isLoading() && !_loader.error()) {
        _model->setRows(_virements);
        // Column 5 is "Statut", whose model cell is empty; moving the columns means changing this
        // index. The badges are laid after setRows() so that badge r belongs to row r of the new
        // list.
        for (int r = 0; r < _virements.size(); ++r) _table->setCellWidget(r, 5, _buildStatutBadge(_virements[r].Statut));
        if (_virements.isEmpty())
            _content->showEmpty(QStringLiteral("Aucun virement trouve."));
        else
            _content->showContent();
    }
    _pager->setVisible(!isLoading() && !_loader.error());
    _pager->setPages(_currentPage, _lastPage);
}

}  // namespace veltra
