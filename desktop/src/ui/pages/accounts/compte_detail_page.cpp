/*
 * Shows one account with its movements a page at a time, and lets the user filter by date, export
 * a PDF or close the account. _loadData fetches the account and a movement page together, while
 * _loadMouvements replaces only the movements. Each goes through its own PageLoader, and both
 * report to _render, which brings the widgets in line with the members. User actions therefore
 * change the filters or the page first and then start a load. Dialogs and requests are awaited in
 * coroutines that the page may not outlive, hence the QPointer guards.
 */
#include "ui/pages/accounts/compte_detail_page.h"

#include "network/api_endpoints.h"
#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "ui/controls/system_dialogs.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/card.h"
#include "ui/controls/data_table.h"
#include "ui/controls/icons.h"
#include "ui/controls/labels.h"
#include "ui/controls/pager.h"
#include "ui/controls/spinner.h"
#include "ui/controls/state_view.h"
#include "ui/controls/status_pill.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "ui/theme/app_theme.h"
#include "utils/formatters.h"
#include "utils/permissions.h"

#if __has_include("services/pdf_export_service.h")
#include "services/pdf_export_service.h"
// Defined only when the header is found at compile time, so the page builds with or without the
// service; defaultHistoriqueMouvementsExporter chooses its branch by it.
#define VELTRA_HAS_PDF_EXPORT_SERVICE 1
#endif

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(CompteDetailPage);

std::shared_ptr<HistoriqueMouvementsExporter> defaultHistoriqueMouvementsExporter(Container& container) {
    auto exporter = std::make_shared<HistoriqueMouvementsExporter>();
#ifdef VELTRA_HAS_PDF_EXPORT_SERVICE
    // The closure holds a reference to the container, which must outlive the exporter. The other
    // arguments come by value, so they live in the coroutine frame and can be moved on to the
    // service.
    exporter->exportHistoriqueMouvements = [&container](QString code, QWidget* page, QList<Json> rows, QString produit,
                                                        Json solde, QString titulaire) -> QCoro::Task<> {
        co_await PdfExportService::exportHistoriqueMouvements(container, std::move(code), page, std::move(rows),
                                                              std::move(produit), std::move(solde), std::move(titulaire));
    };
#else
    (void)container;
    exporter->exportHistoriqueMouvements = [](QString, QWidget*, QList<Json>, QString, Json, QString) -> QCoro::Task<> {
        // Thrown inside a coroutine, the exception is kept in the task and comes out at the
        // co_await in _export, which shows it as an error.
        throw std::runtime_error("Export PDF indisponible.");
        // Never reached, but its presence makes the lambda a coroutine; without it the body would
        // throw during the plain call, before a task exists.
        co_return;
    };
#endif
    return exporter;
}

// The movements under their columns, each row tinted by its side (a debit first).
class CompteMouvementTableModel final : public TableModelBase {
public:
    CompteMouvementTableModel(QList<TableColumn<CompteMouvement>> columns, QObject* parent)
        : TableModelBase(parent), _columns(std::move(columns)) {}

    // The rows must change between the two reset calls: attached views then drop their old indexes
    // and ask for rowCount again, so a shorter list does not leave them reading rows that are
    // gone.
    void setRows(QList<CompteMouvement> rows) {
        beginResetModel();
        _rows = std::move(rows);
        endResetModel();
    }

    // The table is flat: a valid parent is a cell, and cells have no children, hence 0 here and in
    // columnCount.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(_columns.size()); }
    TableCell cellAt(int row, int column) const override { return _columns.at(column).cell(_rows.at(row)); }
    QString columnTitle(int column) const override { return _columns.at(column).title; }
    ColumnAlign columnAlign(int column) const override { return _columns.at(column).align; }
    int columnMaxWidth(int column) const override { return _columns.at(column).maxWidth; }

    // Answers only the background role and leaves the others to the base class. With Debit 200 and
    // Credit 50 the row takes the danger tint, since the debit is tested first; with both absent
    // or zero an empty QVariant leaves the normal background.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::BackgroundRole || !index.isValid()) return TableModelBase::data(index, role);
        const CompteMouvement& m = _rows.at(index.row());
        const ThemeColors& colours = AppTheme::theme.colors;
        if (m.Debit.value_or(0) > 0) return withAlpha(colours.danger, 0.05);
        if (m.Credit.value_or(0) > 0) return withAlpha(colours.success, 0.05);
        return {};
    }

private:
    QList<TableColumn<CompteMouvement>> _columns;
    QList<CompteMouvement> _rows;
};

namespace {

// These texts are both the captions and the keys of _infoValues, so they must be unique.
// _buildInfoGrid looks them up by the same spelling; a label changed in one place only would give
// it a null QLabel pointer.
const char* const kInfoLabels[] = {
    "Code Compte", "Code Produit", "Type Client",    "Titulaire",   "Date Ouverture",        "Date Fermeture", "GSM Compte",
    "Retrait Max", "Depot Min",    "Maxi Decouvert", "Date Saisie", "Dernière modification", "Operateur"};

// A missing value becomes JSON null rather than an empty text or 0, so the receiver can tell
// "unknown" from a real zero.
Json textJson(const std::optional<QString>& v) { return v ? Json(v->toStdString()) : Json(nullptr); }
Json numberJson(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }

// The account and a page of its movements, asked for at once.
QCoro::Task<std::pair<Compte, PaginatedResponse<CompteMouvement>>> loadCompteAndMouvements(
    OfflineFirstCompteRepository& repository, QString code, std::optional<QString> debut, std::optional<QString> fin,
    qint64 page) {
    // A QCoro task starts running when it is called, so both requests are under way before the
    // first co_await. Awaiting each call directly would run them one after the other. An exception
    // from either await leaves this coroutine, so the pair is returned only when both answers have
    // come.
    auto compteTask = repository.getCompte(code);
    auto mouvementsTask = repository.getMouvements(code, debut, fin, page);
    Compte compte = co_await std::move(compteTask);
    auto mouvements = co_await std::move(mouvementsTask);
    co_return std::pair{std::move(compte), std::move(mouvements)};
}

// Debits red, credits green, nothing in grey.
Tone amountTone(double amount, Tone tone) { return amount > 0 ? tone : Tone::neutral; }

// An empty closing date counts as no closing date, so such an account is still open.
bool closed(const Compte& c) { return c.DateFermeture && !c.DateFermeture->isEmpty(); }

}  // namespace

// Members are initialised in the order the class declares them, and each StateView is declared
// before the loader that receives it; swapping those declarations would hand a loader an
// uninitialised pointer. The widgets are built once here and afterwards only updated by _render.
CompteDetailPage::CompteDetailPage(Container& container, const RouteParams& params, QWidget* parent)
    : QWidget(parent),
      _container(container),
      _code(params.textParam(QStringLiteral("code"))),
      _state(new StateView(this)),
      _loader(this, _state),
      _mouvementsState(new StateView),
      _mouvementsLoader(this, _mouvementsState, keepShownOnFailure()) {
    setObjectName(QStringLiteral("compteDetailPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_state);
    _state->spinner()->setObjectName(QStringLiteral("compteDetailSpinner"));
    _state->setErrorTitle(QStringLiteral("Erreur lors du chargement du compte"));
    // Retrying runs the full load again, account and movements, with the filters and page held at
    // that moment.
    _state->setRetry(QStringLiteral("Reessayer"), [this] { _loadData(); });
    _state->errorText()->setObjectName(QStringLiteral("loadFailureDetail"));
    _state->retryButton()->setObjectName(QStringLiteral("loadFailureRetry"));

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    _state->setContent(scroll);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    // Header.
    auto* header = new QHBoxLayout;
    auto* back = makeIconButton(IconId::back, QStringLiteral("Retour"), QStringLiteral("compteDetailBack"), body, 22);
    _title = new QLabel(body);
    _title->setObjectName(QStringLiteral("pageTitle"));
    _fermer = new QPushButton(QStringLiteral("Fermer le compte"), body);
    _fermer->setIcon(icon(IconId::lock, AppTheme::theme.colors.danger));
    _fermer->setObjectName(QStringLiteral("compteDetailFermer"));
    _fermeChip = new StatusPill(QStringLiteral("Ferme"), Tone::danger, body);
    _fermeChip->setObjectName(QStringLiteral("compteDetailFermeChip"));
    header->addWidget(back);
    header->addWidget(_title);
    header->addStretch();
    header->addWidget(_fermer);
    header->addWidget(_fermeChip);
    layout->addLayout(header);

    // Balance.
    auto* balance = new QFrame(body);
    balance->setObjectName(QStringLiteral("compteDetailBalanceCard"));
    auto* balanceLayout = new QVBoxLayout(balance);
    balanceLayout->setContentsMargins(24, 20, 24, 20);
    auto* balanceTitle = new QLabel(QStringLiteral("Solde du compte"), balance);
    _solde = makeLabel(QString(), balance, {.title = "h1"});
    _solde->setObjectName(QStringLiteral("compteDetailSolde"));
    balanceLayout->addWidget(balanceTitle);
    balanceLayout->addWidget(_solde);
    layout->addWidget(balance);

    // Details.
    auto* info = new Card(body);
    auto* infoLayout = info->column();
    infoLayout->setContentsMargins(20, 16, 20, 16);
    infoLayout->setSpacing(6);
    infoLayout->addWidget(makeLabel(QStringLiteral("Informations du compte"), info, {.size = "xl", .emphasis = "bold"}));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    int index = 0;
    for (const char* name : kInfoLabels) {
        const QString label = QString::fromUtf8(name);
        // Two label and value pairs share a grid row, so a pair starts in column 0 or 2. Index 3
        // gives row 1, columns 2 and 3; the thirteenth label, index 12, stands alone in row 6,
        // columns 0 and 1.
        const int row = index / 2;
        const int column = (index % 2) * 2;
        auto* key = makeLabel(label + QStringLiteral(" :"), info, {.tone = Tone::caption});
        auto* value = makeLabel(QString(), info, {.emphasis = "semibold"});
        value->setObjectName(QStringLiteral("compteInfo_") + label);
        // Values such as the holder's name are data, so characters like "<" must appear as typed
        // and not be read as rich text.
        value->setTextFormat(Qt::PlainText);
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
    auto* mouvements = new Card(body);
    auto* mvLayout = mouvements->column();
    mvLayout->setContentsMargins(20, 16, 20, 16);
    mvLayout->setSpacing(6);
    auto* mvHeader = new QHBoxLayout;
    auto* mvTitle = makeLabel(QStringLiteral("Mouvements"), mouvements, {.size = "xl", .emphasis = "bold"});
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
    auto* refresh =
        makeIconButton(IconId::refresh, QStringLiteral("Actualiser"), QStringLiteral("compteDetailRefresh"), mouvements);
    filters->addWidget(_debutButton);
    filters->addWidget(_finButton);
    filters->addWidget(_clearFilters);
    filters->addStretch();
    filters->addWidget(refresh);
    mvLayout->addLayout(filters);

    // This view was created without a parent because its loader needed it before the card existed;
    // here it joins the card.
    _mouvementsState->setParent(mouvements);
    _mouvementsState->emptyText()->setObjectName(QStringLiteral("compteDetailNoMouvement"));
    // Each column carries a function that makes its cell from a movement, so the model needs no
    // knowledge of the fields. The page is the model's parent and deletes it.
    _model = new CompteMouvementTableModel(
        {
            {QStringLiteral("Date"), [](const CompteMouvement& m) { return TableCell{formatDateTime(m.DateSaisie)}; }},
            {QStringLiteral("Operation"),
             [](const CompteMouvement& m) {
                 // The operation's label is preferred, then its code, then an empty text. The tone
                 // follows the same debit-first order as the row tint.
                 TableCell cell{m.LibelleTypeOperation ? *m.LibelleTypeOperation : m.CodeTypeOperation.value_or(QString())};
                 if (m.Debit.value_or(0) > 0) {
                     cell.tone = Tone::danger;
                 } else if (m.Credit.value_or(0) > 0) {
                     cell.tone = Tone::success;
                 }
                 return cell;
             }},
            {QStringLiteral("Debit"),
             [](const CompteMouvement& m) {
                 // An absent debit is formatted as 0 in the neutral tone, and the credit column
                 // does the same. The balance column passes its optional on unchanged, so a
                 // missing balance is not turned into 0.
                 const double debit = m.Debit.value_or(0);
                 return TableCell{formatMoney(std::optional<double>(debit)), amountTone(debit, Tone::danger)};
             },
             ColumnAlign::right},
            {QStringLiteral("Credit"),
             [](const CompteMouvement& m) {
                 const double credit = m.Credit.value_or(0);
                 return TableCell{formatMoney(std::optional<double>(credit)), amountTone(credit, Tone::success)};
             },
             ColumnAlign::right},
            {QStringLiteral("Solde"),
             [](const CompteMouvement& m) {
                 return TableCell{formatMoney(m.Solde), std::nullopt, true};
             },
             ColumnAlign::right},
        },
        this);
    _table = new DataTable(QStringLiteral("compteDetailMouvements"), _mouvementsState);
    _table->setTableModel(_model);
    _table->setColumns(DataTable::Columns::shareWidth);
    _table->setRowHeight(40);
    _table->setMinimumHeight(320);
    _mouvementsState->setContent(_table);
    mvLayout->addWidget(_mouvementsState);

    _pager = new Pager(QStringLiteral("compteDetail"), mouvements);
    mvLayout->addWidget(_pager);
    layout->addWidget(mouvements);
    layout->addStretch();

    connect(back, &QToolButton::clicked, this, [this] { _container.read(routerProvider).go(QStringLiteral("/comptes")); });
    connect(_fermer, &QPushButton::clicked, this, [this] {
        // The account is passed by value, so the dialog keeps the one that was on screen at the
        // click.
        if (_compte) _showFermerDialog(*_compte);
    });
    // The returned task is dropped here and in the handlers below; a QCoro coroutine that has
    // started runs on to its end without it.
    connect(_exportButton, &QPushButton::clicked, this, [this] { _export(); });
    connect(_debutButton, &QPushButton::clicked, this, [this] { _pickDateDebut(); });
    connect(_finButton, &QPushButton::clicked, this, [this] { _pickDateFin(); });
    connect(_clearFilters, &QPushButton::clicked, this, [this] {
        // The filters must be cleared before the load, because _loadMouvements reads them when it
        // is called. Page 1 is asked for since the former page number belonged to the filtered
        // list.
        _dateDebut.reset();
        _dateFin.reset();
        _currentPage = 1;
        _loadMouvements(1);
    });
    // Refreshing asks for the current movement page only; the balance and the details stay as the
    // last _loadData left them.
    connect(refresh, &QToolButton::clicked, this, [this] { _loadMouvements(_currentPage); });
    connect(_pager, &Pager::pageRequested, this, [this](qint64 page) { _loadMouvements(page); });
    // A change of the user's abilities can show or hide the closing button without any new load.
    container.state(currentAbilitiesProvider).watch(this, [this] { _render(); });

    // Both loaders share one callback because _render looks at the state of both.
    _loader.setOnChanged([this] { _render(); });
    _mouvementsLoader.setOnChanged([this] { _render(); });
    _render();
    // The first load starts once the page is on screen, so that a failure is shown.
    _loader.expectLoad();
    // Passing the page as context drops the call if the page is destroyed before the event loop
    // gets to it.
    QTimer::singleShot(0, this, [this] { _loadData(); });
}

CompteDetailPage::~CompteDetailPage() = default;

// The date comes from the platform services, so the pickers' limits and default dates follow that
// clock.
QDate CompteDetailPage::_today() const { return _container.read(platformServicesProvider).now().date(); }

// Gives year-month-day with two-digit month and day: 5 March 2024 becomes "2024-03-05". Without a
// date it returns nullopt, which means no limit on that side.
std::optional<QString> CompteDetailPage::_formatFilter(const std::optional<QDate>& date) {
    if (!date) return std::nullopt;
    return QStringLiteral("%1-%2-%3")
        .arg(date->year())
        .arg(date->month(), 2, 10, QLatin1Char('0'))
        .arg(date->day(), 2, 10, QLatin1Char('0'));
}

// Loads the account and a movement page as one step, so that they succeed or fail together. The
// filters and the current page are kept, so reloading after a closure brings the user back to the
// same place.
QCoro::Task<> CompteDetailPage::_loadData() {
    _mouvementsLoader.cancel();  // a movement page still on its way belongs to the former state
    auto& repository = _container.read(desktopCompteRepositoryProvider);
    // The request works on copies of the code, the filters and the page, so a change made while it
    // runs does not alter it.
    const QString code = _code;
    const auto debut = _formatFilter(_dateDebut);
    const auto fin = _formatFilter(_dateFin);
    const qint64 page = _currentPage;
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load(
        [&repository, code, debut, fin, page] { return loadCompteAndMouvements(repository, code, debut, fin, page); },
        [this](auto answer) {
            _compte = std::move(answer.first);
            _mouvements = answer.second.data;
            // The page numbers are taken from the answer rather than from the request, so the
            // pager follows what the server actually returned.
            _currentPage = answer.second.current_page;
            _lastPage = answer.second.last_page;
        });
    co_await loading;
}

// Fetches one movement page and leaves _compte alone. It uses the second loader, so the account
// stays on screen meanwhile.
QCoro::Task<> CompteDetailPage::_loadMouvements(qint64 page) {
    // Requests outside the known range are dropped without a message: with _lastPage at 4, pages 0
    // and 5 do nothing. _lastPage starts at 1 and then follows the answers.
    if (page < 1 || page > _lastPage) co_return;
    auto& repository = _container.read(desktopCompteRepositoryProvider);
    const QString code = _code;
    const auto debut = _formatFilter(_dateDebut);
    const auto fin = _formatFilter(_dateFin);
    auto loading =
        _mouvementsLoader.load([&repository, code, debut, fin, page] { return repository.getMouvements(code, debut, fin, page); },
                               [this](auto answer) {
                                   _mouvements = answer.data;
                                   _currentPage = answer.current_page;
                                   _lastPage = answer.last_page;
                               });
    co_await loading;
}

QCoro::Task<> CompteDetailPage::_pickDateDebut() {
    // The page can be destroyed while the dialog is open. The pointer sits in the coroutine frame
    // and turns null in that case, so it has to be made before the co_await.
    QPointer self(this);
    const QDate today = _today();
    const std::shared_ptr<SystemDialogs> dialogs = _container.readShared(systemDialogsProvider);
    // Opens on the present filter or, without one, thirty days back: on 31 March 2024 it proposes
    // 1 March. The choice runs from 1 January 2017 to today.
    const DatePickerOptions options{_dateDebut.value_or(today.addDays(-30)), QDate(2017, 1, 1), today, {}, QStringLiteral("OK")};
    auto chosen = co_await dialogs->pickDate(this, options);
    // The guard is tested first, since no member may be touched once the page is gone. A cancelled
    // dialog gives no date and leaves the filter and the rows as they were.
    if (!self || !chosen) co_return;
    _dateDebut = *chosen;
    _currentPage = 1;
    _loadMouvements(1);
}

QCoro::Task<> CompteDetailPage::_pickDateFin() {
    QPointer self(this);
    const QDate today = _today();
    const std::shared_ptr<SystemDialogs> dialogs = _container.readShared(systemDialogsProvider);
    // Works like the start date, but proposes today and accepts dates up to tomorrow.
    const DatePickerOptions options{_dateFin.value_or(today), QDate(2017, 1, 1), today.addDays(1), {}, QStringLiteral("OK")};
    auto chosen = co_await dialogs->pickDate(this, options);
    if (!self || !chosen) co_return;
    _dateFin = *chosen;
    _currentPage = 1;
    _loadMouvements(1);
}

// Exports the movements held in memory, which are those of the page on display and not the whole
// period. They are copied to JSON before the first co_await, so loading another page meanwhile
// does not change the document.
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
    // The product is named by its label, else by its code, else by an empty text.
    if (_compte->produit && _compte->produit->NomProduit) {
        produit = *_compte->produit->NomProduit;
    } else if (_compte->CodeProduit) {
        produit = *_compte->CodeProduit;
    }
    // This shared pointer keeps the exporter alive during the co_await, and with it the lambda
    // whose captures the running coroutine may still use.
    auto exporter = _container.readShared(historiqueMouvementsExporterProvider);
    try {
        co_await exporter->exportHistoriqueMouvements(_code, this, std::move(rows), produit, numberJson(_compte->solde),
                                                      _compte->titulaire.value_or(QString()));
    } catch (...) {
        // The guarded pointer is passed instead of `this`, which would dangle if the page had been
        // destroyed during the export.
        showError(self, std::current_exception());
    }
}

// Asks for confirmation, sends the closing request, then reloads. The account is a parameter by
// value because a load can replace _compte while the dialog is open; the code confirmed by the
// user is thus the one sent.
QCoro::Task<> CompteDetailPage::_showFermerDialog(Compte compte) {
    QPointer self(this);
    ConfirmOptions options;
    options.title = QStringLiteral("Fermer le compte");
    options.text = QStringLiteral("Voulez-vous vraiment fermer le compte ") + compte.CodeCompte +
                   QStringLiteral(" ? Cette action est irreversible.");
    options.cancelLabel = QStringLiteral("Annuler");
    options.confirmLabel = QStringLiteral("Confirmer la fermeture");
    options.destructive = true;
    const std::shared_ptr<SystemDialogs> dialogs = _container.readShared(systemDialogsProvider);
    const bool confirmed = co_await dialogs->confirm(this, options);
    if (!self || !confirmed) co_return;
    ApiClient& api = _container.read(desktopApiClientProvider);
    try {
        co_await api.httpClient.put(ApiEndpoints::compteFermer(compte.CodeCompte));
        // The request is a second wait during which the page can go, so the guard is tested again
        // before the message and the reload.
        if (!self) co_return;
        showMessage(this, QStringLiteral("Compte ferme avec succes."), MessageStyle{MessageColors::success, 4000});
        // The closed state is not set by hand: the reload brings the account with its closing
        // date, from which _render swaps the button for the chip. A failed request skips this and
        // leaves the page unchanged.
        _loadData();
    } catch (...) {
        showError(self, std::current_exception());
    }
}

// Needs a loaded account, since it dereferences _compte; _render calls it only after checking
// that.
void CompteDetailPage::_buildInfoGrid() {
    const Compte& c = *_compte;
    auto set = [this](const char* label, const QString& value) {
        // An empty text becomes "-", so a field without a value does not look like one still
        // loading.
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
    // While a movement page is loading, the rows and the displayed state are left alone; the
    // loader's next change calls _render, which comes back here.
    if (isLoadingMouvements()) return;
    _model->setRows(_mouvements);
    if (_mouvements.isEmpty()) {
        _mouvementsState->showEmpty(QStringLiteral("Aucun mouvement enregistre."));
    } else {
        _mouvementsState->showContent();
    }
}

// Brings the widgets in line with the members and can run at any time, as often as needed. It
// stops early while the account is loading, has failed or was never received, so the code below
// can rely on _compte.
void CompteDetailPage::_render() {
    if (isLoading() || error() || !_compte) return;
    const Compte& c = *_compte;
    _title->setText(QStringLiteral("Compte ") + c.CodeCompte);
    const bool isClosed = closed(c);
    // Closing is offered only on an open account and to a user holding "comptes:close". The chip
    // depends on the closing date alone, so a closed account shows it to everyone.
    _fermer->setVisible(!isClosed && hasPermission(_container.read(currentAbilitiesProvider), QStringLiteral("comptes:close")));
    _fermeChip->setVisible(isClosed);
    _solde->setText(formatMoney(c.solde));
    _buildInfoGrid();

    _exportButton->setVisible(!_mouvements.isEmpty());
    // The chosen date passes through the same text form as the request and is then formatted for
    // display; without a date the button shows its plain caption.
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
    _pager->setPages(_currentPage, _lastPage);
    // This must follow setPages, which works from the page numbers alone; both buttons stay
    // disabled until the running request ends, so clicks cannot pile up page changes.
    if (isLoadingMouvements()) {
        _pager->previousButton()->setEnabled(false);
        _pager->nextButton()->setEnabled(false);
    }
}

}  // namespace veltra
