/*
 * Shows the groups from the API in a three-column table. A load fetches the rows through
 * fetchGroupes, the loader's result callback stores them in _rows, and its change callback runs
 * _render, which fills the model and picks the empty text or the table. The first load and the
 * refresh button share the same _load path.
 */
#include "ui/pages/clients/groupe_list_page.h"

#include "models/json_reader.h"
#include "network/api_endpoints.h"
#include "network/envelopes.h"
#include "providers/desktop_providers.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/data_table.h"
#include "ui/controls/labels.h"
#include "ui/controls/list_page_header.h"
#include "ui/controls/state_view.h"
#include "ui/pages/clients/client_pages_common.h"
#include "ui/router/page_registry.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(GroupeListPage);

using namespace clientui;

GroupeListPage::GroupeListPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent), _container(container), _state(new StateView(this)), _loader(this, _state) {
    setObjectName(QStringLiteral("GroupeListPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    auto* header = new ListPageHeader(QStringLiteral("Groupes"), QStringLiteral("groupeCount"), this);
    header->titleLabel()->setObjectName(QStringLiteral("pageTitle"));
    auto* refresh = makeIconButton(IconId::refresh, QString(), QStringLiteral("refreshButton"), header);
    header->addAction(refresh);
    layout->addWidget(header);

    _state->setErrorIconShown(false);
    _state->setErrorDetailTone(Tone::danger);
    _state->errorText()->setObjectName(QStringLiteral("errorText"));
    _state->emptyText()->setObjectName(QStringLiteral("emptyText"));
    _model = new RecordTableModel<Json>(
        {
            {QStringLiteral("Code"), [](const Json& g) { return TableCell{json::textOr(g, "CodeGroupe")}; }},
            {QStringLiteral("Denomination"), [](const Json& g) { return TableCell{json::textOr(g, "Denomination")}; }},
            {QStringLiteral("Nature"), [](const Json& g) { return TableCell{json::textOr(g, "NatureGroupe")}; }},
        },
        this);
    _table = new DataTable(QStringLiteral("groupeTable"), this);
    _table->setTableModel(_model);
    _state->setContent(_table);
    layout->addWidget(_state, 1);

    // The task that _load returns is dropped here; a QCoro task runs on without an owner, and its
    // outcome reaches the page through the loader.
    connect(refresh, &QToolButton::clicked, this, [this] { _load(); });
    // Set once the model and the table exist, because _render uses _model without a null check.
    _loader.setOnChanged([this] { _render(); });
    _loader.expectLoad();
    // Started from the event loop, once the page is placed, so that an immediate failure is still shown.
    QTimer::singleShot(0, this, [this] { _load(); });
}

namespace {
// Holds the client by reference across the suspension, so the client has to outlive the request.
// dataRows then reduces the response body to its list of rows.
QCoro::Task<QList<Json>> fetchGroupes(ApiClient& api) {
    HttpResponse response = co_await api.httpClient.get(ApiEndpoints::groupes);
    co_return dataRows(response.data);
}
}  // namespace

QCoro::Task<> GroupeListPage::_load() {
    ApiClient& api = _container.read(desktopApiClientProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load([&api] { return fetchGroupes(api); }, [this](QList<Json> rows) { _rows = std::move(rows); });
    // The named task stays in this coroutine's frame until the await ends.
    co_await loading;
}

void GroupeListPage::_render() {
    // While a load runs or an error is held, the table and the view are left alone. Without this,
    // the still empty _rows would be announced as "Aucun groupe." before an answer has come.
    if (_loader.isLoading() || _loader.error()) return;
    _model->setRows(_rows);
    if (_rows.isEmpty())
        _state->showEmpty(QStringLiteral("Aucun groupe."));
    else
        _state->showContent();
}

}  // namespace veltra
