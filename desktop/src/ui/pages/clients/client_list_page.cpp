#include "ui/pages/clients/client_list_page.h"

#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/pager.h"
#include "ui/controls/spinner.h"
#include "ui/pages/clients/client_pages_common.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "utils/permissions.h"
#include "ui/theme/keyboard_focus.h"

#include <QAction>
#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(ClientListPage);

using namespace clientui;

ClientListPage::ClientListPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("ClientListPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Clients"), this);
    title->setObjectName(QStringLiteral("pageTitle"));
    header->addWidget(title);
    header->addStretch();
    _newButton = new QPushButton(glyphIcon(Glyph::plus, Qt::white), QStringLiteral("Nouveau Client"), this);
    _newButton->setObjectName(QStringLiteral("newClientButton"));
    _newButton->setStyleSheet(QStringLiteral("QPushButton { font-size: 11pt; padding: 10px 18px; }"));
    header->addWidget(_newButton);
    layout->addLayout(header);

    _search = makeSearchField(QStringLiteral("clientSearch"),
                              QStringLiteral("Rechercher un client (nom, prenom, code)..."), this);
    layout->addWidget(_search);

    _spinner = loadingSpinner(this);
    layout->addWidget(_spinner, 0, Qt::AlignCenter);
    _errorView = new LoadErrorView(QStringLiteral("Erreur lors du chargement des clients"), QStringLiteral("Reessayer"),
                                   [this] { _loadClients(); }, this);
    layout->addWidget(_errorView);
    _empty = new QLabel(QStringLiteral("Aucun client trouve."), this);
    _empty->setObjectName(QStringLiteral("emptyText"));
    _empty->setAlignment(Qt::AlignCenter);
    _empty->setStyleSheet(QStringLiteral("color: #64748B; font-size: 12pt;"));
    layout->addWidget(_empty);
    _table = makeTable({QStringLiteral("Code"), QStringLiteral("Nom"), QStringLiteral("Prenoms"),
                        QStringLiteral("Contact1"), QStringLiteral("Ville"), QStringLiteral("Actions")},
                       QStringLiteral("clientTable"), this);
    layout->addWidget(_table, 1);
    _pager = new Pager(QStringLiteral("page"), this, {QStringLiteral("Page precedente"), QStringLiteral("Page suivante")});
    _pager->setObjectName(QStringLiteral("pager"));
    connect(_pager, &Pager::pageRequested, this, [this](qint64 page) { _goToPage(page); });
    layout->addWidget(_pager);
    layout->addStretch(0);

    _searchDelay.setSingleShot(true);
    _searchDelay.setInterval(kSearchDelayMs);
    connect(&_searchDelay, &QTimer::timeout, this, [this] {
        _currentPage = 1;
        _loadClients();
    });
    connect(_search, &QLineEdit::textChanged, this, [this] { _onSearchChanged(); });
    connect(_newButton, &QPushButton::clicked, this, [this] { _go(QStringLiteral("/clients/new")); });
    openRowsWithReturn(_table);
    connect(_table, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (row >= 0 && row < _clients.size()) _go(QStringLiteral("/clients/%1").arg(_clients[row].CodeClient));
    });
    container.state(currentAbilitiesProvider).watch(this, [this] { _render(); });

    _loader.setOnChanged([this] { _render(); });
    _loader.expectLoad();
    // Started from the event loop, once the page is placed, so that an immediate failure is still shown.
    QTimer::singleShot(0, this, [this] { _loadClients(); });
}

ClientListPage::~ClientListPage() { _searchDelay.stop(); }

QCoro::Task<> ClientListPage::_loadClients() {
    const QString text = _search->text();
    const std::optional<QString> search = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    const qint64 page = _currentPage;
    auto& repository = _container.read(desktopClientRepositoryProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load([&repository, page, search] { return repository.getClients(page, search); },
                                [this](PaginatedResponse<Client> answer) {
                                    _clients = answer.data;
                                    _currentPage = answer.current_page;
                                    _lastPage = answer.last_page;
                                });
    co_await loading;
}

void ClientListPage::_onSearchChanged() { _searchDelay.start(); }

void ClientListPage::_goToPage(qint64 page) {
    if (page < 1 || page > _lastPage) return;
    _currentPage = page;
    _loadClients();
}

void ClientListPage::_go(const QString& path) { _container.read(routerProvider).go(path); }

void ClientListPage::_render() {
    const QStringList& abilities = _container.read(currentAbilitiesProvider);
    const bool canCreate = hasPermission(abilities, QStringLiteral("clients:create"));
    const bool canUpdate = hasPermission(abilities, QStringLiteral("clients:update"));
    _newButton->setVisible(canCreate);

    const bool loading = _loader.isLoading();
    const std::optional<QString>& error = _loader.error();
    _spinner->setRunning(loading);
    _errorView->setVisible(!loading && error.has_value());
    if (error) _errorView->setError(*error);
    const bool content = !loading && !error;
    _empty->setVisible(content && _clients.isEmpty());
    _table->setVisible(content && !_clients.isEmpty());
    _pager->setVisible(content);
    _pager->setPages(_currentPage, _lastPage);

    _table->clearContents();
    _table->setRowCount(content ? int(_clients.size()) : 0);
    if (!content) return;
    for (int r = 0; r < _clients.size(); ++r) {
        const Client& c = _clients[r];
        setCell(_table, r, 0, QString::number(c.CodeClient));
        setCell(_table, r, 1, c.Nom);
        setCell(_table, r, 2, c.Prenoms.value_or(QString()));
        setCell(_table, r, 3, c.Contact1.value_or(QString()));
        setCell(_table, r, 4, c.CodeVille.value_or(QString()));
        auto* actions = new QWidget(_table);
        auto* row = new QHBoxLayout(actions);
        row->setContentsMargins(16, 0, 0, 0);
        row->setSpacing(4);
        const qint64 code = c.CodeClient;
        auto* view = iconButton(Glyph::eye, QStringLiteral("Voir"), QStringLiteral("viewButton_%1").arg(code), actions);
        connect(view, &QToolButton::clicked, this, [this, code] { _go(QStringLiteral("/clients/%1").arg(code)); });
        row->addWidget(view);
        if (canUpdate) {
            auto* edit = iconButton(Glyph::pen, QStringLiteral("Modifier"), QStringLiteral("editButton_%1").arg(code), actions);
            connect(edit, &QToolButton::clicked, this, [this, code] { _go(QStringLiteral("/clients/%1/edit").arg(code)); });
            row->addWidget(edit);
        }
        row->addStretch();
        _table->setCellWidget(r, 5, actions);
    }
}

}  // namespace veltra
