#include "ui/pages/accounts/compte_detail_page.h"

#include "network/api_endpoints.h"
#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "ui/controls/confirm_dialog.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/spinner.h"
#include "ui/pages/accounts/compte_widgets.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "ui/theme/app_theme.h"
#include "utils/formatters.h"
#include "utils/permissions.h"

#if __has_include("services/pdf_export_service.h")
#include "services/pdf_export_service.h"
#define VELTRA_HAS_PDF_EXPORT_SERVICE 1
#endif

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(CompteDetailPage);

std::shared_ptr<HistoriqueMouvementsExporter> defaultHistoriqueMouvementsExporter(Container& container) {
    auto exporter = std::make_shared<HistoriqueMouvementsExporter>();
#ifdef VELTRA_HAS_PDF_EXPORT_SERVICE
    exporter->exportHistoriqueMouvements = [&container](QString code, QWidget* page, QList<Json> rows, QString produit,
                                                        Json solde, QString titulaire) -> QCoro::Task<> {
        co_await PdfExportService::exportHistoriqueMouvements(container, std::move(code), page, std::move(rows),
                                                              std::move(produit), std::move(solde), std::move(titulaire));
    };
#else
    (void)container;
    exporter->exportHistoriqueMouvements = [](QString, QWidget*, QList<Json>, QString, Json, QString) -> QCoro::Task<> {
        throw std::runtime_error("Export PDF indisponible.");
        co_return;
    };
#endif
    return exporter;
}

namespace {

const QColor kDebit(0xE5, 0x39, 0x35);
const QColor kCredit(0x38, 0x8E, 0x3C);
const QColor kGrey(0x9E, 0x9E, 0x9E);

const char* const kInfoLabels[] = {"Code Compte", "Code Produit", "Type Client", "Titulaire", "Date Ouverture",
                                   "Date Fermeture", "GSM Compte", "Retrait Max", "Depot Min", "Maxi Decouvert",
                                   "Date Saisie", "Dernière modification", "Operateur"};

Json textJson(const std::optional<QString>& v) { return v ? Json(v->toStdString()) : Json(nullptr); }
Json numberJson(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(alignment);
    return item;
}

bool closed(const Compte& c) { return c.DateFermeture && !c.DateFermeture->isEmpty(); }

}  // namespace

CompteDetailPage::CompteDetailPage(Container& container, const RouteParams& params, QWidget* parent)
    : QWidget(parent), _container(container), _code(params.textParam(QStringLiteral("code"))) {
    setObjectName(QStringLiteral("compteDetailPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _stack = new QStackedWidget(this);
    outer->addWidget(_stack);

    auto* loading = new QWidget(_stack);
    auto* loadingLayout = new QVBoxLayout(loading);
    _spinner = new Spinner(loading, 36, AppTheme::theme.colors.primary);
    _spinner->setObjectName(QStringLiteral("compteDetailSpinner"));
    loadingLayout->addWidget(_spinner, 0, Qt::AlignCenter);
    _stack->addWidget(loading);

    _failure = new LoadFailureBlock(QStringLiteral("Erreur lors du chargement du compte"), QStringLiteral("Reessayer"),
                                    [this] { _loadData(); }, _stack);
    _stack->addWidget(_failure);

    auto* scroll = new QScrollArea(_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    _stack->addWidget(scroll);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    // Header.
    auto* header = new QHBoxLayout;
    auto* back = new QToolButton(body);
    back->setObjectName(QStringLiteral("compteDetailBack"));
    back->setText(QStringLiteral("←"));
    back->setToolTip(QStringLiteral("Retour"));
    back->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; font-size: 16pt; }"));
    _title = new QLabel(body);
    _title->setObjectName(QStringLiteral("pageTitle"));
    _title->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold;"));
    _fermer = new QPushButton(QStringLiteral("Fermer le compte"), body);
    _fermer->setIcon(drawnIcon(DrawnGlyph::lock, QColor(0xE5, 0x39, 0x35)));
    _fermer->setObjectName(QStringLiteral("compteDetailFermer"));
    _fermer->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: #E53935; border: 1px solid #E53935;"
                                          " font-size: 11pt; padding: 8px 16px; }"));
    _fermeChip = new QLabel(QStringLiteral("Ferme"), body);
    _fermeChip->setObjectName(QStringLiteral("compteDetailFermeChip"));
    _fermeChip->setStyleSheet(QStringLiteral("QLabel { background: rgba(229, 57, 53, 0.15); color: #E53935; font-weight: bold;"
                                             " border-radius: 10px; padding: 4px 12px; }"));
    header->addWidget(back);
    header->addWidget(_title);
    header->addStretch();
    header->addWidget(_fermer);
    header->addWidget(_fermeChip);
    layout->addLayout(header);

    // Balance.
    auto* balance = new QFrame(body);
    balance->setObjectName(QStringLiteral("compteDetailBalanceCard"));
    balance->setStyleSheet(QStringLiteral("QFrame#compteDetailBalanceCard { background: #1B5E20; border-radius: 16px; }"
                                          " QLabel { color: white; background: transparent; }"));
    auto* balanceLayout = new QVBoxLayout(balance);
    balanceLayout->setContentsMargins(24, 20, 24, 20);
    auto* balanceTitle = new QLabel(QStringLiteral("Solde du compte"), balance);
    _solde = new QLabel(balance);
    _solde->setObjectName(QStringLiteral("compteDetailSolde"));
    _solde->setStyleSheet(QStringLiteral("font-size: 24pt; font-weight: bold;"));
    balanceLayout->addWidget(balanceTitle);
    balanceLayout->addWidget(_solde);
    layout->addWidget(balance);

    // Details.
    auto* info = makeCard(body);
    auto* infoLayout = new QVBoxLayout(info);
    infoLayout->setContentsMargins(20, 16, 20, 16);
    auto* infoTitle = new QLabel(QStringLiteral("Informations du compte"), info);
    infoTitle->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold;"));
    infoLayout->addWidget(infoTitle);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    int index = 0;
    for (const char* name : kInfoLabels) {
        const QString label = QString::fromUtf8(name);
        const int row = index / 2;
        const int column = (index % 2) * 2;
        auto* key = new QLabel(label + QStringLiteral(" :"), info);
        key->setStyleSheet(QStringLiteral("color: #757575;"));
        auto* value = new QLabel(info);
        value->setObjectName(QStringLiteral("compteInfo_") + label);
        value->setTextFormat(Qt::PlainText);
        value->setStyleSheet(QStringLiteral("font-weight: 600;"));
        grid->addWidget(key, row, column);
        grid->addWidget(value, row, column + 1);
        _infoValues.insert(label, value);
        ++index;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    infoLayout->addLayout(grid);
    layout->addWidget(info);

    // Movements.
    auto* mouvements = makeCard(body);
    auto* mvLayout = new QVBoxLayout(mouvements);
    mvLayout->setContentsMargins(20, 16, 20, 16);
    auto* mvHeader = new QHBoxLayout;
    auto* mvTitle = new QLabel(QStringLiteral("Mouvements"), mouvements);
    mvTitle->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold;"));
    _exportButton = new QPushButton(QStringLiteral("Exporter PDF"), mouvements);
    _exportButton->setObjectName(QStringLiteral("compteDetailExport"));
    _exportButton->setProperty("secondaryButton", true);
    mvHeader->addWidget(mvTitle);
    mvHeader->addStretch();
    mvHeader->addWidget(_exportButton);
    mvLayout->addLayout(mvHeader);

    auto* filters = new QHBoxLayout;
    _debutButton = new QPushButton(mouvements);
    _debutButton->setObjectName(QStringLiteral("compteDetailDateDebut"));
    _debutButton->setProperty("secondaryButton", true);
    _finButton = new QPushButton(mouvements);
    _finButton->setObjectName(QStringLiteral("compteDetailDateFin"));
    _finButton->setProperty("secondaryButton", true);
    _clearFilters = new QPushButton(QStringLiteral("Effacer filtres"), mouvements);
    _clearFilters->setObjectName(QStringLiteral("compteDetailClearFilters"));
    _clearFilters->setProperty("secondaryButton", true);
    _clearFilters->setStyleSheet(QStringLiteral("QPushButton { color: #E53935; border-color: #E53935; }"));
    _refresh = new QToolButton(mouvements);
    _refresh->setObjectName(QStringLiteral("compteDetailRefresh"));
    _refresh->setText(QStringLiteral("⟳"));
    _refresh->setToolTip(QStringLiteral("Actualiser"));
    _refresh->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; font-size: 16pt; }"));
    filters->addWidget(_debutButton);
    filters->addWidget(_finButton);
    filters->addWidget(_clearFilters);
    filters->addStretch();
    filters->addWidget(_refresh);
    mvLayout->addLayout(filters);

    _mouvementsStack = new QStackedWidget(mouvements);
    auto* mvLoading = new QWidget(_mouvementsStack);
    auto* mvLoadingLayout = new QVBoxLayout(mvLoading);
    _mouvementsSpinner = new Spinner(mvLoading, 28, AppTheme::theme.colors.primary);
    mvLoadingLayout->addWidget(_mouvementsSpinner, 0, Qt::AlignCenter);
    _mouvementsStack->addWidget(mvLoading);
    auto* empty = new QLabel(QStringLiteral("Aucun mouvement enregistre."), _mouvementsStack);
    empty->setObjectName(QStringLiteral("compteDetailNoMouvement"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setStyleSheet(QStringLiteral("color: #757575; padding: 24px;"));
    _mouvementsStack->addWidget(empty);
    _table = new QTableWidget(0, 5, _mouvementsStack);
    _table->setObjectName(QStringLiteral("compteDetailMouvements"));
    _table->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Operation"), QStringLiteral("Debit"),
                                       QStringLiteral("Credit"), QStringLiteral("Solde")});
    _table->verticalHeader()->hide();
    _table->setSelectionMode(QAbstractItemView::NoSelection);
    _table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _table->setShowGrid(false);
    _table->setMinimumHeight(320);
    _table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    _table->verticalHeader()->setDefaultSectionSize(40);
    for (int c = 0; c < 5; ++c) {
        auto* h = _table->horizontalHeaderItem(c);
        h->setTextAlignment(c >= 2 ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
    }
    _mouvementsStack->addWidget(_table);
    mvLayout->addWidget(_mouvementsStack);

    auto* pager = new QHBoxLayout;
    pager->addStretch();
    _previous = new QPushButton(QStringLiteral("‹  Page precedente"), mouvements);
    _previous->setObjectName(QStringLiteral("compteDetailPrevious"));
    _previous->setProperty("secondaryButton", true);
    _pageLabel = new QLabel(mouvements);
    _pageLabel->setObjectName(QStringLiteral("compteDetailPageLabel"));
    _next = new QPushButton(QStringLiteral("Page suivante  ›"), mouvements);
    _next->setObjectName(QStringLiteral("compteDetailNext"));
    _next->setProperty("secondaryButton", true);
    pager->addWidget(_previous);
    pager->addSpacing(12);
    pager->addWidget(_pageLabel);
    pager->addSpacing(12);
    pager->addWidget(_next);
    pager->addStretch();
    mvLayout->addLayout(pager);
    layout->addWidget(mouvements);
    layout->addStretch();

    connect(back, &QToolButton::clicked, this, [this] { _container.read(routerProvider).go(QStringLiteral("/comptes")); });
    connect(_fermer, &QPushButton::clicked, this, [this] {
        if (_compte) _showFermerDialog(*_compte);
    });
    connect(_exportButton, &QPushButton::clicked, this, [this] { _export(); });
    connect(_debutButton, &QPushButton::clicked, this, [this] { _pickDateDebut(); });
    connect(_finButton, &QPushButton::clicked, this, [this] { _pickDateFin(); });
    connect(_clearFilters, &QPushButton::clicked, this, [this] {
        _dateDebut.reset();
        _dateFin.reset();
        _currentPage = 1;
        _loadMouvements(1);
    });
    connect(_refresh, &QToolButton::clicked, this, [this] { _loadMouvements(_currentPage); });
    connect(_previous, &QPushButton::clicked, this, [this] { _loadMouvements(_currentPage - 1); });
    connect(_next, &QPushButton::clicked, this, [this] { _loadMouvements(_currentPage + 1); });
    container.state(currentAbilitiesProvider).watch(this, [this] { _render(); });

    _render();
    // The first load starts once the page is on screen, so that a failure is shown.
    QTimer::singleShot(0, this, [this] { _loadData(); });
}

CompteDetailPage::~CompteDetailPage() = default;

QDate CompteDetailPage::_today() const { return _container.read(platformServicesProvider).now().date(); }

std::optional<QString> CompteDetailPage::_formatFilter(const std::optional<QDate>& date) {
    if (!date) return std::nullopt;
    return QStringLiteral("%1-%2-%3")
        .arg(date->year())
        .arg(date->month(), 2, 10, QLatin1Char('0'))
        .arg(date->day(), 2, 10, QLatin1Char('0'));
}

QCoro::Task<> CompteDetailPage::_loadData() {
    QPointer self(this);
    const int seq = ++_loadSeq;
    ++_mouvementsSeq;  // a movement page still on its way belongs to the former state
    _isLoading = true;
    _isLoadingMouvements = false;
    _error.reset();
    _render();
    auto& repository = _container.read(desktopCompteRepositoryProvider);
    try {
        // Both requests run at once.
        auto compteTask = repository.getCompte(_code);
        auto mouvementsTask = repository.getMouvements(_code, _formatFilter(_dateDebut), _formatFilter(_dateFin), _currentPage);
        Compte compte = co_await std::move(compteTask);
        auto page = co_await std::move(mouvementsTask);
        if (!self || seq != _loadSeq) co_return;
        _compte = std::move(compte);
        _mouvements = page.data;
        _currentPage = page.current_page;
        _lastPage = page.last_page;
        _isLoading = false;
    } catch (...) {
        const auto error = std::current_exception();
        qDebug().noquote() << "ERROR: " + errorLogText(error);
        if (!self || seq != _loadSeq) co_return;
        showError(this, error);
        _error = errorText(error);
        _isLoading = false;
    }
    _render();
}

QCoro::Task<> CompteDetailPage::_loadMouvements(qint64 page) {
    if (page < 1 || page > _lastPage) co_return;
    QPointer self(this);
    const int seq = ++_mouvementsSeq;
    _isLoadingMouvements = true;
    _render();
    try {
        auto answer = co_await _container.read(desktopCompteRepositoryProvider)
                          .getMouvements(_code, _formatFilter(_dateDebut), _formatFilter(_dateFin), page);
        if (!self || seq != _mouvementsSeq) co_return;
        _mouvements = answer.data;
        _currentPage = answer.current_page;
        _lastPage = answer.last_page;
        _isLoadingMouvements = false;
    } catch (...) {
        const auto error = std::current_exception();
        if (!self || seq != _mouvementsSeq) co_return;
        _isLoadingMouvements = false;
        showError(this, error);
    }
    _render();
}

QCoro::Task<> CompteDetailPage::_pickDateDebut() {
    QPointer self(this);
    const QDate today = _today();
    auto chosen = co_await chooseDate(this, QDate(2017, 1, 1), today, _dateDebut.value_or(today.addDays(-30)));
    if (!self || !chosen) co_return;
    _dateDebut = *chosen;
    _currentPage = 1;
    _loadMouvements(1);
}

QCoro::Task<> CompteDetailPage::_pickDateFin() {
    QPointer self(this);
    const QDate today = _today();
    auto chosen = co_await chooseDate(this, QDate(2017, 1, 1), today.addDays(1), _dateFin.value_or(today));
    if (!self || !chosen) co_return;
    _dateFin = *chosen;
    _currentPage = 1;
    _loadMouvements(1);
}

QCoro::Task<> CompteDetailPage::_export() {
    if (!_compte) co_return;
    QPointer self(this);
    QList<Json> rows;
    for (const CompteMouvement& m : _mouvements) {
        Json row = Json::object();
        row["DateSaisie"] = textJson(m.DateSaisie);
        row["LibelleTypeOperation"] = textJson(m.LibelleTypeOperation);
        row["CodeTypeOperation"] = textJson(m.CodeTypeOperation);
        row["Debit"] = numberJson(m.Debit);
        row["Credit"] = numberJson(m.Credit);
        row["Solde"] = numberJson(m.Solde);
        rows.push_back(std::move(row));
    }
    QString produit;
    if (_compte->produit && _compte->produit->NomProduit) {
        produit = *_compte->produit->NomProduit;
    } else if (_compte->CodeProduit) {
        produit = *_compte->CodeProduit;
    }
    auto exporter = _container.readShared(historiqueMouvementsExporterProvider);
    try {
        co_await exporter->exportHistoriqueMouvements(_code, this, std::move(rows), produit, numberJson(_compte->solde),
                                                      _compte->titulaire.value_or(QString()));
    } catch (...) {
        showError(self, std::current_exception());
    }
}

QCoro::Task<> CompteDetailPage::_showFermerDialog(Compte compte) {
    QPointer self(this);
    ConfirmOptions options;
    options.title = QStringLiteral("Fermer le compte");
    options.text = QStringLiteral("Voulez-vous vraiment fermer le compte ") + compte.CodeCompte +
                   QStringLiteral(" ? Cette action est irreversible.");
    options.cancelLabel = QStringLiteral("Annuler");
    options.confirmLabel = QStringLiteral("Confirmer la fermeture");
    options.destructive = true;
    const bool confirmed = co_await askConfirmation(this, options);
    if (!self || !confirmed) co_return;
    ApiClient& api = _container.read(desktopApiClientProvider);
    try {
        co_await api.httpClient.put(ApiEndpoints::compteFermer(compte.CodeCompte));
        if (!self) co_return;
        showMessage(this, QStringLiteral("Compte ferme avec succes."), MessageStyle{MessageColors::success, 4000});
        _loadData();
    } catch (...) {
        showError(self, std::current_exception());
    }
}

void CompteDetailPage::_buildInfoGrid() {
    const Compte& c = *_compte;
    auto set = [this](const char* label, const QString& value) {
        _infoValues.value(QString::fromUtf8(label))->setText(value.isEmpty() ? QStringLiteral("-") : value);
    };
    auto text = [](const std::optional<QString>& v) { return v.value_or(QString()); };
    set("Code Compte", c.CodeCompte);
    set("Code Produit", text(c.CodeProduit));
    set("Type Client", text(c.TypeClient));
    set("Titulaire", text(c.titulaire));
    set("Date Ouverture", formatDate(c.DateOuverture));
    set("Date Fermeture", formatDate(c.DateFermeture));
    set("GSM Compte", text(c.GsmCompte));
    set("Retrait Max", formatMoney(c.RetraitMax));
    set("Depot Min", formatMoney(c.DepotMin));
    set("Maxi Decouvert", formatMoney(c.MaxiDecouvert));
    set("Date Saisie", formatDate(c.DateSaisie));
    set("Dernière modification", formatDate(c.DateModif));
    set("Operateur", text(c.Operateur));
}

void CompteDetailPage::_buildMouvementsTable() {
    _mouvementsSpinner->setRunning(_isLoadingMouvements);
    if (_isLoadingMouvements) {
        _mouvementsStack->setCurrentIndex(0);
        return;
    }
    if (_mouvements.isEmpty()) {
        _mouvementsStack->setCurrentIndex(1);
        return;
    }
    _table->setRowCount(int(_mouvements.size()));
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    for (int row = 0; row < _mouvements.size(); ++row) {
        const CompteMouvement& m = _mouvements[row];
        const double debit = m.Debit.value_or(0);
        const double credit = m.Credit.value_or(0);
        QString operation = m.LibelleTypeOperation ? *m.LibelleTypeOperation : m.CodeTypeOperation.value_or(QString());
        auto* date = cell(formatDateTime(m.DateSaisie));
        auto* op = cell(operation);
        QFont medium = op->font();
        medium.setWeight(QFont::Medium);
        op->setFont(medium);
        if (debit > 0) {
            op->setForeground(kDebit);
        } else if (credit > 0) {
            op->setForeground(kCredit);
        }
        auto* debitCell = cell(formatMoney(std::optional<double>(debit)), right);
        debitCell->setForeground(debit > 0 ? kDebit : kGrey);
        auto* creditCell = cell(formatMoney(std::optional<double>(credit)), right);
        creditCell->setForeground(credit > 0 ? kCredit : kGrey);
        auto* solde = cell(formatMoney(m.Solde), right);
        QFont bold = solde->font();
        bold.setBold(true);
        solde->setFont(bold);
        QTableWidgetItem* items[] = {date, op, debitCell, creditCell, solde};
        std::optional<QColor> tint;
        if (debit > 0) {
            tint = kDebit;
        } else if (credit > 0) {
            tint = kCredit;
        }
        for (int column = 0; column < 5; ++column) {
            if (tint) {
                QColor c = *tint;
                c.setAlphaF(0.05);
                items[column]->setBackground(c);
            }
            _table->setItem(row, column, items[column]);
        }
    }
    _mouvementsStack->setCurrentIndex(2);
}

void CompteDetailPage::_render() {
    _spinner->setRunning(_isLoading);
    if (_isLoading) {
        _stack->setCurrentIndex(0);
        return;
    }
    if (_error || !_compte) {
        _failure->setDetail(_error.value_or(QString()));
        _stack->setCurrentIndex(1);
        return;
    }
    const Compte& c = *_compte;
    _title->setText(QStringLiteral("Compte ") + c.CodeCompte);
    const bool isClosed = closed(c);
    _fermer->setVisible(!isClosed && hasPermission(_container.read(currentAbilitiesProvider), QStringLiteral("comptes:close")));
    _fermeChip->setVisible(isClosed);
    _solde->setText(formatMoney(c.solde));
    _buildInfoGrid();

    _exportButton->setVisible(!_mouvements.isEmpty());
    if (auto debut = _formatFilter(_dateDebut)) {
        _debutButton->setText(QStringLiteral("Du ") + formatDate(debut));
    } else {
        _debutButton->setText(QStringLiteral("Date debut"));
    }
    if (auto fin = _formatFilter(_dateFin)) {
        _finButton->setText(QStringLiteral("Au ") + formatDate(fin));
    } else {
        _finButton->setText(QStringLiteral("Date fin"));
    }
    _clearFilters->setVisible(_dateDebut || _dateFin);
    _buildMouvementsTable();
    _pageLabel->setText(QStringLiteral("Page %1 / %2").arg(_currentPage).arg(_lastPage));
    _previous->setEnabled(_currentPage >= 2 && !_isLoadingMouvements);
    _next->setEnabled(_currentPage < _lastPage && !_isLoadingMouvements);
    _stack->setCurrentIndex(2);
}

}  // namespace veltra
