/*
 * Lists financing products one server page at a time and opens the form page for a new or a chosen
 * one. _load asks the repository for _currentPage and stores the rows and paging numbers from the
 * answer; _render then brings the count, the table and the pager in line with them. Refresh, retry
 * and page changes go through _load. Changes in the user's abilities run _render alone, without a
 * new request.
 */
#include "ui/pages/credit/credit_list_page.h"

#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "ui/controls/card.h"
#include "ui/controls/labels.h"
#include "ui/controls/list_page_header.h"
#include "ui/controls/pager.h"
#include "ui/controls/state_view.h"
#include "ui/pages/credit/credit_widgets.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "utils/formatters.h"
#include "utils/permissions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(CreditListPage);

CreditListPage::CreditListPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent), _container(container), _state(new StateView(this)), _loader(this, _state) {
    setObjectName(QStringLiteral("creditListPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(12);

    auto* header = new ListPageHeader(QStringLiteral("Produits de financement"), QStringLiteral("creditCount"), this,
                                      ListPageHeader::CountPlacement::besideTitle);
    header->titleLabel()->setObjectName(QStringLiteral("pageTitle"));
    _count = header->countLabel();
    _newButton =
        makeButton(QStringLiteral("Nouveau Produit"), ButtonKind::primaryMedium, QStringLiteral("newCreditButton"), this);
    connect(_newButton, &QPushButton::clicked, this,
            [this] { _container.read(routerProvider).go(QStringLiteral("/credits/new")); });
    header->addAction(_newButton);
    layout->addWidget(header);

    auto* tools = new QHBoxLayout;
    tools->addStretch();
    _refresh = makeIconButton(IconId::refresh, QStringLiteral("Actualiser"), QStringLiteral("refreshButton"), this);
    connect(_refresh, &QToolButton::clicked, this, [this] { _load(); });
    tools->addWidget(_refresh);
    layout->addLayout(tools);

    _state->errorPane()->setObjectName(QStringLiteral("errorBlock"));
    _state->errorText()->setObjectName(QStringLiteral("errorBlockMessage"));
    _state->retryButton()->setObjectName(QStringLiteral("errorBlockRetry"));
    // Retry reads _currentPage again, so it repeats the request for the page that was last asked
    // for.
    _state->setRetry(QStringLiteral("Reessayer"), [this] { _load(); });
    _state->setEmptyIcon(IconId::creditScore);

    auto* tableCard = new Card;
    tableCard->column(1, 0);
    _model = new RecordTableModel<Credit>(
        {
            {QStringLiteral("Code"), [](const Credit& c) { return TableCell{c.CodeCredit}; }},
            {QStringLiteral("Libelle"), [](const Credit& c) { return TableCell{c.LibelleCredit.value_or(QString())}; }},
            {QStringLiteral("Taux Interet"),
             [](const Credit& c) { return TableCell{shortestDecimal(c.TauxInteret.value_or(0)) + QStringLiteral("%")}; },
             ColumnAlign::right},
            {QStringLiteral("Periode"), [](const Credit& c) { return TableCell{c.PeriodeInteret.value_or(QString())}; }},
            {QStringLiteral("Duree (mois)"), [](const Credit& c) { return TableCell{QString::number(c.DureePret.value_or(0))}; },
             ColumnAlign::right},
            {QStringLiteral("Montant Max"), [](const Credit& c) { return TableCell{formatMoney(c.MontantMaximum)}; },
             ColumnAlign::right},
        },
        this);
    _table = new DataTable(QStringLiteral("creditsTable"), tableCard);
    _table->setTableModel(_model);
    _table->setRowHeight(44);
    // Rows react to activation because each one leads to the form of its product.
    _table->setRowsActivatable(true);
    connect(_table, &DataTable::rowActivated, this, [this](int row) {
        // The row number indexes _credits directly, which works because _render gives the model
        // that same list in the same order. A row outside the list is ignored.
        if (row < 0 || row >= _credits.size()) return;
        // The code is one path segment, whatever it holds.
        const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(_credits[row].CodeCredit));
        _container.read(routerProvider).go(QStringLiteral("/credits/") + segment);
    });
    tableCard->column()->addWidget(_table);
    _state->setContent(tableCard);
    layout->addWidget(_state, 1);

    _pageBar = new Pager(QStringLiteral("page"), this, {QStringLiteral("Page précédente"), QStringLiteral("Page suivante")});
    _pageBar->setObjectName(QStringLiteral("pageBar"));
    connect(_pageBar, &Pager::pageRequested, this, [this](qint64 page) { _goToPage(page); });
    layout->addWidget(_pageBar);

    // Abilities can change while the page is open, and the button for a new product has to follow.
    // Registered after the widgets that _render touches have been created.
    container.state(currentAbilitiesProvider).watch(this, [this] { _render(); });
    // The first load starts once the page is in place, so that a failure is shown over it.
    _loader.setOnChanged([this] { _render(); });
    // Announces the load before the timer starts it, so the page is not taken for an empty list in
    // between.
    _loader.expectLoad();
    QTimer::singleShot(0, this, [this] { _load(); });
}

// The result callback overwrites the paging members together with the rows, so the rows and the
// numbers shown come from the same answer.
QCoro::Task<> CreditListPage::_load() {
    // Copied so that the request lambda holds the number itself and does not depend on later
    // changes of _currentPage.
    const qint64 page = _currentPage;
    auto& repository = _container.read(desktopCreditRepositoryProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load([&repository, page] { return repository.getCredits(page); },
                                [this](auto answer) {
                                    _credits = answer.data;
                                    // The page number from the answer replaces the requested one,
                                    // so the pager shows what the server really returned.
                                    _currentPage = answer.current_page;
                                    _lastPage = answer.last_page;
                                    _total = answer.total;
                                });
    // Keeps the named task in this coroutine's frame until the load is done.
    co_await loading;
}

// Ignores requests outside 1 to _lastPage, where _lastPage comes from the latest answer. With 3
// pages, 0 and 4 do nothing, while the current page number is accepted and loads again.
void CreditListPage::_goToPage(qint64 page) {
    if (page < 1 || page > _lastPage) return;
    // Set before _load, which reads the page from this member.
    _currentPage = page;
    _load();
}

// Safe to call repeatedly, as it derives the widgets from the members and starts no load.
void CreditListPage::_render() {
    // French takes the plural from 2 on: 0 produit, 1 produit, 2 produits. The text is set in
    // every state, so the known total stays visible during a reload.
    _count->setText(QString::number(_total) + QStringLiteral(" produit") + (_total >= 2 ? QStringLiteral("s") : QString()));
    // Without the permission the button is hidden, not just disabled.
    _newButton->setVisible(hasPermission(_container.read(currentAbilitiesProvider), QStringLiteral("credits:create")));
    // During a load or after an error the table keeps its rows, and the choice between empty text
    // and content waits for an answer.
    if (!isLoading() && !_loader.error()) {
        _model->setRows(_credits);
        if (_credits.isEmpty())
            _state->showEmpty(QStringLiteral("Aucun produit de financement."));
        else
            _state->showContent();
    }
    // Hidden while loading, so another page cannot be requested from the pager before the current
    // answer is in.
    _pageBar->setVisible(!isLoading() && !_loader.error());
    _pageBar->setPages(_currentPage, _lastPage);
}

}  // namespace veltra
