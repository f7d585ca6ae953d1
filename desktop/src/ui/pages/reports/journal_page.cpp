#include "ui/pages/reports/journal_page.h"

#include "providers/desktop_providers.h"
#include "ui/controls/copyable_text.h"
#include "ui/controls/date_picker_dialog.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/spinner.h"
#include "ui/pages/reports/brouillard_detail_dialog.h"
#include "ui/pages/reports/report_widgets.h"
#include "ui/router/page_registry.h"
#include "utils/formatters.h"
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

namespace {
const QColor debitColor(0xE5, 0x39, 0x35);
const QColor creditColor(0x38, 0x8E, 0x3C);
enum ContentIndex { loadingIndex, errorIndex, emptyIndex, tableIndex };
}  // namespace

JournalPage::JournalPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent), _container(container), _selectedDay(container.read(platformServicesProvider).now()) {
    setObjectName(QStringLiteral("JournalPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    auto* head = new QHBoxLayout;
    head->addWidget(report_ui::title(QStringLiteral("Journal de Caisse"), 24, this));
    head->addStretch();
    _totalLabel = new QLabel(this);
    _totalLabel->setObjectName(QStringLiteral("journalTotal"));
    _totalLabel->setStyleSheet(QStringLiteral("color: #757575;"));
    head->addWidget(_totalLabel);
    layout->addLayout(head);

    auto* controls = new QHBoxLayout;
    _dateButton = report_ui::textButton(QString(), QStringLiteral("journalDateButton"), this, true);
    _todayButton = report_ui::textButton(QStringLiteral("Aujourd'hui"), QStringLiteral("journalTodayButton"), this);
    auto* refresh = report_ui::iconButton(QStringLiteral("⟳"), QStringLiteral("Actualiser"), QStringLiteral("journalRefresh"), this);
    controls->addWidget(_dateButton);
    controls->addWidget(_todayButton);
    controls->addStretch();
    controls->addWidget(refresh);
    layout->addLayout(controls);

    _content = new QStackedWidget(this);
    _spinner = new Spinner(nullptr, 36, QColor(0x14, 0xC5, 0x07));
    auto* loadingPane = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loadingPane);
    loadingLayout->addWidget(_spinner, 0, Qt::AlignCenter);
    _content->addWidget(loadingPane);

    auto* errorPane = new QWidget;
    errorPane->setObjectName(QStringLiteral("journalErrorBlock"));
    auto* errorLayout = new QVBoxLayout(errorPane);
    errorLayout->setAlignment(Qt::AlignCenter);
    auto* errorIcon = new QLabel(QStringLiteral("⚠"), errorPane);
    errorIcon->setStyleSheet(QStringLiteral("color: #E53935; font-size: 32pt;"));
    auto* errorTitle = new QLabel(QStringLiteral("Erreur lors du chargement du journal"), errorPane);
    errorTitle->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: 600;"));
    _errorText = new QLabel(errorPane);
    _errorText->setObjectName(QStringLiteral("journalErrorText"));
    _errorText->setWordWrap(true);
    _errorText->setAlignment(Qt::AlignCenter);
    _errorText->setStyleSheet(QStringLiteral("color: #757575;"));
    auto* retry = report_ui::actionButton(QStringLiteral("⟳  Reessayer"), QStringLiteral("journalRetry"), errorPane);
    errorLayout->addWidget(errorIcon, 0, Qt::AlignCenter);
    errorLayout->addWidget(errorTitle, 0, Qt::AlignCenter);
    errorLayout->addWidget(_errorText, 0, Qt::AlignCenter);
    errorLayout->addWidget(retry, 0, Qt::AlignCenter);
    _content->addWidget(errorPane);

    auto* emptyPane = new QWidget;
    auto* emptyLayout = new QVBoxLayout(emptyPane);
    emptyLayout->setAlignment(Qt::AlignCenter);
    auto* emptyIcon = new QLabel(QStringLiteral("≣"), emptyPane);
    emptyIcon->setStyleSheet(QStringLiteral("font-size: 32pt; color: #9E9E9E;"));
    _emptyText = new QLabel(emptyPane);
    _emptyText->setObjectName(QStringLiteral("journalEmptyText"));
    _emptyText->setStyleSheet(QStringLiteral("color: #757575; font-size: 11pt;"));
    emptyLayout->addWidget(emptyIcon, 0, Qt::AlignCenter);
    emptyLayout->addWidget(_emptyText, 0, Qt::AlignCenter);
    _content->addWidget(emptyPane);

    auto* tableCard = report_ui::card(nullptr);
    auto* cardLayout = new QVBoxLayout(tableCard);
    cardLayout->setContentsMargins(1, 1, 1, 1);
    _table = report_ui::table({QStringLiteral("Code"), QStringLiteral("Guichet"), QStringLiteral("Compte"),
                               QStringLiteral("Operation"), QStringLiteral("Debit"), QStringLiteral("Credit"),
                               QStringLiteral("Operateur")},
                              QStringLiteral("journalTable"), tableCard);
    _table->horizontalHeaderItem(4)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _table->horizontalHeaderItem(5)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _table->setCursor(Qt::PointingHandCursor);
    cardLayout->addWidget(_table);
    _content->addWidget(tableCard);
    layout->addWidget(_content, 1);

    _pager = new QWidget(this);
    auto* pagerLayout = new QHBoxLayout(_pager);
    pagerLayout->setContentsMargins(0, 0, 0, 0);
    _previous = report_ui::iconButton(QStringLiteral("‹"), QStringLiteral("Page precedente"), QStringLiteral("journalPrevious"), _pager);
    _pageLabel = new QLabel(_pager);
    _pageLabel->setObjectName(QStringLiteral("journalPageLabel"));
    _next = report_ui::iconButton(QStringLiteral("›"), QStringLiteral("Page suivante"), QStringLiteral("journalNext"), _pager);
    pagerLayout->addStretch();
    pagerLayout->addWidget(_previous);
    pagerLayout->addWidget(_pageLabel);
    pagerLayout->addWidget(_next);
    pagerLayout->addStretch();
    layout->addWidget(_pager);

    connect(_dateButton, &QPushButton::clicked, this, [this] { _pickDate(); });
    connect(_todayButton, &QPushButton::clicked, this, [this] { _today(); });
    connect(refresh, &QToolButton::clicked, this, [this] { _loadBrouillards(); });
    connect(retry, &QPushButton::clicked, this, [this] { _loadBrouillards(); });
    connect(_previous, &QToolButton::clicked, this, [this] { _goToPage(_page - 1); });
    connect(_next, &QToolButton::clicked, this, [this] { _goToPage(_page + 1); });
    openRowsWithReturn(_table);
    connect(_table, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (row >= 0 && row < _lines.size()) _openDetail(_lines[row].CodeBrouillard);
    });

    _render();
    _loadBrouillards();
}

QString JournalPage::_formatDateParam(const QDateTime& day) {
    const QDate d = day.date();
    return QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.day(), 2, 10, QLatin1Char('0'));
}

QCoro::Task<> JournalPage::_loadBrouillards() {
    QPointer self(this);
    Container& container = _container;
    _loading = true;
    _error.reset();
    _render();
    try {
        auto answer = co_await container.read(desktopTransactionRepositoryProvider)
                          .getBrouillards(_formatDateParam(_selectedDay), _page);
        if (!self) co_return;
        _lines = answer.data;
        _page = answer.current_page;
        _lastPage = answer.last_page;
        _total = answer.total;
        _loading = false;
    } catch (...) {
        const auto error = std::current_exception();
        qDebug().noquote() << "ERROR: " + errorText(error);
        if (!self) co_return;
        showError(this, error);
        _error = errorText(error);
        _loading = false;
    }
    _render();
}

void JournalPage::_goToPage(qint64 page) {
    if (page < 1 || page > _lastPage) return;
    _page = page;
    _loadBrouillards();
}

void JournalPage::_pickDate() {
    const QDate today = _container.read(platformServicesProvider).now().date();
    const std::optional<QDate> picked =
        pickDate(this, {_selectedDay.date(), QDate(2020, 1, 1), today, QStringLiteral("Selectionner une date")});
    if (!picked || *picked == _selectedDay.date()) return;
    _selectedDay = QDateTime(*picked, QTime(0, 0));
    _page = 1;
    _loadBrouillards();
}

void JournalPage::_today() {
    _selectedDay = _container.read(platformServicesProvider).now();
    _page = 1;
    _loadBrouillards();
}

void JournalPage::_openDetail(qint64 codeBrouillard) { BrouillardDetailDialog::open(_container, this, codeBrouillard); }

void JournalPage::_render() {
    const QString day = _selectedDay.toString(QStringLiteral("dd/MM/yyyy"));
    _totalLabel->setText(QString::number(_total) + QStringLiteral(" enregistrement") + (_total > 1 ? QStringLiteral("s") : QString()));
    _dateButton->setText(QStringLiteral("▦  Date : ") + day);
    _todayButton->setVisible(_formatDateParam(_selectedDay) !=
                             _formatDateParam(_container.read(platformServicesProvider).now()));
    _spinner->setRunning(_loading);
    if (_loading) {
        _content->setCurrentIndex(loadingIndex);
    } else if (_error) {
        _errorText->setText(*_error);
        _content->setCurrentIndex(errorIndex);
    } else if (_lines.isEmpty()) {
        _emptyText->setText(QStringLiteral("Aucune operation pour le ") + day + QStringLiteral("."));
        _content->setCurrentIndex(emptyIndex);
    } else {
        _table->clearContents();
        _table->setRowCount(int(_lines.size()));
        for (int r = 0; r < _lines.size(); ++r) {
            const Brouillard& line = _lines[r];
            _table->setItem(r, 0, report_ui::cell(QString::number(line.CodeBrouillard)));
            _table->setItem(r, 1, report_ui::cell(line.Guichet.value_or(QString())));
            _table->setItem(r, 2, report_ui::cell(QString()));
            if (line.CodeCompte) {
                auto* code = new CopyableText(*line.CodeCompte);
                code->setObjectName(QStringLiteral("journalCompte"));
                _table->setCellWidget(r, 2, code);
            }
            _table->setItem(r, 3, report_ui::cell(line.LibelleOperation.value_or(QString())));
            const bool debit = line.Debit && *line.Debit > 0;
            const bool credit = line.Credit && *line.Credit > 0;
            _table->setItem(r, 4, report_ui::cell(debit ? formatMoney(line.Debit) : QString(), true, debitColor));
            _table->setItem(r, 5, report_ui::cell(credit ? formatMoney(line.Credit) : QString(), true, creditColor));
            _table->setItem(r, 6, report_ui::cell(line.NomOperateur.value_or(QString())));
        }
        _table->resizeColumnsToContents();
        if (_table->columnWidth(3) > 200) _table->setColumnWidth(3, 200);
        _content->setCurrentIndex(tableIndex);
    }
    _pager->setVisible(!_loading && !_error);
    _previous->setEnabled(_page >= 2);
    _next->setEnabled(_page < _lastPage);
    _pageLabel->setText(QStringLiteral("Page ") + QString::number(_page) + QStringLiteral(" / ") + QString::number(_lastPage));
}

VELTRA_REGISTER_PAGE(JournalPage);

}  // namespace veltra
