#include "ui/pages/cheques/chequier_list_page.h"

#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "ui/controls/copyable_text.h"
#include "ui/controls/error_block.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/icons.h"
#include "ui/controls/spinner.h"
#include "ui/pages/cheques/cheque_widgets.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "utils/formatters.h"
#include "utils/permissions.h"
#include "ui/theme/keyboard_focus.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(ChequierListPage);

namespace {
enum ContentIndex { kLoading, kError, kEmpty, kTable };
}

ChequierListPage::ChequierListPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("chequierListPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    // Header: title, count, new-book button.
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("Chéquiers"), this);
    title->setObjectName(QStringLiteral("pageTitle"));
    _count = new QLabel(this);
    _count->setObjectName(QStringLiteral("chequierCount"));
    _count->setStyleSheet(QStringLiteral("color: #64748B;"));
    titles->addWidget(title);
    titles->addWidget(_count);
    header->addLayout(titles);
    header->addStretch();
    _newButton = new QPushButton(cheque::glyphIcon(QStringLiteral("+"), Qt::white, 20), QStringLiteral("Nouveau chéquier"), this);
    _newButton->setObjectName(QStringLiteral("chequierNewButton"));
    _newButton->setCursor(Qt::PointingHandCursor);
    header->addWidget(_newButton);
    layout->addLayout(header);

    // Filter row.
    auto* filterRow = new QHBoxLayout;
    filterRow->setSpacing(8);
    _filter = new QLineEdit(this);
    _filter->setObjectName(QStringLiteral("chequierFilter"));
    _filter->setPlaceholderText(QStringLiteral("Filtrer par code compte"));
    _filter->setToolTip(QStringLiteral("Filtrer par code compte"));
    _filter->addAction(lineIcon(LineIcon::search, cheque::kGrey), QLineEdit::LeadingPosition);
    _filter->setMaximumWidth(360);
    auto* search = new QPushButton(QStringLiteral("Rechercher"), this);
    search->setObjectName(QStringLiteral("chequierSearchButton"));
    search->setProperty("secondaryButton", true);
    auto* refresh = cheque::glyphButton(QStringLiteral("⟳"), QStringLiteral("Actualiser"), QStringLiteral("chequierRefresh"), this);
    filterRow->addWidget(_filter, 1);
    filterRow->addWidget(search);
    filterRow->addWidget(refresh);
    filterRow->addStretch();
    layout->addLayout(filterRow);

    // Content: loading, error, empty, table.
    _content = new QStackedWidget(this);
    _content->setObjectName(QStringLiteral("chequierContent"));
    auto* loading = new QWidget(_content);
    auto* loadingLayout = new QVBoxLayout(loading);
    _spinner = new Spinner(loading, 32, cheque::kAccent);
    loadingLayout->addWidget(_spinner, 0, Qt::AlignCenter);
    _content->addWidget(loading);

    _errorBlock = new ErrorBlock(QString(), QStringLiteral("⟳  Réessayer"), [this] { _load(1); }, _content);
    _content->addWidget(_errorBlock);

    auto* empty = new QWidget(_content);
    empty->setObjectName(QStringLiteral("chequierEmpty"));
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->setAlignment(Qt::AlignCenter);
    auto* emptyIcon = new QLabel(empty);
    emptyIcon->setPixmap(cheque::drawnPixmap(cheque::DrawnIcon::receipt, QColor(0x94, 0xA3, 0xB8), 56));
    emptyIcon->setAlignment(Qt::AlignCenter);
    auto* emptyText = new QLabel(QStringLiteral("Aucun chéquier trouvé."), empty);
    emptyText->setObjectName(QStringLiteral("chequierEmptyText"));
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setStyleSheet(QStringLiteral("color: #64748B; font-size: 12pt;"));
    emptyLayout->addWidget(emptyIcon);
    emptyLayout->addWidget(emptyText);
    _content->addWidget(empty);

    auto* tableCard = cheque::card(_content, QStringLiteral("chequierTableCard"));
    auto* cardLayout = new QVBoxLayout(tableCard);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    _table = new QTableWidget(0, 6, tableCard);
    _table->setObjectName(QStringLiteral("chequierTable"));
    _table->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Compte"), QStringLiteral("N° Début"),
                                       QStringLiteral("N° Fin"), QStringLiteral("Date saisie"), QStringLiteral("Opérateur")});
    _table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    _table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    _table->verticalHeader()->hide();
    _table->verticalHeader()->setDefaultSectionSize(44);
    _table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _table->setSelectionMode(QAbstractItemView::NoSelection);
    _table->setFocusPolicy(Qt::NoFocus);
    _table->setShowGrid(false);
    _table->setCursor(Qt::PointingHandCursor);
    _table->setStyleSheet(QStringLiteral("QTableWidget { border: none; border-radius: 16px; }"
                                         "QTableWidget::item { border-bottom: 1px solid #EDF2F7; padding-left: 8px; }"));
    cardLayout->addWidget(_table);
    _content->addWidget(tableCard);
    layout->addWidget(_content, 1);

    // Page bar.
    _pager = new QWidget(this);
    _pager->setObjectName(QStringLiteral("chequierPager"));
    auto* pagerLayout = new QHBoxLayout(_pager);
    pagerLayout->setContentsMargins(0, 0, 0, 0);
    pagerLayout->addStretch();
    _prev = cheque::glyphButton(QStringLiteral("‹"), QString(), QStringLiteral("chequierPrevPage"), _pager);
    _pageLabel = new QLabel(_pager);
    _pageLabel->setObjectName(QStringLiteral("chequierPageLabel"));
    _next = cheque::glyphButton(QStringLiteral("›"), QString(), QStringLiteral("chequierNextPage"), _pager);
    pagerLayout->addWidget(_prev);
    pagerLayout->addWidget(_pageLabel);
    pagerLayout->addWidget(_next);
    pagerLayout->addStretch();
    layout->addWidget(_pager);

    connect(_newButton, &QPushButton::clicked, this, [this] { _container.read(routerProvider).go(QStringLiteral("/chequiers/new")); });
    connect(_filter, &QLineEdit::returnPressed, this, [this] { _load(1); });
    connect(search, &QPushButton::clicked, this, [this] { _load(1); });
    connect(refresh, &QToolButton::clicked, this, [this] { _load(1); });
    connect(_prev, &QToolButton::clicked, this, [this] {
        if (_currentPage > 1) _load(_currentPage - 1);
    });
    connect(_next, &QToolButton::clicked, this, [this] {
        if (_currentPage < _lastPage) _load(_currentPage + 1);
    });
    openRowsWithReturn(_table);
    connect(_table, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (row < 0 || row >= _chequiers.size()) return;
        _container.read(routerProvider).go(QStringLiteral("/chequiers/") + QString::number(_chequiers[row].CodeChequier));
    });
    _container.state(currentAbilitiesProvider).watch(this, [this] { _render(); });

    _loader.setOnChanged([this] { _render(); });
    _render();
    _load(1);
}

QCoro::Task<> ChequierListPage::_load(qint64 page) {
    _currentPage = page;
    const QString trimmed = _filter->text().trimmed();
    const std::optional<QString> filter = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    auto& repository = _container.read(desktopChequeRepositoryProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load([&repository, filter, page] { return repository.getChequiers(filter, page); },
                                [this](auto answer) {
                                    _chequiers = answer.data;
                                    _lastPage = answer.last_page;
                                    _total = answer.total;
                                },
                                [this](const std::exception_ptr& error) { cheque::presentLoadError(this, error); });
    co_await loading;
}

void ChequierListPage::_buildContent() {
    if (isLoading()) {
        _content->setCurrentIndex(kLoading);
        return;
    }
    if (const std::optional<QString>& error = _loader.error()) {
        _errorBlock->setMessage(QStringLiteral("Erreur : ") + *error);
        _content->setCurrentIndex(kError);
        return;
    }
    if (_chequiers.isEmpty()) {
        _content->setCurrentIndex(kEmpty);
        return;
    }
    _table->clearContents();
    _table->setRowCount(int(_chequiers.size()));
    auto item = [](const QString& text) {
        auto* i = new QTableWidgetItem(text);
        i->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return i;
    };
    for (int r = 0; r < _chequiers.size(); ++r) {
        const Chequier& c = _chequiers[r];
        _table->setItem(r, 0, item(QString::number(c.CodeChequier)));
        auto* holder = new QWidget;
        auto* holderLayout = new QHBoxLayout(holder);
        holderLayout->setContentsMargins(4, 0, 4, 0);
        auto* code = new CopyableText(c.CodeCompte.value_or(QString()), QStringLiteral("font-weight: 600;"), holder);
        holderLayout->addWidget(code);
        holderLayout->addStretch();
        _table->setItem(r, 1, item(QString()));
        _table->setCellWidget(r, 1, holder);
        _table->setItem(r, 2, item(c.NumDebut.value_or(QString())));
        _table->setItem(r, 3, item(c.NumFin.value_or(QString())));
        _table->setItem(r, 4, item(formatDate(c.DateSaisie)));
        _table->setItem(r, 5, item(c.Operateur.value_or(QString())));
    }
    _content->setCurrentIndex(kTable);
}

void ChequierListPage::_render() {
    _count->setText(QString::number(_total) + QStringLiteral(" carnet") + (_total > 1 ? QStringLiteral("s") : QString()));
    _newButton->setVisible(hasPermission(_container.read(currentAbilitiesProvider), QStringLiteral("cheques:create")));
    _spinner->setRunning(isLoading());
    _buildContent();
    _pager->setVisible(!isLoading() && !_loader.error());
    _prev->setEnabled(_currentPage > 1);
    _next->setEnabled(_currentPage < _lastPage);
    _pageLabel->setText(QStringLiteral("Page ") + QString::number(_currentPage) + QStringLiteral(" / ") +
                        QString::number(_lastPage));
}

}  // namespace veltra
