/*
 * Shows enterprises in a paged table with a delayed search. Typing restarts a timer, and when it
 * fires, the page number returns to 1 and a load starts; paging, refresh and the clear button
 * start a load directly. Each load builds its query from the current page and search text, and a
 * successful answer replaces the rows and page figures together. Drawing is done in one render
 * step, run on loader changes and on each change of the search text.
 */
#include "ui/pages/clients/entreprise_list_page.h"

#include "models/json_reader.h"
#include "network/api_endpoints.h"
#include "network/envelopes.h"
#include "providers/desktop_providers.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/data_table.h"
#include "ui/controls/labels.h"
#include "ui/controls/list_page_header.h"
#include "ui/controls/pager.h"
#include "ui/controls/state_view.h"
#include "ui/pages/clients/client_pages_common.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"

#include <QAction>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QUrl>
#include <QTimer>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(EntrepriseListPage);

using namespace clientui;

EntrepriseListPage::EntrepriseListPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent), _container(container), _state(new StateView(this)), _loader(this, _state) {
    setObjectName(QStringLiteral("EntrepriseListPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    auto* header = new ListPageHeader(QStringLiteral("Entreprises"), QStringLiteral("entrepriseCount"), this);
    _title = header->titleLabel();
    _title->setObjectName(QStringLiteral("pageTitle"));
    auto* refresh = makeIconButton(IconId::refresh, QStringLiteral("Actualiser"), QStringLiteral("refreshButton"), header);
    header->addAction(refresh);
    layout->addWidget(header);

    _search = makeSearchField(QStringLiteral("entrepriseSearch"), QStringLiteral("Rechercher par raison sociale ou RCCM…"), this);
    _clearAction = _search->addAction(icon(IconId::close, Tone::muted), QLineEdit::TrailingPosition);
    _clearAction->setObjectName(QStringLiteral("clearSearch"));
    layout->addWidget(_search);

    _state->setErrorIconShown(false);
    _state->setErrorDetailTone(Tone::danger);
    _state->errorText()->setObjectName(QStringLiteral("errorText"));
    _state->emptyText()->setObjectName(QStringLiteral("emptyText"));
    _state->setEmptyIcon(IconId::building);
    _model = new RecordTableModel<Json>(
        {
            {QStringLiteral("Code"), [](const Json& e) { return TableCell{json::textOr(e, "CodeEntreprise")}; }},
            {QStringLiteral("Raison Sociale"), [](const Json& e) { return TableCell{json::textOr(e, "RaisonSoc")}; }},
            {QStringLiteral("RCCM"), [](const Json& e) { return TableCell{json::textOr(e, "RCCM")}; }},
            {QStringLiteral("Activité"), [](const Json& e) { return TableCell{json::textOr(e, "TypeActivite")}; }},
        },
        this);
    _table = new DataTable(QStringLiteral("entrepriseTable"), this);
    _table->setTableModel(_model);
    _table->setRowsActivatable(true);
    _state->setContent(_table);
    layout->addWidget(_state, 1);
    _pager = new Pager(QStringLiteral("page"), this, {QString(), QString()});
    _pager->setObjectName(QStringLiteral("pager"));
    connect(_pager, &Pager::pageRequested, this, [this](qint64 page) { _goToPage(page); });
    layout->addWidget(_pager);

    // A single-shot timer restarted by each change, so a burst of typing leads to one request
    // after the last keystroke.
    _searchDelay.setSingleShot(true);
    _searchDelay.setInterval(kSearchDelayMs);
    connect(&_searchDelay, &QTimer::timeout, this, [this] {
        // A new search may have fewer pages than the old one, so it starts again from the first.
        _currentPage = 1;
        _load();
    });
    connect(_search, &QLineEdit::textChanged, this, [this] { _onSearchChanged(); });
    connect(_clearAction, &QAction::triggered, this, [this] {
        // Blocks textChanged while clearing; otherwise the change would start the delay and cause
        // a second load after the one below. Stopping the timer drops a search that was already
        // waiting.
        const QSignalBlocker block(_search);
        _search->clear();
        _searchDelay.stop();
        _currentPage = 1;
        _load();
    });
    connect(refresh, &QToolButton::clicked, this, [this] { _load(); });
    connect(_table, &DataTable::rowActivated, this, [this](int row) {
        // The row number indexes _rows directly, so the table must show the rows in that same
        // order. Numbers outside the list are ignored.
        if (row < 0 || row >= _rows.size()) return;
        const QString code = json::textOr(_rows[row], "CodeEntreprise");
        _container.read(routerProvider).go(QStringLiteral("/entreprises/") + QString::fromLatin1(QUrl::toPercentEncoding(code)));
    });

    _loader.setOnChanged([this] { _render(); });
    _loader.expectLoad();
    // Started from the event loop, once the page is placed, so that an immediate failure is still shown.
    QTimer::singleShot(0, this, [this] { _load(); });
}

// Drops a waiting search so that the timer cannot start a load while the page is being taken down.
EntrepriseListPage::~EntrepriseListPage() { _searchDelay.stop(); }

namespace {
// The figures are optional so that the caller can tell a missing one from a real value and choose
// its own default.
struct EntreprisePage {
    QList<Json> rows;
    std::optional<qint64> currentPage;
    std::optional<qint64> lastPage;
    std::optional<qint64> total;
};

// The query is taken by value and moved into the request; the client is a reference and must
// outlive the coroutine.
QCoro::Task<EntreprisePage> fetchEntreprises(ApiClient& api, QueryParams query) {
    HttpResponse response = co_await api.httpClient.get(ApiEndpoints::entreprises, std::move(query));
    const Json& answer = response.data;
    EntreprisePage page;
    page.rows = dataRows(answer);
    page.currentPage = json::integer(answer, "current_page");
    page.lastPage = json::integer(answer, "last_page");
    page.total = json::integer(answer, "total");
    co_return page;
}
}  // namespace

QCoro::Task<> EntrepriseListPage::_load() {
    QueryParams query{{QStringLiteral("page"), _currentPage}, {QStringLiteral("per_page"), qint64(20)}};
    // Read at the moment of loading, so paging and refresh also use the text now in the field.
    // Text made only of spaces counts as no search.
    const QString search = _search->text().trimmed();
    if (!search.isEmpty()) query.emplace_back(QStringLiteral("search"), search);
    ApiClient& api = _container.read(desktopApiClientProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load([&api, query] { return fetchEntreprises(api, query); },
                                [this](EntreprisePage page) {
                                    // Rows are stored first because the total falls back on their
                                    // count: 7 rows and no total give 7. The answer's page number
                                    // replaces the requested one, and a missing page figure
                                    // becomes 1.
                                    _rows = std::move(page.rows);
                                    _currentPage = page.currentPage.value_or(1);
                                    _lastPage = page.lastPage.value_or(1);
                                    _total = page.total.value_or(_rows.size());
                                });
    co_await loading;
}

void EntrepriseListPage::_onSearchChanged() {
    _searchDelay.start();
    // Redraws at once, without waiting for the delay, so the clear button and the empty text match
    // what is typed.
    _render();
}

void EntrepriseListPage::_goToPage(qint64 page) {
    // With _lastPage at 3, requests for 0 or 4 are ignored and no load starts.
    if (page < 1 || page > _lastPage) return;
    _currentPage = page;
    _load();
}

void EntrepriseListPage::_render() {
    // _total changes only with a successful load, so the title keeps the last known count during a
    // reload. A total of 0 shows the bare title.
    _title->setText(_total >= 1 ? QStringLiteral("Entreprises (%1)").arg(_total) : QStringLiteral("Entreprises"));
    _clearAction->setVisible(!_search->text().isEmpty());
    const bool content = !_loader.isLoading() && !_loader.error();
    // The pager appears only when there is a choice of pages, and is hidden during a load or after
    // an error.
    _pager->setVisible(content && _lastPage > 1);
    _pager->setPages(_currentPage, _lastPage);
    // The empty text follows the search as it is typed.
    const QString text = _search->text();
    _state->emptyText()->setText(text.isEmpty() ? QStringLiteral("Aucune entreprise.")
                                                : QStringLiteral("Aucun résultat pour \"%1\".").arg(text));
    // While loading or after an error, the table and the state view are left as they are; only the
    // parts above are refreshed.
    if (!content) return;
    _model->setRows(_rows);
    if (_rows.isEmpty())
        _state->showEmpty(_state->emptyText()->text());
    else
        _state->showContent();
}

}  // namespace veltra
