#include "ui/pages/credit/credit_list_page.h"

#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/pager.h"
#include "ui/pages/credit/credit_widgets.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "utils/formatters.h"
#include "utils/permissions.h"
#include "ui/theme/keyboard_focus.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(CreditListPage);

CreditListPage::CreditListPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("creditListPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout;
    _count = addListHeading(header, QStringLiteral("Produits de financement"), QStringLiteral("creditCount"), this);
    _newButton = new QPushButton(QStringLiteral("Nouveau Produit"), this);
    _newButton->setObjectName(QStringLiteral("newCreditButton"));
    _newButton->setCursor(Qt::PointingHandCursor);
    _newButton->setStyleSheet(QStringLiteral("QPushButton { font-size: 11pt; padding: 10px 18px; }"));
    connect(_newButton, &QPushButton::clicked, this, [this] { _container.read(routerProvider).go(QStringLiteral("/credits/new")); });
    header->addStretch();
    header->addWidget(_newButton);
    layout->addLayout(header);

    auto* tools = new QHBoxLayout;
    tools->addStretch();
    _refresh = makeSymbolButton(QStringLiteral("⟳"), QStringLiteral("Actualiser"), QStringLiteral("refreshButton"), this);
    connect(_refresh, &QToolButton::clicked, this, [this] { _load(); });
    tools->addWidget(_refresh);
    layout->addLayout(tools);

    _contentLayout = new QVBoxLayout;
    layout->addLayout(_contentLayout, 1);
    _pageBar = new Pager(QStringLiteral("page"), this, {QStringLiteral("Page précédente"), QStringLiteral("Page suivante")});
    _pageBar->setObjectName(QStringLiteral("pageBar"));
    connect(_pageBar, &Pager::pageRequested, this, [this](qint64 page) { _goToPage(page); });
    layout->addWidget(_pageBar);

    container.state(currentAbilitiesProvider).watch(this, [this] { _render(); });
    // The first load starts once the page is in place, so that a failure is shown over it.
    _loader.setOnChanged([this] { _render(); });
    _loader.expectLoad();
    QTimer::singleShot(0, this, [this] { _load(); });
}

QCoro::Task<> CreditListPage::_load() {
    const qint64 page = _currentPage;
    auto& repository = _container.read(desktopCreditRepositoryProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load([&repository, page] { return repository.getCredits(page); },
                                [this](auto answer) {
                                    _credits = answer.data;
                                    _currentPage = answer.current_page;
                                    _lastPage = answer.last_page;
                                    _total = answer.total;
                                });
    co_await loading;
}

void CreditListPage::_goToPage(qint64 page) {
    if (page < 1 || page > _lastPage) return;
    _currentPage = page;
    _load();
}

void CreditListPage::_render() {
    _count->setText(QString::number(_total) + QStringLiteral(" produit") + (_total >= 2 ? QStringLiteral("s") : QString()));
    _newButton->setVisible(hasPermission(_container.read(currentAbilitiesProvider), QStringLiteral("credits:create")));
    replaceContent(_contentLayout, _content, [this] { return _buildContent(); });
    _pageBar->setVisible(!isLoading() && !_loader.error());
    _pageBar->setPages(_currentPage, _lastPage);
}

QWidget* CreditListPage::_buildContent() {
    if (isLoading()) return makeLoadingState(this);
    if (const auto& error = _loader.error()) return makeListError(*error, [this] { _load(); }, this);
    if (_credits.isEmpty()) return makeEmptyState(QStringLiteral("💳"), QStringLiteral("Aucun produit de financement."), this);
    auto* table = makeTable({QStringLiteral("Code"), QStringLiteral("Libelle"), QStringLiteral("Taux Interet"),
                             QStringLiteral("Periode"), QStringLiteral("Duree (mois)"), QStringLiteral("Montant Max")},
                            this);
    table->setObjectName(QStringLiteral("creditsTable"));
    for (int c : {2, 4, 5}) table->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setRowCount(int(_credits.size()));
    for (int row = 0; row < _credits.size(); ++row) {
        const Credit& c = _credits[row];
        table->setItem(row, 0, tableCell(c.CodeCredit));
        table->setItem(row, 1, tableCell(c.LibelleCredit.value_or(QString())));
        table->setItem(row, 2, tableCell(shortestDecimal(c.TauxInteret.value_or(0)) + QStringLiteral("%"), true));
        table->setItem(row, 3, tableCell(c.PeriodeInteret.value_or(QString())));
        table->setItem(row, 4, tableCell(QString::number(c.DureePret.value_or(0)), true));
        table->setItem(row, 5, tableCell(formatMoney(c.MontantMaximum), true));
    }
    fitColumnsWhenShown(table);
    table->setCursor(Qt::PointingHandCursor);
    openRowsWithReturn(table);
    connect(table, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (row < 0 || row >= _credits.size()) return;
        // The code is one path segment, whatever it holds.
        const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(_credits[row].CodeCredit));
        _container.read(routerProvider).go(QStringLiteral("/credits/") + segment);
    });
    return table;
}

}  // namespace veltra
