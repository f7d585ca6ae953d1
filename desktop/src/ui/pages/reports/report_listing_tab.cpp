// The receipts listing tab of the reports page.
#include "providers/desktop_providers.h"
#include "models/json_reader.h"
#include "services/pdf_export_service.h"
#include "ui/controls/copyable_text.h"
#include "ui/controls/system_dialogs.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/spinner.h"
#include "ui/pages/reports/report_page.h"
#include "ui/pages/reports/report_widgets.h"
#include "utils/formatters.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace veltra {

namespace {
using report_ui::money;

QString dateTimeOf(const Json& row, const char* key) {
    return formatDateTime(json::text(row, key));
}
}  // namespace

ListingRecettesTab::ListingRecettesTab(Container& container, QWidget* parent)
    : QWidget(parent),
      _container(container),
      _startDate(container.read(platformServicesProvider).now().addSecs(-2592000)),
      _endDate(container.read(platformServicesProvider).now()) {
    setObjectName(QStringLiteral("listingRecettesTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 0);
    auto* controls = new QHBoxLayout;
    _startButton = report_ui::textButton(QString(), QStringLiteral("listingStart"), this);
    _endButton = report_ui::textButton(QString(), QStringLiteral("listingEnd"), this);
    auto* charger = report_ui::actionButton(QStringLiteral("Charger"), QStringLiteral("listingCharger"), this);
    _saveButton = report_ui::textButton(QStringLiteral("Enregistrer PDF"), QStringLiteral("listingSave"), this, true);
    controls->addWidget(_startButton);
    controls->addWidget(_endButton);
    controls->addWidget(charger);
    controls->addWidget(_saveButton);
    controls->addStretch();
    layout->addLayout(controls);

    _stack = new QStackedWidget(this);
    _stack->addWidget(new QWidget);
    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    _spinner = new Spinner(loading, 36, QColor(0x14, 0xC5, 0x07));
    loadingLayout->addWidget(_spinner, 0, Qt::AlignCenter);
    _stack->addWidget(loading);
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 8, 0, 0);
    _totalLine = new QLabel(content);
    _totalLine->setObjectName(QStringLiteral("listingTotal"));
    _totalLine->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16pt;"));
    contentLayout->addWidget(_totalLine);
    auto* tableCard = report_ui::card(content);
    auto* cardLayout = new QVBoxLayout(tableCard);
    cardLayout->setContentsMargins(1, 1, 1, 1);
    _table = report_ui::table({QStringLiteral("Date"), QStringLiteral("Compte"), QStringLiteral("Libelle"), QStringLiteral("Montant")},
                              QStringLiteral("listingTable"), tableCard);
    _table->horizontalHeaderItem(3)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    cardLayout->addWidget(_table);
    contentLayout->addWidget(tableCard, 1);
    _stack->addWidget(content);
    layout->addWidget(_stack, 1);

    connect(_startButton, &QPushButton::clicked, this, [this] { _pickDate(true); });
    connect(_endButton, &QPushButton::clicked, this, [this] { _pickDate(false); });
    connect(charger, &QPushButton::clicked, this, [this] { _load(); });
    connect(_saveButton, &QPushButton::clicked, this, [this] { _saveReport(); });
    _render();
}

QCoro::Task<> ListingRecettesTab::_pickDate(bool start) {
    QPointer self(this);
    const QDateTime now = _container.read(platformServicesProvider).now();
    const QDate last = start ? now.date() : now.addSecs(86400).date();
    const QDate initial = (start ? _startDate : _endDate).date();
    const std::shared_ptr<SystemDialogs> dialogs = _container.readShared(systemDialogsProvider);
    const DatePickerOptions options{initial, QDate(2020, 1, 1), last, {}};
    const auto picked = co_await dialogs->pickDate(this, options);
    if (!self || !picked) co_return;
    QDateTime& target = start ? _startDate : _endDate;
    target = QDateTime(*picked, target.time());
    _render();
}

QCoro::Task<> ListingRecettesTab::_load() {
    QPointer self(this);
    Container& container = _container;
    _loading = true;
    _render();
    QString from = _startDate.toString(QString::fromLatin1("yyyy-MM-dd"));
    QString to = _endDate.toString(QString::fromLatin1("yyyy-MM-dd"));
    try {
        Json answer = co_await container.read(reportRemoteDataSourceProvider).getListingRecettes(from, to);
        if (!self) co_return;
        _report = std::move(answer);
    } catch (...) {
        if (!self) co_return;
        showError(this, std::current_exception());
    }
    _loading = false;
    _render();
}

namespace {
report_ui::TableExport listingExport(const Json& report, const QDateTime& start, const QDateTime& end) {
    report_ui::TableExport e;
    for (const Json& row : json::list(report, "recettes"))
        e.rows.append({dateTimeOf(row, "DateSaisie"), json::textOr(row, "CodeCompte"), json::textOr(row, "LibelleOperation"),
                       money(row, "Debit")});
    e.fileName = QStringLiteral("listing_recettes_") + start.toString(QStringLiteral("yyyyMMdd")) + u'_' +
                 end.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".pdf");
    e.info = {QStringLiteral("Période : ") + start.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" au ") +
                  end.toString(QStringLiteral("dd/MM/yyyy")),
              QStringLiteral("Nombre d’opérations : ") + json::text(report, "nb_operations").value_or(QStringLiteral("0")),
              QStringLiteral("Total recettes : ") + money(report, "total")};
    e.headers = {QStringLiteral("Date"), QStringLiteral("Compte"), QStringLiteral("Libellé"), QStringLiteral("Montant")};
    e.title = QStringLiteral("Listing des recettes");
    return e;
}
}  // namespace

QCoro::Task<> ListingRecettesTab::_saveReport() {
    if (!_report) co_return;
    QPointer self(this);
    report_ui::TableExport e = listingExport(*_report, _startDate, _endDate);
    QString cashier = ReportPage::_cashierName(_container);
    try {
        co_await PdfExportService::exportTableReport(_container, this, e.fileName, e.headers, e.rows, cashier, e.info, e.title);
    } catch (...) {
        if (self) showError(this, std::current_exception());
    }
}

void ListingRecettesTab::_render() {
    _startButton->setText(QStringLiteral("▦  Du ") + _startDate.toString(QStringLiteral("dd/MM/yyyy")));
    _endButton->setText(QStringLiteral("Au ") + _endDate.toString(QStringLiteral("dd/MM/yyyy")));
    _saveButton->setEnabled(_report.has_value());
    _spinner->setRunning(_loading);
    if (_loading) {
        _stack->setCurrentIndex(1);
        return;
    }
    if (!_report) {
        _stack->setCurrentIndex(0);
        return;
    }
    const Json& report = *_report;
    _totalLine->setText(QStringLiteral("Total recettes: ") + money(report, "total") + QStringLiteral(" (") +
                        json::textOr(report, "nb_operations") + QStringLiteral(" operations)"));
    const Json rows = json::list(report, "recettes");
    _table->clearContents();
    _table->setRowCount(int(rows.size()));
    int r = 0;
    for (const Json& row : rows) {
        _table->setItem(r, 0, report_ui::cell(dateTimeOf(row, "DateSaisie")));
        _table->setItem(r, 1, report_ui::cell(QString()));
        if (const QString code = json::textOr(row, "CodeCompte"); !code.isEmpty()) {
            auto* copy = new CopyableText(code);
            copy->setObjectName(QStringLiteral("listingCompte"));
            _table->setCellWidget(r, 1, copy);
        }
        _table->setItem(r, 2, report_ui::cell(json::textOr(row, "LibelleOperation")));
        _table->setItem(r, 3, report_ui::cell(money(row, "Debit"), true));
        ++r;
    }
    _stack->setCurrentIndex(2);
}

}  // namespace veltra
