/*
 * Shows one page of accounts at a time in a table, with a search field, a pager and a way into
 * each account. A pause in typing, a pager click and the retry button all lead to _loadComptes,
 * which reads the search text and _currentPage at its start. A successful answer overwrites
 * _comptes, _currentPage and _lastPage together, and the loader's change callback draws them
 * through _render. The code and view cells are widgets laid over the table, so _render builds them
 * again with each set of rows.
 */
#include "ui/pages/accounts/compte_list_page.h"

#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "ui/controls/card.h"
#include "ui/controls/copyable_text.h"
#include "ui/controls/data_table.h"
#include "ui/controls/icons.h"
#include "ui/controls/labels.h"
#include "ui/controls/list_page_header.h"
#include "ui/controls/pager.h"
#include "ui/controls/spinner.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "ui/theme/app_theme.h"
#include "utils/formatters.h"
#include "utils/permissions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(CompteListPage);

CompteListPage::CompteListPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent), _container(container), _state(new StateView(this)), _loader(this, _state) {
    setObjectName(QStringLiteral("compteListPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    auto* header = new ListPageHeader(QStringLiteral("Comptes"), QStringLiteral("compteListCount"), this);
    header->titleLabel()->setObjectName(QStringLiteral("pageTitle"));
    _newButton =
        makeButton(QStringLiteral("+  Nouveau Compte"), ButtonKind::primaryMedium, QStringLiteral("compteListNew"), this);
    header->addAction(_newButton);
    layout->addWidget(header);

    _search = new QLineEdit(this);
    _search->setObjectName(QStringLiteral("compteListSearch"));
    _search->setPlaceholderText(QStringLiteral("Rechercher un compte (code, produit)..."));
    _search->addAction(icon(IconId::search, AppTheme::theme.colors.fieldLabel), QLineEdit::LeadingPosition);
    layout->addWidget(_search);

    _state->spinner()->setObjectName(QStringLiteral("compteListSpinner"));
    _state->setErrorTitle(QStringLiteral("Erreur lors du chargement des comptes"));
    // Retry repeats the load with the current page and whatever the search field holds by then.
    _state->setRetry(QStringLiteral("Reessayer"), [this] { _loadComptes(); });
    _state->errorText()->setObjectName(QStringLiteral("loadFailureDetail"));
    _state->retryButton()->setObjectName(QStringLiteral("loadFailureRetry"));
    _state->emptyText()->setObjectName(QStringLiteral("compteListEmpty"));

    auto* card = new Card;
    card->column(1, 0);
    // The column order is tied to _render, which lays its widgets over columns 0 and 5. Moving a
    // column here means changing those indexes too.
    _model = new RecordTableModel<Compte>(
        {
            // The code is a copyable widget laid over the cell; the view button too.
            {QStringLiteral("Code Compte"), [](const Compte&) { return TableCell{}; }},
            {QStringLiteral("Titulaire"), [](const Compte& c) { return TableCell{c.titulaire.value_or(QString())}; }},
            {QStringLiteral("Code Produit"), [](const Compte& c) { return TableCell{c.CodeProduit.value_or(QString())}; }},
            {QStringLiteral("Type Client"), [](const Compte& c) { return TableCell{c.TypeClient.value_or(QString())}; }},
            {QStringLiteral("Date Ouverture"), [](const Compte& c) { return TableCell{formatDate(c.DateOuverture)}; }},
            {QStringLiteral("Actions"), [](const Compte&) { return TableCell{}; }},
        },
        this);
    _table = new DataTable(QStringLiteral("compteListTable"), card);
    _table->setTableModel(_model);
    _table->setRowsActivatable(true);
    _table->setColumns(DataTable::Columns::shareWidth);
    _table->setRowHeight(48);
    card->column()->addWidget(_table);
    _state->setContent(card);
    layout->addWidget(_state, 1);

    _pager = new Pager(QStringLiteral("compteList"), this);
    layout->addWidget(_pager);

    _debounce.setSingleShot(true);
    _debounce.setInterval(kSearchDelayMs);
    // A new search starts again at page 1, since the page reached before may not exist in the new
    // result.
    connect(&_debounce, &QTimer::timeout, this, [this] {
        _currentPage = 1;
        _loadComptes();
    });
    connect(_search, &QLineEdit::textEdited, this, &CompteListPage::_onSearchChanged);
    connect(_newButton, &QPushButton::clicked, this,
            [this] { _container.read(routerProvider).go(QStringLiteral("/comptes/new")); });
    connect(_pager, &Pager::pageRequested, this, [this](qint64 page) { _goToPage(page); });
    // The row number indexes _comptes, so it is checked against the list before use.
    connect(_table, &DataTable::rowActivated, this, [this](int row) {
        if (row >= 0 && row < _comptes.size()) _open(_comptes[row].CodeCompte);
    });
    // The abilities can change while the page is open, so the button follows them; the direct call
    // below sets its first state.
    container.state(currentAbilitiesProvider).watch(this, [this] { _renderHeader(); });

    _renderHeader();
    // The first load starts once the page is on screen, so that a failure is shown.
    _loader.setOnChanged([this] { _render(); });
    _loader.expectLoad();
    // With the page as the timer's context, the load is dropped if the page is destroyed before
    // the event loop turns.
    QTimer::singleShot(0, this, [this] { _loadComptes(); });
}

CompteListPage::~CompteListPage() { _debounce.stop(); }

void CompteListPage::_renderHeader() {
    _newButton->setVisible(hasPermission(_container.read(currentAbilitiesProvider), QStringLiteral("comptes:create")));
}

// Each edit restarts the wait, so a burst of typing costs one request: edits at 0, 200 and 400 ms
// lead to a single load at 900 ms.
void CompteListPage::_onSearchChanged(const QString&) {
    _debounce.stop();
    _debounce.start();
}

void CompteListPage::_goToPage(qint64 page) {
    // A page outside 1 to _lastPage is ignored without a load. With _lastPage at 3, asking for 4
    // leaves everything as it is.
    if (page < 1 || page > _lastPage) return;
    // Set before the load, because _loadComptes takes the page number from this field.
    _currentPage = page;
    _loadComptes();
}

// Percent-encoding also covers the slash, so a code "A/1" gives "/comptes/A%2F1" and not two
// segments.
void CompteListPage::_open(const QString& codeCompte) {
    // The code is one path segment, whatever it holds.
    _container.read(routerProvider).go(QStringLiteral("/comptes/") + QString::fromLatin1(QUrl::toPercentEncoding(codeCompte)));
}

// Takes copies of the search text and page before the request starts, so typing or paging
// meanwhile does not alter a request under way. The results are stored by the second lambda, not
// after the co_await.
QCoro::Task<> CompteListPage::_loadComptes() {
    const QString text = _search->text();
    // An empty field is sent as no search at all, not as a search for an empty text.
    std::optional<QString> search;
    if (!text.isEmpty()) search = text;
    const qint64 page = _currentPage;
    auto& repository = _container.read(desktopCompteRepositoryProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load([&repository, page, search] { return repository.getComptes(page, search); },
                                [this](auto answer) {
                                    // The page number in the answer replaces the one asked for, so
                                    // the pager matches the rows shown even if the two differ.
                                    _comptes = answer.data;
                                    _currentPage = answer.current_page;
                                    _lastPage = answer.last_page;
                                });
    co_await loading;
}

// Runs on each change the loader reports, so it must cope with the loading and failed states as
// well as with fresh rows.
void CompteListPage::_render() {
    // During a load or after a failure the rows stay untouched and the pager is hidden, so no
    // other page can be asked for from it.
    if (isLoading() || _loader.error()) {
        _pager->hide();
        return;
    }
    // The rows go in first, as the cell widgets below are placed by row number.
    _model->setRows(_comptes);
    for (int row = 0; row < _comptes.size(); ++row) {
        const Compte& c = _comptes[row];
        auto* code = new CopyableText(c.CodeCompte);
        code->setObjectName(QStringLiteral("compteListCode"));
        code->setProperty("emphasis", QStringLiteral("semibold"));
        _table->setCellWidget(row, 0, code);
        auto* view = makeIconButton(IconId::eye, QStringLiteral("Voir"), QStringLiteral("compteListView"), nullptr);
        view->setIcon(icon(IconId::eye, AppTheme::theme.colors.titleGreen));
        view->setCursor(Qt::PointingHandCursor);
        // The handler keeps its own copy of the code: c refers into _comptes, which the next load
        // replaces.
        const QString target = c.CodeCompte;
        connect(view, &QToolButton::clicked, this, [this, target] { _open(target); });
        _table->setCellWidget(row, 5, view);
    }
    // An empty result replaces the table with a message, but the pager is still shown below.
    if (_comptes.isEmpty()) {
        _state->showEmpty(QStringLiteral("Aucun compte trouve."));
    } else {
        _state->showContent();
    }
    _pager->setPages(_currentPage, _lastPage);
    _pager->show();
}

}  // namespace veltra
