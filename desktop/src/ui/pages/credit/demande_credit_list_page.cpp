/*
 * Shows the credit requests as a paged table with status chips, a refresh button and a pager.
 * These controls change at most the wanted page or the filter and then call _load(), which asks
 * the repository for one page and stores the answer in the fields. The loader reports through its
 * change callback to _render(), which redraws the chips, rows and pager from those fields. The
 * pills for workflow step and age are built apart and laid over cells the model leaves empty.
 */
#include "ui/pages/credit/demande_credit_list_page.h"

#include "providers/desktop_providers.h"
#include "ui/controls/card.h"
#include "ui/controls/copyable_text.h"
#include "ui/controls/labels.h"
#include "ui/controls/list_page_header.h"
#include "ui/controls/pager.h"
#include "ui/controls/state_view.h"
#include "ui/controls/status_pill.h"
#include "ui/pages/credit/credit_widgets.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "utils/formatters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(DemandeCreditListPage);

DemandeCreditListPage::DemandeCreditListPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent), _container(container), _state(new StateView(this)), _loader(this, _state) {
    setObjectName(QStringLiteral("demandeCreditListPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(12);

    auto* header = new ListPageHeader(QStringLiteral("Demandes de Financement"), QStringLiteral("demandeCount"), this,
                                      ListPageHeader::CountPlacement::besideTitle);
    header->titleLabel()->setObjectName(QStringLiteral("pageTitle"));
    _count = header->countLabel();
    layout->addWidget(header);

    auto* filters = new QHBoxLayout;
    filters->setSpacing(8);
    // A null status code stands for no filter; the other codes are passed to the repository
    // unchanged.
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
        button->setProperty("filterChip", true);
        std::optional<QString> statut = chip.second ? std::optional<QString>(QString::fromLatin1(chip.second)) : std::nullopt;
        // The lambda holds its own copy of the status, since the loop variables are gone by the
        // time a click arrives.
        connect(button, &QPushButton::clicked, this, [this, statut] { _setFilter(statut); });
        filters->addWidget(button);
        _chips.push_back({button, statut});
    }
    filters->addStretch();
    _refresh = makeIconButton(IconId::refresh, QStringLiteral("Actualiser"), QStringLiteral("refreshButton"), this);
    connect(_refresh, &QToolButton::clicked, this, [this] { _load(); });
    filters->addWidget(_refresh);
    layout->addLayout(filters);

    _state->errorPane()->setObjectName(QStringLiteral("errorBlock"));
    _state->errorText()->setObjectName(QStringLiteral("errorBlockMessage"));
    _state->retryButton()->setObjectName(QStringLiteral("errorBlockRetry"));
    _state->setRetry(QStringLiteral("Reessayer"), [this] { _load(); });
    _state->setEmptyIcon(IconId::requestPage);

    auto* tableCard = new Card;
    tableCard->column(1, 0);
    _model = new RecordTableModel<DemandeCredit>(
        {
            {QStringLiteral("ID"), [](const DemandeCredit& d) { return TableCell{QString::number(d.id)}; }},
            // The account code is a copyable widget laid over the cell.
            {QStringLiteral("Compte"), [](const DemandeCredit&) { return TableCell{}; }},
            {QStringLiteral("Montant"), [](const DemandeCredit& d) { return TableCell{formatMoney(d.MontantDemande)}; },
             ColumnAlign::right},
            {QStringLiteral("Duree"),
             [](const DemandeCredit& d) {
                 // A request without a duration reads "0 mois".
                 return TableCell{QString::number(d.DureeMois.value_or(0)) + QStringLiteral(" mois")};
             }},
            {QStringLiteral("Date Demande"), [](const DemandeCredit& d) { return TableCell{formatDate(d.DateDemande)}; }},
            // The status and the age are pills laid over their cells.
            {QStringLiteral("Statut"), [](const DemandeCredit&) { return TableCell{}; }},
            {QStringLiteral("Ancienneté"), [](const DemandeCredit&) { return TableCell{}; }},
        },
        this);
    _table = new DataTable(QStringLiteral("demandesTable"), tableCard);
    _table->setTableModel(_model);
    _table->setRowHeight(44);
    _table->setRowsActivatable(true);
    connect(_table, &DataTable::rowActivated, this, [this](int row) {
        // The model is filled from _demandes in the same order, so a checked row number indexes
        // that list directly.
        if (row < 0 || row >= _demandes.size()) return;
        _container.read(routerProvider).go(QStringLiteral("/demandes-credit/") + QString::number(_demandes[row].id));
    });
    tableCard->column()->addWidget(_table);
    _state->setContent(tableCard);
    layout->addWidget(_state, 1);
    _pageBar = new Pager(QStringLiteral("page"), this, {QStringLiteral("Page précédente"), QStringLiteral("Page suivante")});
    _pageBar->setObjectName(QStringLiteral("pageBar"));
    connect(_pageBar, &Pager::pageRequested, this, [this](qint64 page) { _goToPage(page); });
    layout->addWidget(_pageBar);

    // The first load starts once the page is in place, so that a failure is shown over it.
    _loader.setOnChanged([this] { _render(); });
    // The callback is set only now that the widgets exist, because _render() writes to the count
    // label, the model, the table and the pager.
    _loader.expectLoad();
    // The page is the timer's context object, so the call is dropped if the page is destroyed
    // before the event loop gets to it.
    QTimer::singleShot(0, this, [this] { _load(); });
}

QCoro::Task<> DemandeCreditListPage::_load() {
    // Page and filter are copied into locals, so the request keeps the values of this call even if
    // a chip or the pager changes the fields while it is under way.
    const qint64 page = _currentPage;
    const std::optional<QString> statut = _statutFilter;
    auto& repository = _container.read(desktopCreditRepositoryProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load([&repository, page, statut] { return repository.getDemandes(page, statut); },
                                [this](auto answer) {
                                    _demandes = answer.data;
                                    // The page number in the answer replaces the requested one, so
                                    // the pager shows the page the rows really belong to.
                                    _currentPage = answer.current_page;
                                    _lastPage = answer.last_page;
                                    _total = answer.total;
                                });
    co_await loading;
}

void DemandeCreditListPage::_goToPage(qint64 page) {
    // With _lastPage at 4, a request for page 0 or 5 is ignored and nothing is reloaded.
    if (page < 1 || page > _lastPage) return;
    _currentPage = page;
    _load();
}

void DemandeCreditListPage::_setFilter(std::optional<QString> statut) {
    _statutFilter = std::move(statut);
    // The page count depends on the filter: page 5 of the full list may not exist among the
    // rejected requests, so a new filter starts again at page 1.
    _currentPage = 1;
    _load();
}

void DemandeCreditListPage::_render() {
    _count->setText(QString::number(_total) + QStringLiteral(" demande") + (_total >= 2 ? QStringLiteral("s") : QString()));
    // A click toggles a checkable button by itself, so the checked state is set again from the
    // filter; clicking the active chip therefore leaves it checked. With no filter, two empty
    // optionals compare equal and the first chip is the checked one.
    for (auto& [button, statut] : _chips) button->setChecked(statut == _statutFilter);
    // While a load runs or after an error the model keeps its previous rows, and the view is not
    // switched to the content or empty state here.
    if (!isLoading() && !_loader.error()) {
        _model->setRows(_demandes);
        for (int row = 0; row < _demandes.size(); ++row) {
            const DemandeCredit& d = _demandes[row];
            // The numbers 1, 5 and 6 are positions in the column list given to the model in the
            // constructor; moving a column there means changing them here too.
            _table->setCellWidget(row, 1, new CopyableText(d.CodeCompte));
            _table->setCellWidget(row, 5, _buildProgressionBadge(d.Progression, d.Statut));
            _table->setCellWidget(row, 6, _buildAgeBadge(d.DateDemande));
        }
        if (_demandes.isEmpty())
            _state->showEmpty(QStringLiteral("Aucune demande de financement."));
        else
            _state->showContent();
    }
    _pageBar->setVisible(!isLoading() && !_loader.error());
    _pageBar->setPages(_currentPage, _lastPage);
}

QWidget* DemandeCreditListPage::_buildProgressionBadge(std::optional<qint64> progression, const std::optional<QString>& statut) {
    // A request without a progression is treated as being at step 2, which gives it the warning
    // tone below.
    const qint64 step = progression.value_or(2);
    const QString label = workflowLongLabel(step).value_or(QStringLiteral("Étape ") + QString::number(step));
    Tone tone = Tone::info;
    // At the last step the status decides: "approuve" gives the success tone, while another
    // status, or none at all, gives danger. Before that, steps 1 and 2 are warnings and later ones
    // keep the info tone.
    if (step == kWorkflowSteps) {
        tone = statut == QStringLiteral("approuve") ? Tone::success : Tone::danger;
    } else if (step < 3) {
        tone = Tone::warning;
    }
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(8, 0, 8, 0);
    auto* badge = new StatusPill(label, tone, box);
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
    // A missing or unreadable date yields a box without a pill, so the caller always has a widget
    // to place in the cell.
    if (!dateDemande) return box;
    const auto date = parseServerDateTime(*dateDemande);
    if (!date) return box;
    const QDateTime now = _container.read(platformServicesProvider).now();
    // Integer division keeps whole elapsed days: an age of 2 days and 23 hours gives 2 and shows
    // no pill, while 300,000,000 ms over 86,400,000 gives 3 and shows "3j". A date in the future
    // gives zero or less, so no pill either.
    const qint64 days = date->msecsTo(now) / (qint64(86400) * 1000);
    if (days < 3) return box;
    // Days 3 to 6 are a warning; from day 7 the pill turns to danger.
    auto* badge = new StatusPill(QString::number(days) + QStringLiteral("j"), days >= 7 ? Tone::danger : Tone::warning, box);
    badge->setObjectName(QStringLiteral("ageBadge"));
    // The stretch is already in the layout, so the pill goes in at index 0 to sit on its left.
    layout->insertWidget(0, badge);
    return box;
}

}  // namespace veltra
