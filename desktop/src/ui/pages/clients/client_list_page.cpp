/*
 * Shows the customers page by page, with a delayed text search, a pager and per-row actions.
 * Typing, paging and retrying all lead to _loadClients, which asks the repository for one page and
 * stores the answer in _clients, _currentPage and _lastPage. The loader's change callback then
 * runs _render, which derives the visible widgets from that state and from the user's abilities.
 * _render also runs when the abilities change, so it must give a correct result at any moment, not
 * only after a load.
 */
#include "ui/pages/clients/client_list_page.h"

#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/data_table.h"
#include "ui/controls/labels.h"
#include "ui/controls/list_page_header.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/pager.h"
#include "ui/controls/state_view.h"
#include "ui/pages/clients/client_pages_common.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "utils/permissions.h"
#include "ui/theme/keyboard_focus.h"

#include <QAction>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(ClientListPage);

using namespace clientui;

namespace {
// Takes the place of the negative code in the first column, since that number would mean nothing
// to the user.
const QString queuedText = QStringLiteral("En attente de synchronisation");
// The local list gives the customers whose creation waits in the sync queue negative codes.
bool isQueued(const Client& client) { return client.CodeClient < 0; }
}  // namespace

// The loader receives the _state pointer, so _state has to be declared before _loader in the
// class: members are initialised in that order, whatever the order written here.
ClientListPage::ClientListPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent), _container(container), _state(new StateView(this)), _loader(this, _state) {
    setObjectName(QStringLiteral("ClientListPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    auto* header = new ListPageHeader(QStringLiteral("Clients"), QStringLiteral("clientCount"), this);
    header->titleLabel()->setObjectName(QStringLiteral("pageTitle"));
    _newButton = makeButton(QStringLiteral("Nouveau Client"), ButtonKind::primaryMedium, QStringLiteral("newClientButton"),
                            header, IconId::plus);
    header->addAction(_newButton);
    layout->addWidget(header);

    _search =
        makeSearchField(QStringLiteral("clientSearch"), QStringLiteral("Rechercher un client (nom, prenom, code)..."), this);
    layout->addWidget(_search);

    _state->errorPane()->setObjectName(QStringLiteral("loadError"));
    _state->errorTitle()->setObjectName(QStringLiteral("loadErrorTitle"));
    _state->errorText()->setObjectName(QStringLiteral("loadErrorText"));
    _state->emptyText()->setObjectName(QStringLiteral("emptyText"));
    _state->setErrorTitle(QStringLiteral("Erreur lors du chargement des clients"));
    // A retry reads the search box and _currentPage again, so it asks for the page that failed,
    // with the text as it stands now.
    _state->setRetry(QStringLiteral("Reessayer"), [this] { _loadClients(); });
    // The order of these entries sets the column numbers. "Actions" is the sixth, index 5, and its
    // cells stay empty because _render places button widgets there; moving a column means changing
    // that index too.
    _model = new RecordTableModel<Client>(
        {
            {QStringLiteral("Code"),
             [](const Client& c) {
                 // A code of 42 is shown as "42", whereas -3 gives the waiting text in the warning
                 // tone.
                 return isQueued(c) ? TableCell{queuedText, Tone::warning} : TableCell{QString::number(c.CodeClient)};
             }},
            {QStringLiteral("Nom"), [](const Client& c) { return TableCell{c.Nom}; }},
            {QStringLiteral("Prenoms"), [](const Client& c) { return TableCell{c.Prenoms.value_or(QString())}; }},
            {QStringLiteral("Contact1"), [](const Client& c) { return TableCell{c.Contact1.value_or(QString())}; }},
            {QStringLiteral("Ville"), [](const Client& c) { return TableCell{c.CodeVille.value_or(QString())}; }},
            {QStringLiteral("Actions"), [](const Client&) { return TableCell{}; }},
        },
        this);
    _table = new DataTable(QStringLiteral("clientTable"), this);
    _table->setTableModel(_model);
    _table->setRowsActivatable(true);
    _state->setContent(_table);
    layout->addWidget(_state, 1);
    _pager = new Pager(QStringLiteral("page"), this, {QStringLiteral("Page precedente"), QStringLiteral("Page suivante")});
    _pager->setObjectName(QStringLiteral("pager"));
    connect(_pager, &Pager::pageRequested, this, [this](qint64 page) { _goToPage(page); });
    layout->addWidget(_pager);

    // Starting a running QTimer restarts it, so a burst of keystrokes ends in a single load,
    // kSearchDelayMs after the last one.
    _searchDelay.setSingleShot(true);
    _searchDelay.setInterval(kSearchDelayMs);
    connect(&_searchDelay, &QTimer::timeout, this, [this] {
        // A new search may have fewer pages than the old one: staying on page 7 of a result that
        // now has 2 would ask for a page that does not exist.
        _currentPage = 1;
        _loadClients();
    });
    connect(_search, &QLineEdit::textChanged, this, [this] { _onSearchChanged(); });
    connect(_newButton, &QPushButton::clicked, this, [this] { _go(QStringLiteral("/clients/new")); });
    connect(_table, &DataTable::rowActivated, this, [this](int row) {
        // The row number is used directly as an index into _clients, so the model has to keep the
        // same order as that list. The bounds check matters because QList does not tolerate an
        // index out of range.
        if (row >= 0 && row < _clients.size()) _open(_clients[row]);
    });
    // The buttons depend on the user's rights, so a change of abilities redraws the page without a
    // new request.
    container.state(currentAbilitiesProvider).watch(this, [this] { _render(); });

    _loader.setOnChanged([this] { _render(); });
    _loader.expectLoad();
    // Started from the event loop, once the page is placed, so that an immediate failure is still shown.
    QTimer::singleShot(0, this, [this] { _loadClients(); });
}

ClientListPage::~ClientListPage() { _searchDelay.stop(); }

QCoro::Task<> ClientListPage::_loadClients() {
    // Text and page are copied before the wait, so typing or paging in the meantime does not alter
    // the request already under way.
    const QString text = _search->text();
    // An empty box becomes nullopt, which passes no search at all instead of a search for an empty
    // text.
    const std::optional<QString> search = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    const qint64 page = _currentPage;
    auto& repository = _container.read(desktopClientRepositoryProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load([&repository, page, search] { return repository.getClients(page, search); },
                                [this](PaginatedResponse<Client> answer) {
                                    _clients = answer.data;
                                    // The page number in the answer replaces the requested one, so
                                    // the pager shows what was really served.
                                    _currentPage = answer.current_page;
                                    _lastPage = answer.last_page;
                                });
    co_await loading;
}

void ClientListPage::_onSearchChanged() { _searchDelay.start(); }

void ClientListPage::_goToPage(qint64 page) {
    // With _lastPage at 3, requests for 0 or 4 are dropped here and the current page stays as it
    // is.
    if (page < 1 || page > _lastPage) return;
    // Set before the load because _loadClients takes its page from this member.
    _currentPage = page;
    _loadClients();
}

void ClientListPage::_go(const QString& path) { _container.read(routerProvider).go(path); }

void ClientListPage::_open(const Client& client) {
    // A creation still queued has no server code yet: there is nothing to open.
    if (isQueued(client)) {
        showMessage(this, QStringLiteral("Hors ligne : le client sera créé au retour de la connexion."),
                    MessageStyle{MessageColors::plain, 4000});
        return;
    }
    _go(QStringLiteral("/clients/%1").arg(client.CodeClient));
}

void ClientListPage::_render() {
    const QStringList& abilities = _container.read(currentAbilitiesProvider);
    const bool canCreate = hasPermission(abilities, QStringLiteral("clients:create"));
    const bool canUpdate = hasPermission(abilities, QStringLiteral("clients:update"));
    // Done before the early return below, so the creation button follows the rights even while
    // loading or after an error.
    _newButton->setVisible(canCreate);

    const bool content = !_loader.isLoading() && !_loader.error();
    _pager->setVisible(content);
    _pager->setPages(_currentPage, _lastPage);
    // While a load runs or after a failure, the rows and their buttons are left untouched.
    if (!content) return;
    // The rows go in before the buttons, because setCellWidget below addresses them by row number.
    // An empty list is passed too, which clears the rows of an earlier result.
    _model->setRows(_clients);
    if (_clients.isEmpty()) {
        _state->showEmpty(QStringLiteral("Aucun client trouve."));
        return;
    }
    _state->showContent();
    for (int r = 0; r < _clients.size(); ++r) {
        const Client& c = _clients[r];
        // A queued customer gets no buttons, as its negative code would lead to a path such as
        // "/clients/-3".
        if (isQueued(c)) continue;
        auto* actions = new QWidget;
        auto* row = new QHBoxLayout(actions);
        row->setContentsMargins(4, 0, 0, 0);
        row->setSpacing(4);
        // The lambdas capture this copy and not the reference c, because a later load replaces
        // _clients while the buttons may still exist.
        const qint64 code = c.CodeClient;
        auto* view = makeIconButton(IconId::eye, QStringLiteral("Voir"), QStringLiteral("viewButton_%1").arg(code), actions);
        connect(view, &QToolButton::clicked, this, [this, code] { _go(QStringLiteral("/clients/%1").arg(code)); });
        row->addWidget(view);
        // Viewing is offered on each row with a server code, but changing needs the
        // "clients:update" ability.
        if (canUpdate) {
            auto* edit =
                makeIconButton(IconId::edit, QStringLiteral("Modifier"), QStringLiteral("editButton_%1").arg(code), actions);
            connect(edit, &QToolButton::clicked, this, [this, code] { _go(QStringLiteral("/clients/%1/edit").arg(code)); });
            row->addWidget(edit);
        }
        // The stretch takes the spare width, which keeps the buttons at the left of the cell.
        row->addStretch();
        _table->setCellWidget(r, 5, actions);
    }
}

}  // namespace veltra
