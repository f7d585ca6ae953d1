// The cheque-book issue report tab of the reports page.
#include "providers/desktop_providers.h"
#include "services/pdf_export_service.h"
#include "ui/controls/copyable_text.h"
#include "ui/controls/date_picker_dialog.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/icons.h"
#include "ui/controls/spinner.h"
#include "ui/pages/reports/report_page.h"
#include "ui/pages/reports/report_widgets.h"
#include "ui/router/router.h"
#include "utils/formatters.h"
#include "ui/theme/keyboard_focus.h"

#include <QAction>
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

namespace {
const QString dash = QStringLiteral("—");
const QColor red(0xE5, 0x39, 0x35);
const QColor orange(0xF5, 0x7C, 0x00);
const QColor green(0x38, 0x8E, 0x3C);
const QColor darkGrey(0x42, 0x42, 0x42);
enum Pane { loadingPane, errorPane, emptyPane, tablePane };

QString orDash(const std::optional<QString>& v) { return v ? *v : dash; }

// A read-only date field with its calendar button.
QLineEdit* dateField(const QString& label, const QString& name, QWidget* parent, QHBoxLayout* row, QToolButton** button) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText(label);
    field->setToolTip(label);
    field->setReadOnly(true);
    field->setMaximumWidth(170);
    *button = report_ui::iconButton(QStringLiteral("▦"), label, name + QStringLiteral("Pick"), parent);
    row->addWidget(field);
    row->addWidget(*button);
    return field;
}

// Opens the picker on a click of a read-only field.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> onClick) : QObject(parent), _onClick(std::move(onClick)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) _onClick();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> _onClick;
};
}  // namespace

qint64 MadRapportTab::_int(const Json& value) {
    if (value.is_number_integer()) return value.get<qint64>();
    if (value.is_null()) return 0;
    const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    return parseIntegerText(text).value_or(0);
}

double MadRapportTab::_real(const Json& value) {
    if (value.is_null()) return 0;
    return parseJsonDouble(value.is_string() || value.is_number() ? value : Json(value.dump())).value_or(0);
}

MadRapportTab::MadRapportTab(Container& container, QWidget* parent) : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("madRapportTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 0);
    auto* controls = new QHBoxLayout;
    QToolButton* startPick = nullptr;
    QToolButton* endPick = nullptr;
    _dateDebut = dateField(QStringLiteral("Date début"), QStringLiteral("madDateDebut"), this, controls, &startPick);
    _dateFin = dateField(QStringLiteral("Date fin"), QStringLiteral("madDateFin"), this, controls, &endPick);
    _codeCompte = new QLineEdit(this);
    _codeCompte->setObjectName(QStringLiteral("madCodeCompte"));
    _codeCompte->setPlaceholderText(QStringLiteral("Code compte"));
    _codeCompte->setToolTip(QStringLiteral("Code compte"));
    _codeCompte->setMaximumWidth(200);
    _codeCompte->addAction(new QAction(lineIcon(LineIcon::search, QColor(0x64, 0x74, 0x8B)), QString(), _codeCompte), QLineEdit::LeadingPosition);
    controls->addWidget(_codeCompte);
    auto* filtrer = report_ui::actionButton(QStringLiteral("Filtrer"), QStringLiteral("madFiltrer"), this);
    _saveButton = report_ui::textButton(QStringLiteral("Enregistrer PDF"), QStringLiteral("madSave"), this, true);
    _saveSpinner = new Spinner(this, 18, QColor(0x14, 0xC5, 0x07));
    auto* reset = report_ui::textButton(QStringLiteral("Réinitialiser"), QStringLiteral("madReset"), this);
    _totalLabel = new QLabel(this);
    _totalLabel->setObjectName(QStringLiteral("madTotal"));
    _totalLabel->setStyleSheet(QStringLiteral("color: #757575;"));
    controls->addWidget(filtrer);
    controls->addWidget(_saveButton);
    controls->addWidget(_saveSpinner);
    controls->addWidget(reset);
    controls->addStretch();
    controls->addWidget(_totalLabel);
    layout->addLayout(controls);

    _stack = new QStackedWidget(this);
    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    _spinner = new Spinner(loading, 36, QColor(0x14, 0xC5, 0x07));
    loadingLayout->addWidget(_spinner, 0, Qt::AlignCenter);
    _stack->addWidget(loading);
    auto* errorView = new QWidget;
    auto* errorLayout = new QVBoxLayout(errorView);
    errorLayout->setAlignment(Qt::AlignCenter);
    _errorText = new QLabel(errorView);
    _errorText->setObjectName(QStringLiteral("madErrorText"));
    _errorText->setWordWrap(true);
    _errorText->setStyleSheet(QStringLiteral("color: #E53935;"));
    auto* retry = report_ui::actionButton(QStringLiteral("⟳  Réessayer"), QStringLiteral("madRetry"), errorView);
    errorLayout->addWidget(_errorText, 0, Qt::AlignCenter);
    errorLayout->addWidget(retry, 0, Qt::AlignCenter);
    _stack->addWidget(errorView);
    auto* empty = new QLabel(QStringLiteral("Aucun chéquier trouvé."));
    empty->setObjectName(QStringLiteral("madEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setStyleSheet(QStringLiteral("color: #757575;"));
    _stack->addWidget(empty);
    auto* tableCard = report_ui::card(nullptr);
    auto* cardLayout = new QVBoxLayout(tableCard);
    cardLayout->setContentsMargins(1, 1, 1, 1);
    _table = report_ui::table({QStringLiteral("N°"), QStringLiteral("Date"), QStringLiteral("Compte"), QStringLiteral("Titulaire"),
                               QStringLiteral("1er"), QStringLiteral("Dernier"), QStringLiteral("Total"),
                               QStringLiteral("Utilisés"), QStringLiteral("Restants"), QStringLiteral("Encaissé")},
                              QStringLiteral("madTable"), tableCard, 20);
    for (int c = 6; c < 10; ++c) _table->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _table->setCursor(Qt::PointingHandCursor);
    cardLayout->addWidget(_table);
    _stack->addWidget(tableCard);
    layout->addWidget(_stack, 1);

    _pager = new QWidget(this);
    auto* pagerLayout = new QHBoxLayout(_pager);
    pagerLayout->setContentsMargins(0, 0, 0, 0);
    _previous = report_ui::iconButton(QStringLiteral("‹"), QStringLiteral("Page precedente"), QStringLiteral("madPrevious"), _pager);
    _pageLabel = new QLabel(_pager);
    _pageLabel->setObjectName(QStringLiteral("madPageLabel"));
    _next = report_ui::iconButton(QStringLiteral("›"), QStringLiteral("Page suivante"), QStringLiteral("madNext"), _pager);
    pagerLayout->addStretch();
    pagerLayout->addWidget(_previous);
    pagerLayout->addWidget(_pageLabel);
    pagerLayout->addWidget(_next);
    pagerLayout->addStretch();
    layout->addWidget(_pager);

    connect(startPick, &QToolButton::clicked, this, [this] { _pickDate(_dateDebut); });
    connect(endPick, &QToolButton::clicked, this, [this] { _pickDate(_dateFin); });
    _dateDebut->installEventFilter(new ClickFilter(_dateDebut, [this] { _pickDate(_dateDebut); }));
    _dateFin->installEventFilter(new ClickFilter(_dateFin, [this] { _pickDate(_dateFin); }));
    connect(_codeCompte, &QLineEdit::returnPressed, this, [this] { _load(1); });
    connect(filtrer, &QPushButton::clicked, this, [this] { _load(1); });
    connect(_saveButton, &QPushButton::clicked, this, [this] { _saveReport(); });
    connect(reset, &QPushButton::clicked, this, [this] {
        _dateDebut->clear();
        _dateFin->clear();
        _codeCompte->clear();
        _load(1);
    });
    connect(retry, &QPushButton::clicked, this, [this] { _load(1); });
    connect(_previous, &QToolButton::clicked, this, [this] { _load(_page - 1); });
    connect(_next, &QToolButton::clicked, this, [this] { _load(_page + 1); });
    openRowsWithReturn(_table);
    connect(_table, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (row >= 0 && row < _rows.size())
            _container.read(routerProvider).go(QStringLiteral("/chequiers/") + QString::number(_rows[row].CodeChequier));
    });
    _render();
    _load(1);
}

std::optional<QString> MadRapportTab::_filter(QLineEdit* field) const {
    const QString t = field->text().trimmed();
    if (t.isEmpty()) return std::nullopt;
    return t;
}

void MadRapportTab::_pickDate(QLineEdit* field) {
    const QDate today = _container.read(platformServicesProvider).now().date();
    if (auto picked = pickDate(this, {today, QDate(2015, 1, 1), today, {}}))
        field->setText(QStringLiteral("%1-%2-%3")
                           .arg(picked->year())
                           .arg(picked->month(), 2, 10, QLatin1Char('0'))
                           .arg(picked->day(), 2, 10, QLatin1Char('0')));
}

QCoro::Task<> MadRapportTab::_load(qint64 page) {
    QPointer self(this);
    Container& container = _container;
    _loading = true;
    _error.reset();
    _page = page;
    _render();
    try {
        auto answer = co_await container.read(desktopChequeRepositoryProvider)
                          .getRapportMad(_filter(_codeCompte), _filter(_dateDebut), _filter(_dateFin), page);
        if (!self) co_return;
        _rows = answer.data;
        _lastPage = answer.last_page;
        _total = answer.total;
    } catch (...) {
        if (!self) co_return;
        showError(this, std::current_exception());
        _error = errorText(std::current_exception());
    }
    _loading = false;
    _render();
}

namespace {
report_ui::TableExport madExport(const QList<RapportMadRow>& all, qint64 total, const std::optional<QString>& debut,
                                 const std::optional<QString>& fin, const std::optional<QString>& compte,
                                 const QDateTime& now) {
    report_ui::TableExport e;
    for (const RapportMadRow& r : all)
        e.rows.append({QString::number(r.CodeChequier), formatDate(r.DateSaisie), orDash(r.CodeCompte), orDash(r.nomTitulaire),
                       orDash(r.NumDebut), orDash(r.NumFin), QString::number(MadRapportTab::_int(r.nb_total)),
                       QString::number(MadRapportTab::_int(r.nb_utilises)), QString::number(MadRapportTab::_int(r.nb_restants)),
                       formatMoney(MadRapportTab::_real(r.montant_encaisse))});
    e.info = {QStringLiteral("Nombre total de chéquiers : ") + QString::number(total)};
    if (debut) e.info << QStringLiteral("Date début : ") + *debut;
    if (fin) e.info << QStringLiteral("Date fin : ") + *fin;
    if (compte) e.info << QStringLiteral("Compte : ") + *compte;
    e.fileName = QStringLiteral("rapport_mad_") + now.toString(QStringLiteral("yyyyMMdd_HHmm")) + QStringLiteral(".pdf");
    e.headers = {QStringLiteral("N°"), QStringLiteral("Date"), QStringLiteral("Compte"), QStringLiteral("Titulaire"),
                 QStringLiteral("Premier"), QStringLiteral("Dernier"), QStringLiteral("Total"), QStringLiteral("Utilisés"),
                 QStringLiteral("Restants"), QStringLiteral("Encaissé")};
    e.title = QStringLiteral("Rapport des mises à disposition");
    return e;
}
}  // namespace

QCoro::Task<> MadRapportTab::_saveReport() {
    if (_rows.isEmpty() || _exporting) co_return;
    QPointer self(this);
    Container& container = _container;
    _exporting = true;
    _render();
    try {
        QList<RapportMadRow> all;
        const qint64 last = _lastPage;
        for (qint64 p = 1; p <= last; ++p) {
            auto answer = co_await container.read(desktopChequeRepositoryProvider)
                              .getRapportMad(_filter(_codeCompte), _filter(_dateDebut), _filter(_dateFin), p);
            if (!self) co_return;
            all.append(answer.data);
        }
        report_ui::TableExport e = madExport(all, _total, _filter(_dateDebut), _filter(_dateFin), _filter(_codeCompte),
                                             container.read(platformServicesProvider).now());
        QString cashier = ReportPage::_cashierName(container);
        co_await PdfExportService::exportTableReport(container, this, e.fileName, e.headers, e.rows, cashier, e.info, e.title);
    } catch (...) {
        if (self) showError(this, std::current_exception());
    }
    if (self) {
        _exporting = false;
        _render();
    }
}

void MadRapportTab::_render() {
    _totalLabel->setText(QString::number(_total) + QStringLiteral(" carnet") + (_total > 1 ? QStringLiteral("s") : QString()));
    _saveButton->setVisible(!_exporting);
    _saveButton->setEnabled(!_rows.isEmpty() && !_exporting);
    _saveSpinner->setRunning(_exporting);
    _spinner->setRunning(_loading);
    if (_loading) {
        _stack->setCurrentIndex(loadingPane);
    } else if (_error) {
        _errorText->setText(QStringLiteral("Erreur : ") + *_error);
        _stack->setCurrentIndex(errorPane);
    } else if (_rows.isEmpty()) {
        _stack->setCurrentIndex(emptyPane);
    } else {
        _table->clearContents();
        _table->setRowCount(int(_rows.size()));
        for (int r = 0; r < _rows.size(); ++r) {
            const RapportMadRow& row = _rows[r];
            _table->setItem(r, 0, report_ui::cell(QString::number(row.CodeChequier)));
            _table->setItem(r, 1, report_ui::cell(formatDate(row.DateSaisie)));
            _table->setItem(r, 2, report_ui::cell(row.CodeCompte ? QString() : dash));
            if (row.CodeCompte) {
                auto* code = new CopyableText(*row.CodeCompte);
                code->setObjectName(QStringLiteral("madCompte"));
                _table->setCellWidget(r, 2, code);
            }
            _table->setItem(r, 3, report_ui::cell(orDash(row.nomTitulaire)));
            _table->setItem(r, 4, report_ui::cell(orDash(row.NumDebut)));
            _table->setItem(r, 5, report_ui::cell(orDash(row.NumFin)));
            const qint64 total = _int(row.nb_total);
            const qint64 used = _int(row.nb_utilises);
            const qint64 left = _int(row.nb_restants);
            _table->setItem(r, 6, report_ui::cell(QString::number(total), true));
            if (total == 0) {
                _table->setItem(r, 7, report_ui::cell(QStringLiteral("0"), true));
            } else {
                const double share = double(used) / double(total);
                _table->setItem(r, 7, report_ui::cell(QString::number(used), true,
                                                      share >= 0.8 ? red : share >= 0.5 ? orange : darkGrey, true));
            }
            _table->setItem(r, 8, report_ui::cell(QString::number(left), true, left == 0 ? red : left > 5 ? green : orange, true));
            const double cashed = _real(row.montant_encaisse);
            _table->setItem(r, 9, report_ui::cell(cashed > 0 ? formatMoney(cashed) : dash, true));
        }
        _table->resizeColumnsToContents();
        if (_table->columnWidth(3) > 160) _table->setColumnWidth(3, 160);
        _stack->setCurrentIndex(tablePane);
    }
    _pager->setVisible(_lastPage > 1);
    _previous->setEnabled(_page > 1);
    _next->setEnabled(_page < _lastPage);
    _pageLabel->setText(QStringLiteral("Page ") + QString::number(_page) + QStringLiteral(" / ") + QString::number(_lastPage));
}

}  // namespace veltra
