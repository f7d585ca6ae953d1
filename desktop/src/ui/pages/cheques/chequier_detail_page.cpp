/*
 * Shows one cheque book with a page of its cheques, and lets a user with the update right cash,
 * reject or cancel those still issued. _load takes the id, page and status filter and fetches book
 * and cheques through the loader, and _render then rebuilds the whole content from the stored
 * answer. Filter, paging, refresh, retry and a completed decision all go back through _load.
 * Rejecting and cancelling ask for a reason in a dialog and then call _decide, while cashing only
 * navigates to another page with the cheque's number.
 */
#include "ui/pages/cheques/chequier_detail_page.h"

#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "ui/controls/card.h"
#include "ui/controls/data_table.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/labels.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/pager.h"
#include "ui/controls/spinner.h"
#include "ui/controls/state_view.h"
#include "ui/controls/status_pill.h"
#include "ui/pages/cheques/cheque_widgets.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "ui/theme/app_theme.h"
#include "utils/formatters.h"
#include "utils/permissions.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>

namespace veltra {

VELTRA_REGISTER_PAGE(ChequierDetailPage);

namespace {

PageLoadOptions loadOptions() {
    PageLoadOptions options;
    options.errorDetail = [](const std::exception_ptr& error) { return QStringLiteral("Erreur : ") + errorText(error); };
    return options;
}

// Carries both answers as one value, so the loader's single result can fill the whole page.
struct ChequierData {
    Chequier chequier;
    PaginatedResponse<Cheque> cheques;
};

// The two requests run one after the other, and an exception from either fails the whole fetch: a
// book is not returned without its cheques. The repository is held by reference and must outlive
// the task; the other arguments are copies.
QCoro::Task<ChequierData> fetchChequier(OfflineFirstChequeRepository& repository, qint64 id, qint64 page,
                                        std::optional<QString> statut) {
    ChequierData out;
    out.chequier = co_await repository.getChequier(id);
    out.cheques = co_await repository.getChequierCheques(id, page, statut);
    co_return out;
}

struct StatutChoice {
    const char* label;
    const char* value;  // null: every status
};
// The position in this array is also the index in the filter's list, which is how the page turns a
// choice back into a status.
const StatutChoice kStatutChoices[] = {
    {"Tous", nullptr}, {"Émis", "EMIS"}, {"Encaissés", "ENCAISSE"}, {"Rejetés", "REJETE"}, {"Annulés", "ANNULE"}};

struct ReasonDialogTexts {
    QString objectName;
    QString title;
    QString label;
    QString closeLabel;
    QString confirmLabel;
    bool destructive;
};

// Opens the reason dialog; `done` gets the typed text when it is confirmed, none otherwise. The
// answer comes through a plain callback: nothing waits on the dialog's signal.
void openReasonDialog(QWidget* parent, const ReasonDialogTexts& texts, std::function<void(std::optional<QString>)> done) {
    // Made modal to the parent's whole window rather than to the page inside it. The dialog lives
    // on the heap because this function returns while it is still open.
    auto* dialog = new QDialog(parent ? parent->window() : nullptr);
    dialog->setObjectName(texts.objectName);
    dialog->setWindowTitle(texts.title);
    dialog->setModal(true);
    dialog->setMinimumWidth(420);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(14);
    auto* title = makeLabel(texts.title, dialog, {.title = "h4"});
    title->setObjectName(QStringLiteral("reasonTitle"));
    layout->addWidget(title);
    auto* field = new cheque::TextField(texts.label, QStringLiteral("reasonField"), 100, dialog);
    layout->addWidget(field);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton(texts.closeLabel, dialog);
    close->setObjectName(QStringLiteral("reasonClose"));
    close->setProperty("secondaryButton", true);
    auto* confirm = new QPushButton(texts.confirmLabel, dialog);
    confirm->setObjectName(QStringLiteral("reasonConfirm"));
    if (texts.destructive) confirm->setProperty("danger", true);
    buttons->addWidget(close);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);
    // Closing with Escape or the window's own button also ends in QDialog::reject, so those ways
    // out reach the handler below with no reason, like this button.
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
    // With the dialog as context, the connection ends with it. The callback is moved into the
    // lambda, which keeps it alive after this function has returned.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, field, done = std::move(done)](int result) {
        const std::optional<QString> reason = result == QDialog::Accepted ? std::optional<QString>(field->text()) : std::nullopt;
        // deleteLater only schedules the deletion for the event loop, so the dialog still exists
        // while the callback runs. The text has already been copied out.
        dialog->deleteLater();
        if (done) done(reason);
    });
    // open() returns at once, unlike exec(), so no nested event loop runs here.
    dialog->open();
}

}  // namespace

ChequierDetailPage::ChequierDetailPage(Container& container, const RouteParams& params, QWidget* parent)
    : QWidget(parent),
      _container(container),
      _id(params.intParam(QStringLiteral("id")).value_or(0)),
      _state(new StateView(this)),
      _loader(this, _state, loadOptions()) {
    setObjectName(QStringLiteral("chequierDetailPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_state);
    _state->spinner()->setObjectName(QStringLiteral("chequierDetailSpinner"));
    _state->errorPane()->setObjectName(QStringLiteral("errorBlock"));
    _state->errorText()->setObjectName(QStringLiteral("errorBlockMessage"));
    _state->retryButton()->setObjectName(QStringLiteral("errorBlockRetry"));
    _state->setErrorIconShown(false);
    _state->setErrorDetailTone(Tone::danger);
    _state->setRetry(QStringLiteral("Réessayer"), [this] { _load(); });

    auto* scroll = new QScrollArea(_state);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    // This widget stays for the life of the page; what stands in its layout is replaced at each
    // build.
    _loaded = new QWidget(scroll);
    _loaded->setObjectName(QStringLiteral("chequierDetailContent"));
    _loadedLayout = new QVBoxLayout(_loaded);
    _loadedLayout->setContentsMargins(24, 24, 24, 24);
    _loadedLayout->setSpacing(16);
    scroll->setWidget(_loaded);
    _state->setContent(scroll);

    // A change of the user's rights redraws the page from the data already held, with no new
    // request, so that action buttons appear or vanish at once.
    _container.state(currentAbilitiesProvider).watch(this, [this] { _render(); });
    _loader.setOnChanged([this] { _render(); });
    _render();
    _load();
}

// A cheque without a status counts as issued and so gets the actions, in line with the badge,
// which shows EMIS for it.
bool ChequierDetailPage::isEmis(const Cheque& cheque) { return !cheque.Statut || *cheque.Statut == QLatin1String("EMIS"); }

std::pair<QString, Tone> ChequierDetailPage::statutBadge(const std::optional<QString>& statut) {
    const QString text = statut && !statut->isEmpty() ? *statut : QStringLiteral("EMIS");
    // Only the comparison ignores case; the label keeps the text as received, so "encaisse" gets
    // the success tone and still reads "encaisse". A status not named below, EMIS included, gets
    // the warning tone.
    const QString upper = text.toUpper();
    if (upper == QLatin1String("ENCAISSE")) return {text, Tone::success};
    if (upper == QLatin1String("REJETE") || upper == QLatin1String("ANNULE")) return {text, Tone::danger};
    return {text, Tone::warning};
}

// The rights are read at each call, so a click handler sees the current ones and not those in
// force when its button was built.
bool ChequierDetailPage::_mayUpdate() const {
    return hasPermission(_container.read(currentAbilitiesProvider), QStringLiteral("cheques:update"));
}

// The cashing page reads this num parameter, fills its number field with it and starts the lookup
// by itself. Without a number it opens with an empty field.
void ChequierDetailPage::_goEncaisser(const std::optional<QString>& num) {
    QString location = QStringLiteral("/cheques/encaisser");
    // The number goes as one query value: characters such as "&" or "#" cannot end it.
    if (num) location += QStringLiteral("?num=") + QString::fromLatin1(QUrl::toPercentEncoding(*num));
    _container.read(routerProvider).go(location);
}

QCoro::Task<> ChequierDetailPage::_load() {
    // The request's inputs are taken now: a later choice starts a load of its own.
    const qint64 id = _id;
    const qint64 page = _currentPage;
    const std::optional<QString> statut = _statutFilter;
    // The lambda below captures this by reference, so the repository must live until the request
    // has ended.
    OfflineFirstChequeRepository& repository = _container.read(desktopChequeRepositoryProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load([&repository, id, page, statut] { return fetchChequier(repository, id, page, statut); },
                                [this](ChequierData data) {
                                    // Book, cheques and page count are replaced together from one
                                    // answer, so the pager always belongs to the rows shown.
                                    _chequier = std::move(data.chequier);
                                    _cheques = data.cheques.data;
                                    _lastPage = data.cheques.last_page;
                                });
    co_await loading;
}

void ChequierDetailPage::_rejeterDialog(const Cheque& cheque) {
    QPointer self(this);
    // Copied because the dialog answers later, when the cheque passed by reference may no longer
    // exist.
    const QString num = cheque.NumCheque;
    openReasonDialog(this,
                     {QStringLiteral("rejeterDialog"), QStringLiteral("Rejeter le chèque ") + num,
                      QStringLiteral("Motif du rejet *"), QStringLiteral("Annuler"), QStringLiteral("Confirmer le rejet"), true},
                     [self, num](std::optional<QString> reason) {
                         // There is no reason when the dialog was dismissed, and no page when it
                         // was destroyed in the meantime; either way nothing is sent.
                         if (!reason || !self) return;
                         const QString motif = reason->trimmed();
                         // A reason made only of spaces counts as blank and sends no request.
                         if (motif.isEmpty()) return;
                         self->_decide(num, motif, true);
                     });
}

// Follows the same path as the rejection, with its own texts, a confirm button not marked as
// dangerous, and false passed to _decide, which selects the cancellation.
void ChequierDetailPage::_annulerDialog(const Cheque& cheque) {
    QPointer self(this);
    const QString num = cheque.NumCheque;
    openReasonDialog(
        this,
        {QStringLiteral("annulerDialog"), QStringLiteral("Annuler le chèque ") + num, QStringLiteral("Motif d'annulation *"),
         QStringLiteral("Fermer"), QStringLiteral("Confirmer l'annulation"), false},
        [self, num](std::optional<QString> reason) {
            if (!reason || !self) return;
            const QString motif = reason->trimmed();
            if (motif.isEmpty()) return;
            self->_decide(num, motif, false);
        });
}

// Sends the rejection when reject is true and the cancellation otherwise. Number and reason are
// taken by value since they are used by a request that outlives the caller's variables.
QCoro::Task<> ChequierDetailPage::_decide(QString num, QString motif, bool reject) {
    QPointer self(this);
    Container& container = _container;
    try {
        auto& repository = container.read(desktopChequeRepositoryProvider);
        if (reject)
            co_await repository.rejeterCheque(num, motif);
        else
            co_await repository.annulerCheque(num, motif);
        // The page may have been closed during the request. The decision has then been made on the
        // server, but there is nothing left to redraw.
        if (!self) co_return;
        showMessage(this, reject ? QStringLiteral("Chèque rejeté.") : QStringLiteral("Chèque annulé."),
                    MessageStyle(MessageColors::success, 4000));
        // The list is fetched again instead of changing the row in place, so status, badge and
        // buttons come from the server. Page and filter stay as they were.
        _load();
    } catch (...) {
        // A failure leaves the rows untouched, and the null pointer of a destroyed page is passed
        // instead of a dangling one.
        showError(self.data(), std::current_exception());
    }
}

QWidget* ChequierDetailPage::_statutBadge(const std::optional<QString>& statut, QWidget* parent) {
    const auto [text, tone] = statutBadge(statut);
    auto* pill = new StatusPill(text, tone, parent);
    pill->setObjectName(QStringLiteral("statusPill"));
    return pill;
}

QWidget* ChequierDetailPage::_infoItem(const QString& label, const QString& value, QWidget* parent) {
    auto* item = new QWidget(parent);
    auto* layout = new QVBoxLayout(item);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* l = makeLabel(label, item, {.size = "small", .tone = Tone::muted});
    auto* v = makeLabel(value, item, {.emphasis = "semibold"});
    v->setObjectName(QStringLiteral("infoValue"));
    // All the values share one object name; this property tells which item a value belongs to.
    v->setProperty("infoLabel", label);
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(l);
    layout->addWidget(v);
    return item;
}

void ChequierDetailPage::_render() {
    // While a load runs or after one has failed, the state view keeps showing its spinner or
    // error. Building here would cover it with the previous data.
    if (isLoading() || _loader.error()) return;
    _buildLoaded();
    _state->showContent();
}

// Rebuilds everything from the members instead of updating controls. The handlers connected below
// therefore capture the page and copies of values, not the controls or references into the data,
// which a later load replaces.
void ChequierDetailPage::_buildLoaded() {
    clearLayout(_loadedLayout);
    // Before the first successful load there is no book, and the content stays empty.
    if (!_chequier) return;
    const Chequier& book = *_chequier;
    // Read once, so the toolbar, the columns and the row buttons of one build agree with each
    // other.
    const bool mayUpdate = _mayUpdate();
    // Only an absent value becomes a dash; an empty string is shown as it is.
    auto orDash = [](const std::optional<QString>& v) { return v ? *v : QStringLiteral("—"); };

    // Breadcrumb.
    auto* crumbs = new QHBoxLayout;
    auto* back =
        makeButton(QStringLiteral("Chéquiers"), ButtonKind::text, QStringLiteral("chequierDetailBack"), _loaded, IconId::back);
    auto* slash = new QLabel(QStringLiteral(" / "), _loaded);
    auto* current = makeLabel(QStringLiteral("Chéquier #") + QString::number(book.CodeChequier), _loaded, {.emphasis = "bold"});
    current->setObjectName(QStringLiteral("chequierDetailCrumb"));
    crumbs->addWidget(back);
    crumbs->addWidget(slash);
    crumbs->addWidget(current);
    crumbs->addStretch();
    _loadedLayout->addLayout(crumbs);
    connect(back, &QPushButton::clicked, this, [this] { _container.read(routerProvider).go(QStringLiteral("/chequiers")); });

    // The book card.
    auto* bookCard = new Card(_loaded, QStringLiteral("chequierBookCard"));
    auto* bookLayout = new QVBoxLayout(bookCard);
    bookLayout->setContentsMargins(20, 16, 20, 16);
    bookLayout->setSpacing(12);
    auto* holderRow = new QHBoxLayout;
    auto* person = makeIconLabel(IconId::person, AppTheme::theme.colors.fieldLabel, 22, bookCard);
    auto* holder = makeLabel(orDash(book.nomTitulaire), bookCard, {.size = "xl", .emphasis = "bold"});
    holder->setObjectName(QStringLiteral("chequierHolder"));
    holderRow->addWidget(person);
    holderRow->addWidget(holder);
    if (book.nomProduit) {
        auto* produit = new StatusPill(*book.nomProduit, Tone::info, bookCard);
        produit->setObjectName(QStringLiteral("chequierProduit"));
        holderRow->addWidget(produit);
    }
    holderRow->addStretch();
    bookLayout->addLayout(holderRow);
    auto* items = new QHBoxLayout;
    items->setSpacing(32);
    items->addWidget(_infoItem(QStringLiteral("Compte"), orDash(book.CodeCompte), bookCard));
    items->addWidget(_infoItem(QStringLiteral("N° Début"), orDash(book.NumDebut), bookCard));
    items->addWidget(_infoItem(QStringLiteral("N° Fin"), orDash(book.NumFin), bookCard));
    // The balance is left out altogether when absent, unlike its neighbours, which show a dash.
    if (book.solde) items->addWidget(_infoItem(QStringLiteral("Solde"), formatMoney(book.solde), bookCard));
    items->addWidget(_infoItem(QStringLiteral("Date saisie"), formatDate(book.DateSaisie), bookCard));
    items->addWidget(_infoItem(QStringLiteral("Opérateur"), orDash(book.Operateur), bookCard));
    items->addStretch();
    bookLayout->addLayout(items);
    _loadedLayout->addWidget(bookCard);

    // Cheque toolbar.
    auto* toolbar = new QHBoxLayout;
    toolbar->setSpacing(10);
    auto* heading = makeLabel(QStringLiteral("Chèques"), _loaded, {.size = "xl", .emphasis = "bold"});
    toolbar->addWidget(heading);
    toolbar->addStretch();
    auto* filter = new QComboBox(_loaded);
    filter->setObjectName(QStringLiteral("chequeStatutFilter"));
    filter->setPlaceholderText(QStringLiteral("Tous statuts"));
    filter->setMinimumWidth(160);
    // With no filter the index stays -1 and the combo box shows its placeholder instead of "Tous".
    // With the filter at ENCAISSE it becomes 2, so the choice survives the rebuild.
    int currentIndex = -1;
    for (int i = 0; i < int(std::size(kStatutChoices)); ++i) {
        const auto& choice = kStatutChoices[i];
        filter->addItem(QString::fromUtf8(choice.label), choice.value ? QVariant(QString::fromLatin1(choice.value)) : QVariant());
        if (choice.value && _statutFilter == QString::fromLatin1(choice.value)) currentIndex = i;
    }
    filter->setCurrentIndex(currentIndex);
    // activated is emitted for a choice made by the user and not for setCurrentIndex, so building
    // the combo box does not start a load.
    connect(filter, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= int(std::size(kStatutChoices))) return;
        const char* value = kStatutChoices[index].value;
        _statutFilter = value ? std::optional<QString>(QString::fromLatin1(value)) : std::nullopt;
        // The page number belonged to the former filter: page 4 of all cheques may not exist among
        // the rejected ones.
        _currentPage = 1;
        _load();
    });
    toolbar->addWidget(filter);
    if (mayUpdate) {
        auto* encaisser = makeButton(QStringLiteral("Encaisser un chèque"), ButtonKind::primaryMedium,
                                     QStringLiteral("chequierEncaisserButton"), _loaded, IconId::payments);
        connect(encaisser, &QPushButton::clicked, this, [this] { _goEncaisser(std::nullopt); });
        toolbar->addWidget(encaisser);
    }
    auto* refresh =
        makeIconButton(IconId::refresh, QStringLiteral("Actualiser"), QStringLiteral("chequierDetailRefresh"), _loaded);
    connect(refresh, &QToolButton::clicked, this, [this] { _load(); });
    toolbar->addWidget(refresh);
    _loadedLayout->addLayout(toolbar);

    // The cheques.
    if (_cheques.isEmpty()) {
        // Also reached when the filter matches nothing. The toolbar above is built in both cases,
        // so the filter can still be changed.
        auto* empty = new QWidget(_loaded);
        empty->setObjectName(QStringLiteral("chequesEmpty"));
        auto* emptyLayout = new QVBoxLayout(empty);
        emptyLayout->setAlignment(Qt::AlignCenter);
        auto* icon = makeIconLabel(IconId::receipt, AppTheme::theme.colors.disabledText, 48, empty);
        auto* text = makeLabel(QStringLiteral("Aucun chèque dans ce carnet."), empty, {.size = "large", .tone = Tone::muted});
        text->setObjectName(QStringLiteral("chequesEmptyText"));
        text->setAlignment(Qt::AlignCenter);
        emptyLayout->addWidget(icon, 0, Qt::AlignCenter);
        emptyLayout->addWidget(text);
        _loadedLayout->addWidget(empty);
    } else {
        auto* tableCard = new Card(_loaded, QStringLiteral("chequesTableCard"));
        tableCard->column(1, 0);
        // The order matters: the widgets laid over the cells below address columns 0, 1 and 5 by
        // number, so adding or moving a column means changing those numbers too.
        QList<TableColumn<Cheque>> columns{
            // The number and the status are widgets laid over their cells.
            {QStringLiteral("N° Chèque"), [](const Cheque&) { return TableCell{}; }},
            {QStringLiteral("Statut"), [](const Cheque&) { return TableCell{}; }},
            {QStringLiteral("Montant"),
             [](const Cheque& c) { return TableCell{c.montant ? formatMoney(c.montant) : QStringLiteral("—")}; },
             ColumnAlign::right},
            {QStringLiteral("Date saisie"), [](const Cheque& c) { return TableCell{formatDate(c.DateSaisie)}; }},
            {QStringLiteral("Observation"), [](const Cheque& c) { return TableCell{c.Observation.value_or(QString())}; },
             ColumnAlign::left, 320},
        };
        // Appended after the five fixed columns, which gives it index 5. Without the right to
        // update, the column does not exist, and the loop places nothing there.
        if (mayUpdate) columns.push_back({QStringLiteral("Actions"), [](const Cheque&) { return TableCell{}; }});
        auto* model = new RecordTableModel<Cheque>(std::move(columns), tableCard);
        auto* table = new DataTable(QStringLiteral("chequesTable"), tableCard);
        table->setTableModel(model);
        table->setShowAllRows(true);
        table->setRowsActivatable(mayUpdate);
        model->setRows(_cheques);
        for (int r = 0; r < _cheques.size(); ++r) {
            const Cheque& c = _cheques[r];
            // Number with its copy button.
            auto* numCell = new QWidget;
            auto* numLayout = new QHBoxLayout(numCell);
            numLayout->setContentsMargins(0, 0, 0, 0);
            numLayout->setSpacing(4);
            auto* num = makeLabel(c.NumCheque, numCell, {.emphasis = "semibold"});
            auto* copy = makeIconButton(IconId::copy, QString(), QStringLiteral("chequeCopy"), numCell, 14);
            copy->setIcon(icon(IconId::copy, Tone::muted, 14));
            // A copy for the button handlers: c refers into _cheques, whose content the next load
            // replaces.
            const QString number = c.NumCheque;
            connect(copy, &QToolButton::clicked, this, [this, number] {
                QGuiApplication::clipboard()->setText(number);
                showMessage(this, number + QStringLiteral(" copié"), MessageStyle(MessageColors::plain, 1000));
            });
            numLayout->addWidget(num);
            numLayout->addWidget(copy);
            numLayout->addStretch();
            table->setCellWidget(r, 0, numCell);

            auto* badgeCell = new QWidget;
            auto* badgeLayout = new QHBoxLayout(badgeCell);
            badgeLayout->setContentsMargins(0, 0, 0, 0);
            badgeLayout->addWidget(_statutBadge(c.Statut, badgeCell));
            badgeLayout->addStretch();
            table->setCellWidget(r, 1, badgeCell);

            // Cheques already cashed, rejected or cancelled keep an empty cell in this column.
            if (mayUpdate && isEmis(c)) {
                auto* actions = new QWidget;
                actions->setObjectName(QStringLiteral("chequeActions"));
                auto* actionsLayout = new QHBoxLayout(actions);
                actionsLayout->setContentsMargins(0, 0, 0, 0);
                actionsLayout->setSpacing(2);
                auto textButton = [actions](const QString& text, const QString& name, const char* kind) {
                    auto* b = new QPushButton(text, actions);
                    b->setObjectName(name);
                    b->setProperty("chequeAction", QString::fromLatin1(kind));
                    b->setCursor(Qt::PointingHandCursor);
                    return b;
                };
                auto* encaisser = textButton(QStringLiteral("Encaisser"), QStringLiteral("chequeEncaisser"), "encaisser");
                auto* rejeter = textButton(QStringLiteral("Rejeter"), QStringLiteral("chequeRejeter"), "rejeter");
                auto* annuler = textButton(QStringLiteral("Annuler"), QStringLiteral("chequeAnnuler"), "annuler");
                // The whole cheque is copied for the two dialog handlers, for the same reason as
                // the number.
                const Cheque target = c;
                connect(encaisser, &QPushButton::clicked, this, [this, number] { _goEncaisser(number); });
                connect(rejeter, &QPushButton::clicked, this, [this, target] { _rejeterDialog(target); });
                connect(annuler, &QPushButton::clicked, this, [this, target] { _annulerDialog(target); });
                actionsLayout->addWidget(encaisser);
                actionsLayout->addWidget(rejeter);
                actionsLayout->addWidget(annuler);
                actionsLayout->addStretch();
                table->setCellWidget(r, 5, actions);
            }
        }
        // The row number is applied to _cheques, so the model must show that list in the same
        // order, as setRows above does. Bounds, right and status are checked at the time of the
        // event, and a row whose cheque is no longer issued does nothing.
        connect(table, &DataTable::rowActivated, this, [this](int row) {
            if (row < 0 || row >= _cheques.size() || !_mayUpdate() || !isEmis(_cheques[row])) return;
            _goEncaisser(_cheques[row].NumCheque);
        });
        tableCard->column()->addWidget(table);
        _loadedLayout->addWidget(tableCard);
    }

    // Paging, when there is more than one page.
    if (_lastPage > 1) {
        auto* pager = new Pager(QStringLiteral("cheques"), _loaded, {QString(), QString()});
        pager->setObjectName(QStringLiteral("chequesPager"));
        pager->previousButton()->setObjectName(QStringLiteral("chequesPrevPage"));
        pager->nextButton()->setObjectName(QStringLiteral("chequesNextPage"));
        pager->setPages(_currentPage, _lastPage);
        connect(pager, &Pager::pageRequested, this, [this](qint64 page) {
            // A request outside 1 to _lastPage is ignored, leaving the current page and its rows
            // as they are.
            if (page < 1 || page > _lastPage) return;
            // Set before the call, because _load copies the page number as its first step. The
            // filter is kept.
            _currentPage = page;
            _load();
        });
        _loadedLayout->addWidget(pager);
    }
    // The stretch takes up the spare height, so a short list stays at the top instead of being
    // spread over the page.
    _loadedLayout->addStretch();
}

}  // namespace veltra
