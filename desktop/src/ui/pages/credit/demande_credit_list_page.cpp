#include "ui/pages/credit/demande_credit_list_page.h"

#include "providers/desktop_providers.h"
#include "ui/controls/copyable_text.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/pager.h"
#include "ui/controls/spinner.h"
#include "ui/pages/credit/credit_widgets.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "utils/formatters.h"
#include "ui/theme/keyboard_focus.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(DemandeCreditListPage);

namespace {
QString chipStyle() {
    return QStringLiteral(
        "QPushButton { background: white; color: #1A1C1E; border: 1px solid #E2E8F0; border-radius: 16px;"
        " padding: 6px 14px; font-size: 10pt; font-weight: 600; }"
        "QPushButton:checked { background: #E6F7E4; color: #0B6B04; border-color: #14C507; }");
}

// A label centred in a widget, for the empty and loading states.
QWidget* centred(QWidget* child, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->addStretch();
    layout->addWidget(child, 0, Qt::AlignHCenter);
    layout->addStretch();
    return box;
}
}  // namespace

DemandeCreditListPage::DemandeCreditListPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("demandeCreditListPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout;
    _count = addListHeading(header, QStringLiteral("Demandes de Financement"), QStringLiteral("demandeCount"), this);
    header->addStretch();
    layout->addLayout(header);

    auto* filters = new QHBoxLayout;
    filters->setSpacing(8);
    const std::array<std::pair<const char*, std::pair<const char*, const char*>>, 4> chips{{
        {"filterToutes", {"Toutes", nullptr}},
        {"filterEnAttente", {"En attente", "en_attente"}},
        {"filterApprouvees", {"Approuvees", "approuve"}},
        {"filterRejetees", {"Rejetees", "rejete"}},
    }};
    for (const auto& [name, chip] : chips) {
        auto* button = new QPushButton(QString::fromUtf8(chip.first), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(chipStyle());
        std::optional<QString> statut = chip.second ? std::optional<QString>(QString::fromLatin1(chip.second)) : std::nullopt;
        connect(button, &QPushButton::clicked, this, [this, statut] { _setFilter(statut); });
        filters->addWidget(button);
        _chips.push_back({button, statut});
    }
    filters->addStretch();
    _refresh = makeSymbolButton(QStringLiteral("⟳"), QStringLiteral("Actualiser"), QStringLiteral("refreshButton"), this);
    connect(_refresh, &QToolButton::clicked, this, [this] { _load(); });
    filters->addWidget(_refresh);
    layout->addLayout(filters);

    _contentLayout = new QVBoxLayout;
    layout->addLayout(_contentLayout, 1);
    _pageBar = new Pager(QStringLiteral("page"), this, {QStringLiteral("Page précédente"), QStringLiteral("Page suivante")});
    _pageBar->setObjectName(QStringLiteral("pageBar"));
    connect(_pageBar, &Pager::pageRequested, this, [this](qint64 page) { _goToPage(page); });
    layout->addWidget(_pageBar);

    // The first load starts once the page is in place, so that a failure is shown over it.
    _loader.setOnChanged([this] { _render(); });
    _loader.expectLoad();
    QTimer::singleShot(0, this, [this] { _load(); });
}

QCoro::Task<> DemandeCreditListPage::_load() {
    const qint64 page = _currentPage;
    const std::optional<QString> statut = _statutFilter;
    auto& repository = _container.read(desktopCreditRepositoryProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load([&repository, page, statut] { return repository.getDemandes(page, statut); },
                                [this](auto answer) {
                                    _demandes = answer.data;
                                    _currentPage = answer.current_page;
                                    _lastPage = answer.last_page;
                                    _total = answer.total;
                                });
    co_await loading;
}

void DemandeCreditListPage::_goToPage(qint64 page) {
    if (page < 1 || page > _lastPage) return;
    _currentPage = page;
    _load();
}

void DemandeCreditListPage::_setFilter(std::optional<QString> statut) {
    _statutFilter = std::move(statut);
    _currentPage = 1;
    _load();
}

void DemandeCreditListPage::_render() {
    _count->setText(QString::number(_total) + QStringLiteral(" demande") + (_total >= 2 ? QStringLiteral("s") : QString()));
    for (auto& [button, statut] : _chips) button->setChecked(statut == _statutFilter);
    replaceContent(_contentLayout, _content, [this] { return _buildContent(); });
    _pageBar->setVisible(!isLoading() && !_loader.error());
    _pageBar->setPages(_currentPage, _lastPage);
}

QWidget* DemandeCreditListPage::_buildContent() {
    if (isLoading()) {
        auto* spinner = new Spinner(nullptr, 32, QColor(0x14, 0xC5, 0x07));
        spinner->setObjectName(QStringLiteral("loadingIndicator"));
        spinner->setRunning(true);
        return centred(spinner, this);
    }
    if (const auto& error = _loader.error()) return makeListError(*error, [this] { _load(); }, this);
    if (_demandes.isEmpty()) return makeEmptyState(QStringLiteral("📥"), QStringLiteral("Aucune demande de financement."), this);
    auto* table = makeTable({QStringLiteral("ID"), QStringLiteral("Compte"), QStringLiteral("Montant"),
                             QStringLiteral("Duree"), QStringLiteral("Date Demande"), QStringLiteral("Statut"),
                             QStringLiteral("Ancienneté")},
                            this);
    table->setObjectName(QStringLiteral("demandesTable"));
    table->horizontalHeaderItem(2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setRowCount(int(_demandes.size()));
    for (int row = 0; row < _demandes.size(); ++row) {
        const DemandeCredit& d = _demandes[row];
        table->setItem(row, 0, tableCell(QString::number(d.id)));
        table->setCellWidget(row, 1, new CopyableText(d.CodeCompte));
        table->setItem(row, 2, tableCell(formatMoney(d.MontantDemande), true));
        table->setItem(row, 3, tableCell(QString::number(d.DureeMois.value_or(0)) + QStringLiteral(" mois")));
        table->setItem(row, 4, tableCell(formatDate(d.DateDemande)));
        table->setCellWidget(row, 5, _buildProgressionBadge(d.Progression, d.Statut));
        table->setCellWidget(row, 6, _buildAgeBadge(d.DateDemande));
    }
    fitColumnsWhenShown(table);
    table->setCursor(Qt::PointingHandCursor);
    openRowsWithReturn(table);
    connect(table, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // The account code copies itself; the rest of the row opens the request.
        if (column == 1 || row < 0 || row >= _demandes.size()) return;
        _container.read(routerProvider).go(QStringLiteral("/demandes-credit/") + QString::number(_demandes[row].id));
    });
    return table;
}

QWidget* DemandeCreditListPage::_buildProgressionBadge(std::optional<qint64> progression,
                                                       const std::optional<QString>& statut) {
    const qint64 step = progression.value_or(2);
    const QString label = workflowLongLabel(step).value_or(QStringLiteral("Étape ") + QString::number(step));
    QColor color;
    if (step == kWorkflowSteps) {
        color = statut == QStringLiteral("approuve") ? CreditColors::green : CreditColors::red;
    } else if (step < 3) {
        color = CreditColors::orange;
    } else {
        color = CreditColors::blue;
    }
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(8, 0, 8, 0);
    auto* badge = makeBadge(label, color, box);
    badge->setObjectName(QStringLiteral("progressionBadge"));
    layout->addWidget(badge);
    layout->addStretch();
    return box;
}

QWidget* DemandeCreditListPage::_buildAgeBadge(const std::optional<QString>& dateDemande) {
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->addStretch();
    if (!dateDemande) return box;
    const auto date = parseServerDateTime(*dateDemande);
    if (!date) return box;
    const QDateTime now = _container.read(platformServicesProvider).now();
    const qint64 days = date->msecsTo(now) / (qint64(86400) * 1000);
    if (days < 3) return box;
    auto* badge = makeBadge(QString::number(days) + QStringLiteral("j"), days >= 7 ? CreditColors::red : CreditColors::orange, box);
    badge->setObjectName(QStringLiteral("ageBadge"));
    layout->insertWidget(0, badge);
    return box;
}

}  // namespace veltra
