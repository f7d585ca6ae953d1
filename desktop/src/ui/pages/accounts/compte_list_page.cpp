#include "ui/pages/accounts/compte_list_page.h"

#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "ui/controls/copyable_text.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/spinner.h"
#include "ui/pages/accounts/compte_widgets.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "ui/theme/app_theme.h"
#include "utils/formatters.h"
#include "utils/permissions.h"
#include "ui/theme/keyboard_focus.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(CompteListPage);

namespace {

// Holds a cell's own controls; a click on it does not select the row.
class CellHolder : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

}  // namespace

CompteListPage::CompteListPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("compteListPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Comptes"), this);
    title->setObjectName(QStringLiteral("pageTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold;"));
    header->addWidget(title);
    header->addStretch();
    _newButton = new QPushButton(QStringLiteral("+  Nouveau Compte"), this);
    _newButton->setObjectName(QStringLiteral("compteListNew"));
    _newButton->setStyleSheet(QStringLiteral("QPushButton { font-size: 11pt; padding: 10px 18px; }"));
    header->addWidget(_newButton);
    layout->addLayout(header);

    _search = new QLineEdit(this);
    _search->setObjectName(QStringLiteral("compteListSearch"));
    _search->setPlaceholderText(QStringLiteral("Rechercher un compte (code, produit)..."));
    _search->addAction(makeGlyphIcon(QStringLiteral("⌕"), AppTheme::theme.colors.fieldLabel), QLineEdit::LeadingPosition);
    layout->addWidget(_search);

    _content = new QStackedWidget(this);
    auto* loading = new QWidget(_content);
    auto* loadingLayout = new QVBoxLayout(loading);
    _spinner = new Spinner(loading, 36, AppTheme::theme.colors.primary);
    _spinner->setObjectName(QStringLiteral("compteListSpinner"));
    loadingLayout->addWidget(_spinner, 0, Qt::AlignCenter);
    _content->addWidget(loading);

    _failure = new LoadFailureBlock(QStringLiteral("Erreur lors du chargement des comptes"), QStringLiteral("Reessayer"),
                                         [this] { _loadComptes(); }, _content);
    _content->addWidget(_failure);

    _empty = new QLabel(QStringLiteral("Aucun compte trouve."), _content);
    _empty->setObjectName(QStringLiteral("compteListEmpty"));
    _empty->setAlignment(Qt::AlignCenter);
    _empty->setStyleSheet(QStringLiteral("color: #757575; font-size: 12pt;"));
    _content->addWidget(_empty);

    auto* card = makeCard(_content);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(1, 1, 1, 1);
    _table = new QTableWidget(0, 6, card);
    _table->setObjectName(QStringLiteral("compteListTable"));
    _table->setHorizontalHeaderLabels({QStringLiteral("Code Compte"), QStringLiteral("Titulaire"), QStringLiteral("Code Produit"),
                                       QStringLiteral("Type Client"), QStringLiteral("Date Ouverture"), QStringLiteral("Actions")});
    _table->verticalHeader()->hide();
    _table->setSelectionMode(QAbstractItemView::NoSelection);
    _table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _table->setShowGrid(false);
    _table->setStyleSheet(QStringLiteral("QTableWidget { border: none; }"));
    _table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    _table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    _table->verticalHeader()->setDefaultSectionSize(48);
    cardLayout->addWidget(_table);
    _content->addWidget(card);
    layout->addWidget(_content, 1);

    _pager = new QWidget(this);
    auto* pagerLayout = new QHBoxLayout(_pager);
    pagerLayout->setContentsMargins(0, 0, 0, 0);
    pagerLayout->addStretch();
    _previous = new QPushButton(QStringLiteral("‹  Page precedente"), _pager);
    _previous->setObjectName(QStringLiteral("compteListPrevious"));
    _previous->setProperty("secondaryButton", true);
    _pageLabel = new QLabel(_pager);
    _pageLabel->setObjectName(QStringLiteral("compteListPageLabel"));
    _next = new QPushButton(QStringLiteral("Page suivante  ›"), _pager);
    _next->setObjectName(QStringLiteral("compteListNext"));
    _next->setProperty("secondaryButton", true);
    pagerLayout->addWidget(_previous);
    pagerLayout->addSpacing(12);
    pagerLayout->addWidget(_pageLabel);
    pagerLayout->addSpacing(12);
    pagerLayout->addWidget(_next);
    pagerLayout->addStretch();
    layout->addWidget(_pager);

    _debounce.setSingleShot(true);
    _debounce.setInterval(kSearchDelayMs);
    connect(&_debounce, &QTimer::timeout, this, [this] {
        _currentPage = 1;
        _loadComptes();
    });
    connect(_search, &QLineEdit::textEdited, this, &CompteListPage::_onSearchChanged);
    connect(_newButton, &QPushButton::clicked, this, [this] { _container.read(routerProvider).go(QStringLiteral("/comptes/new")); });
    connect(_previous, &QPushButton::clicked, this, [this] { _goToPage(_currentPage - 1); });
    connect(_next, &QPushButton::clicked, this, [this] { _goToPage(_currentPage + 1); });
    openRowsWithReturn(_table);
    connect(_table, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (row >= 0 && row < _comptes.size()) _open(_comptes[row].CodeCompte);
    });
    container.state(currentAbilitiesProvider).watch(this, [this] { _renderHeader(); });

    _renderHeader();
    // The first load starts once the page is on screen, so that a failure is shown.
    _loader.setOnChanged([this] { _buildContent(); });
    _loader.expectLoad();
    QTimer::singleShot(0, this, [this] { _loadComptes(); });
}

CompteListPage::~CompteListPage() { _debounce.stop(); }

void CompteListPage::_renderHeader() {
    _newButton->setVisible(hasPermission(_container.read(currentAbilitiesProvider), QStringLiteral("comptes:create")));
}

void CompteListPage::_onSearchChanged(const QString&) {
    _debounce.stop();
    _debounce.start();
}

void CompteListPage::_goToPage(qint64 page) {
    if (page < 1 || page > _lastPage) return;
    _currentPage = page;
    _loadComptes();
}

void CompteListPage::_open(const QString& codeCompte) {
    // The code is one path segment, whatever it holds.
    _container.read(routerProvider).go(QStringLiteral("/comptes/") + QString::fromLatin1(QUrl::toPercentEncoding(codeCompte)));
}

QCoro::Task<> CompteListPage::_loadComptes() {
    const QString text = _search->text();
    std::optional<QString> search;
    if (!text.isEmpty()) search = text;
    const qint64 page = _currentPage;
    auto& repository = _container.read(desktopCompteRepositoryProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load([&repository, page, search] { return repository.getComptes(page, search); },
                                [this](auto answer) {
                                    _comptes = answer.data;
                                    _currentPage = answer.current_page;
                                    _lastPage = answer.last_page;
                                });
    co_await loading;
}

void CompteListPage::_buildContent() {
    _spinner->setRunning(isLoading());
    if (isLoading()) {
        _content->setCurrentIndex(0);
        _pager->hide();
        return;
    }
    if (const std::optional<QString>& error = _loader.error()) {
        _failure->setDetail(*error);
        _content->setCurrentIndex(1);
        _pager->hide();
        return;
    }
    _table->setRowCount(0);
    if (_comptes.isEmpty()) {
        _content->setCurrentIndex(2);
    } else {
        _table->setRowCount(int(_comptes.size()));
        for (int row = 0; row < _comptes.size(); ++row) {
            const Compte& c = _comptes[row];
            auto* codeHolder = new CellHolder(_table);
            auto* codeLayout = new QHBoxLayout(codeHolder);
            codeLayout->setContentsMargins(16, 0, 0, 0);
            auto* code = new CopyableText(c.CodeCompte, QStringLiteral("font-weight: 600;"), codeHolder);
            code->setObjectName(QStringLiteral("compteListCode"));
            codeLayout->addWidget(code);
            codeLayout->addStretch();
            _table->setCellWidget(row, 0, codeHolder);
            _table->setItem(row, 1, cell(c.titulaire.value_or(QString())));
            _table->setItem(row, 2, cell(c.CodeProduit.value_or(QString())));
            _table->setItem(row, 3, cell(c.TypeClient.value_or(QString())));
            _table->setItem(row, 4, cell(formatDate(c.DateOuverture)));
            auto* actions = new CellHolder(_table);
            auto* actionsLayout = new QHBoxLayout(actions);
            actionsLayout->setContentsMargins(16, 0, 0, 0);
            auto* view = new QToolButton(actions);
            view->setObjectName(QStringLiteral("compteListView"));
            view->setIcon(drawnIcon(DrawnGlyph::eye, AppTheme::theme.colors.titleGreen));
            view->setToolTip(QStringLiteral("Voir"));
            view->setCursor(Qt::PointingHandCursor);
            const QString target = c.CodeCompte;
            connect(view, &QToolButton::clicked, this, [this, target] { _open(target); });
            actionsLayout->addWidget(view);
            actionsLayout->addStretch();
            _table->setCellWidget(row, 5, actions);
        }
        _content->setCurrentIndex(3);
    }
    _pageLabel->setText(QStringLiteral("Page %1 / %2").arg(_currentPage).arg(_lastPage));
    _previous->setEnabled(_currentPage > 1);
    _next->setEnabled(_currentPage < _lastPage);
    _pager->show();
}

}  // namespace veltra
