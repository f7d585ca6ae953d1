#include "ui/pages/transfers/virement_list_page.h"

#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/spinner.h"
#include "ui/pages/teller/teller_widgets.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "utils/formatters.h"
#include "utils/permissions.h"
#include "ui/theme/keyboard_focus.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(VirementListPage);

namespace {
enum ContentIndex { kLoading, kError, kEmpty, kTable };
}

VirementListPage::VirementListPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("virementListPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    // Header: title, count, new-transfer button.
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("Virements"), this);
    title->setObjectName(QStringLiteral("pageTitle"));
    _count = new QLabel(this);
    _count->setObjectName(QStringLiteral("virementCount"));
    _count->setStyleSheet(QStringLiteral("color: #64748B;"));
    titles->addWidget(title);
    titles->addWidget(_count);
    header->addLayout(titles);
    header->addStretch();
    _newButton = new QPushButton(teller::glyphIcon(QStringLiteral("+"), Qt::white, 22), QStringLiteral("Nouveau Virement"), this);
    _newButton->setObjectName(QStringLiteral("virementNewButton"));
    _newButton->setStyleSheet(QStringLiteral("QPushButton { font-size: 11pt; padding: 10px 18px; }"));
    _newButton->setCursor(Qt::PointingHandCursor);
    header->addWidget(_newButton);
    layout->addLayout(header);

    auto* tools = new QHBoxLayout;
    tools->addStretch();
    _refresh = teller::iconButton(QStringLiteral("⟳"), QStringLiteral("Actualiser"), QStringLiteral("virementRefresh"), this);
    tools->addWidget(_refresh);
    layout->addLayout(tools);

    // Content: loading, error, empty, table.
    _content = new QStackedWidget(this);
    _content->setObjectName(QStringLiteral("virementContent"));

    auto* loading = new QWidget(_content);
    auto* loadingLayout = new QVBoxLayout(loading);
    _spinner = new Spinner(loading, 32, teller::kAccent);
    loadingLayout->addWidget(_spinner, 0, Qt::AlignCenter);
    _content->addWidget(loading);

    auto* error = new QWidget(_content);
    error->setObjectName(QStringLiteral("virementError"));
    auto* errorLayout = new QVBoxLayout(error);
    errorLayout->setAlignment(Qt::AlignCenter);
    errorLayout->setSpacing(10);
    auto* errorIcon = new QLabel(QStringLiteral("⚠"), error);
    errorIcon->setAlignment(Qt::AlignCenter);
    errorIcon->setStyleSheet(QStringLiteral("color: #E53935; font-size: 30pt;"));
    auto* errorTitle = new QLabel(QStringLiteral("Erreur lors du chargement des virements"), error);
    errorTitle->setAlignment(Qt::AlignCenter);
    errorTitle->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: 600;"));
    _errorText = new QLabel(error);
    _errorText->setObjectName(QStringLiteral("virementErrorText"));
    _errorText->setAlignment(Qt::AlignCenter);
    _errorText->setWordWrap(true);
    _errorText->setStyleSheet(QStringLiteral("color: #64748B;"));
    auto* retry = new QPushButton(teller::glyphIcon(QStringLiteral("⟳"), Qt::white), QStringLiteral("Reessayer"), error);
    retry->setObjectName(QStringLiteral("virementRetry"));
    retry->setStyleSheet(QStringLiteral("QPushButton { font-size: 11pt; padding: 10px 18px; }"));
    errorLayout->addWidget(errorIcon);
    errorLayout->addWidget(errorTitle);
    errorLayout->addWidget(_errorText);
    errorLayout->addWidget(retry, 0, Qt::AlignCenter);
    _content->addWidget(error);

    auto* empty = new QWidget(_content);
    empty->setObjectName(QStringLiteral("virementEmpty"));
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->setAlignment(Qt::AlignCenter);
    auto* emptyIcon = new QLabel(QStringLiteral("⇄"), empty);
    emptyIcon->setAlignment(Qt::AlignCenter);
    emptyIcon->setStyleSheet(QStringLiteral("color: #94A3B8; font-size: 36pt;"));
    auto* emptyText = new QLabel(QStringLiteral("Aucun virement trouve."), empty);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setStyleSheet(QStringLiteral("color: #64748B; font-size: 12pt;"));
    emptyLayout->addWidget(emptyIcon);
    emptyLayout->addWidget(emptyText);
    _content->addWidget(empty);

    auto* tableCard = teller::card(_content, QStringLiteral("virementTableCard"));
    auto* cardLayout = new QVBoxLayout(tableCard);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    _table = new QTableWidget(0, 6, tableCard);
    _table->setObjectName(QStringLiteral("virementTable"));
    _table->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Date Soumis"), QStringLiteral("Compte Source"),
                                       QStringLiteral("Compte Dest."), QStringLiteral("Montant"), QStringLiteral("Statut")});
    _table->horizontalHeaderItem(4)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    _table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    _table->verticalHeader()->hide();
    _table->verticalHeader()->setDefaultSectionSize(48);
    _table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _table->setSelectionMode(QAbstractItemView::NoSelection);
    _table->setFocusPolicy(Qt::NoFocus);
    _table->setShowGrid(false);
    _table->setCursor(Qt::PointingHandCursor);
    _table->setStyleSheet(QStringLiteral("QTableWidget { border: none; border-radius: 16px; }"
                                         "QTableWidget::item { border-bottom: 1px solid #EDF2F7; }"));
    cardLayout->addWidget(_table);
    _content->addWidget(tableCard);
    layout->addWidget(_content, 1);

    // Page bar.
    _pager = new QWidget(this);
    _pager->setObjectName(QStringLiteral("virementPager"));
    auto* pagerLayout = new QHBoxLayout(_pager);
    pagerLayout->setContentsMargins(0, 0, 0, 0);
    pagerLayout->addStretch();
    _prev = teller::iconButton(QStringLiteral("‹"), QStringLiteral("Page precedente"), QStringLiteral("virementPrevPage"), _pager);
    _pageLabel = new QLabel(_pager);
    _pageLabel->setObjectName(QStringLiteral("virementPageLabel"));
    _next = teller::iconButton(QStringLiteral("›"), QStringLiteral("Page suivante"), QStringLiteral("virementNextPage"), _pager);
    pagerLayout->addWidget(_prev);
    pagerLayout->addWidget(_pageLabel);
    pagerLayout->addWidget(_next);
    pagerLayout->addStretch();
    layout->addWidget(_pager);

    connect(_newButton, &QPushButton::clicked, this,
            [this] { _container.read(routerProvider).go(QStringLiteral("/virements/new")); });
    connect(_refresh, &QToolButton::clicked, this, [this] { _loadVirements(); });
    connect(retry, &QPushButton::clicked, this, [this] { _loadVirements(); });
    connect(_prev, &QToolButton::clicked, this, [this] { _goToPage(_currentPage - 1); });
    connect(_next, &QToolButton::clicked, this, [this] { _goToPage(_currentPage + 1); });
    openRowsWithReturn(_table);
    connect(_table, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (row < 0 || row >= _virements.size()) return;
        _container.read(routerProvider).go(QStringLiteral("/virements/") + QString::number(_virements[row].CodeVirement));
    });
    _container.state(currentAbilitiesProvider).watch(this, [this] { _render(); });
    // A page read offline is read again once the connection is back.
    connect(&_container.read(connectivityServiceProvider), &ConnectivityService::stateChanged, this,
            [this](ConnectivityState state) {
                if (state == ConnectivityState::online && _loadedOffline && !isLoading()) {
                    _loadedOffline = false;
                    _loadVirements();
                }
            });

    _loader.setOnChanged([this] { _render(); });
    _render();
    _loadVirements();
}

std::pair<QString, QColor> VirementListPage::statutBadge(const std::optional<QString>& statut) {
    const QString s = statut.value_or(QString()).trimmed().toUpper();
    if (s == QLatin1String("VALIDE") || s == QLatin1String("APPROUVE")) return {QStringLiteral("Valide"), teller::kGreen};
    if (s == QLatin1String("ANNULE") || s == QLatin1String("REJETE")) return {QStringLiteral("Annule"), teller::kRed};
    return {QStringLiteral("En attente"), teller::kOrange};
}

QWidget* VirementListPage::_buildStatutBadge(const std::optional<QString>& statut) {
    const auto [label, color] = statutBadge(statut);
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(24, 0, 8, 0);
    layout->addWidget(teller::statusPill(label, color, holder));
    layout->addStretch();
    return holder;
}

QCoro::Task<> VirementListPage::_loadVirements() {
    const bool offline = !_container.read(connectivityServiceProvider).isOnline();
    const qint64 page = _currentPage;
    auto& repository = _container.read(desktopVirementRepositoryProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load([&repository, page] { return repository.getVirements(page); },
                                [this, offline](auto answer) {
                                    _virements = answer.data;
                                    _currentPage = answer.current_page;
                                    _lastPage = answer.last_page;
                                    _total = answer.total;
                                    _loadedOffline = offline;
                                });
    co_await loading;
}

void VirementListPage::_goToPage(qint64 page) {
    if (page < 1 || page > _lastPage) return;
    _currentPage = page;
    _loadVirements();
}

void VirementListPage::_buildContent() {
    const std::optional<QString>& error = _loader.error();
    if (isLoading()) {
        _content->setCurrentIndex(kLoading);
        return;
    }
    if (error) {
        _errorText->setText(*error);
        _content->setCurrentIndex(kError);
        return;
    }
    if (_virements.isEmpty()) {
        _content->setCurrentIndex(kEmpty);
        return;
    }
    _table->clearContents();
    _table->setRowCount(int(_virements.size()));
    for (int r = 0; r < _virements.size(); ++r) {
        const Virement& v = _virements[r];
        auto item = [](const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
            auto* i = new QTableWidgetItem(text);
            i->setTextAlignment(align);
            return i;
        };
        _table->setItem(r, 0, item(QString::number(v.CodeVirement)));
        _table->setItem(r, 1, item(formatDate(v.DateSoumis)));
        _table->setItem(r, 2, item(v.CompteSrce.value_or(QString())));
        _table->setItem(r, 3, item(v.CompteDest.value_or(QString())));
        _table->setItem(r, 4, item(formatMoney(v.Montant), Qt::AlignRight | Qt::AlignVCenter));
        _table->setCellWidget(r, 5, _buildStatutBadge(v.Statut));
    }
    _content->setCurrentIndex(kTable);
}

void VirementListPage::_render() {
    _count->setText(QString::number(_total) + QStringLiteral(" virement") + (_total > 1 ? QStringLiteral("s") : QString()));
    _newButton->setVisible(hasPermission(_container.read(currentAbilitiesProvider), QStringLiteral("virements:create")));
    _spinner->setRunning(isLoading());
    _buildContent();
    _pager->setVisible(!isLoading() && !_loader.error());
    _prev->setEnabled(_currentPage > 1);
    _next->setEnabled(_currentPage < _lastPage);
    _pageLabel->setText(QStringLiteral("Page ") + QString::number(_currentPage) + QStringLiteral(" / ") +
                        QString::number(_lastPage));
}

}  // namespace veltra
