/*
 * Shows one credit request with its workflow position, details, decision buttons and repayment
 * schedule. _load fetches the request and the products, and a change in the loader or in the
 * user's abilities makes _render rebuild everything under _body. Choosing a product runs _simuler,
 * which replaces only the schedule card. The decision methods check their input, ask for
 * confirmation except for a transfer, and hand over to _runAction, which holds _isBusy until the
 * call and a following reload are over. The page can be destroyed during a co_await, so decision
 * code that still needs it tests a QPointer first.
 */
#include "ui/pages/credit/demande_credit_detail_page.h"

#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "repositories/offline_first_credit_repository.h"
#include "ui/controls/card.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/labels.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/state_view.h"
#include "ui/controls/status_pill.h"
#include "ui/controls/system_dialogs.h"
#include "ui/pages/credit/credit_widgets.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/style_properties.h"
#include "utils/formatters.h"
#include "utils/permissions.h"

#include <QComboBox>
#include <algorithm>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(DemandeCreditDetailPage);

namespace {

const QString kListPath = QStringLiteral("/demandes-credit");

// Absent and empty count as the same, so a field sent as an empty text gets no row in the cards.
bool present(const std::optional<QString>& text) { return text && !text->isEmpty(); }

QLabel* cardHeading(const QString& text, QWidget* parent) { return makeLabel(text, parent, {.size = "xl", .emphasis = "bold"}); }

QVBoxLayout* cardLayout(Card* card) {
    auto* layout = card->column(20, 10);
    layout->setContentsMargins(20, 18, 20, 18);
    return layout;
}

// Carries both results of a load as one value, so the page takes over the request and its products
// together.
struct Loaded {
    DemandeCredit demande;
    QList<Credit> credits;
};

// The two calls run one after the other, and an exception from either means that no Loaded is
// produced. The products are those of page 1, which become the choices of the combo box. The
// repository is taken by reference and has to outlive the coroutine.
QCoro::Task<Loaded> fetchDemande(OfflineFirstCreditRepository& repository, qint64 id) {
    DemandeCredit demande = co_await repository.getDemande(id);
    PaginatedResponse<Credit> credits = co_await repository.getCredits(1);
    co_return Loaded{std::move(demande), credits.data};
}

}  // namespace

// A route without a usable id gives 0, and the load is still made with that value. The layout and
// the observations field are created before the callbacks are set, because _render uses both.
DemandeCreditDetailPage::DemandeCreditDetailPage(Container& container, const RouteParams& params, QWidget* parent)
    : QWidget(parent), _container(container), _id(params.intParam(QStringLiteral("id")).value_or(0)) {
    setObjectName(QStringLiteral("demandeCreditDetailPage"));
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(24, 20, 24, 16);
    // Created once and only lent to the actions card, so text being typed survives a rebuild of
    // the page.
    _observations = new QPlainTextEdit(this);
    _observations->setObjectName(QStringLiteral("observationsField"));
    _observations->setPlaceholderText(QStringLiteral("Obligatoires pour renvoyer ou refuser"));
    _observations->setTabChangesFocus(true);
    // Three lines of text plus 34 pixels for the frame and margins: a line spacing of 16 gives a
    // height of 82.
    _observations->setFixedHeight(_observations->fontMetrics().lineSpacing() * 3 + 34);
    _observations->hide();
    container.state(currentAbilitiesProvider).watch(this, [this] { _render(); });
    _loader.setOnChanged([this] { _render(); });
    _loader.expectLoad();
    // The first load starts once the page is in place, so that a failure is shown over it.
    QTimer::singleShot(0, this, [this] { _load(); });
}

// A request that is not loaded, or has no Progression, counts as being at step 2. The stepper, the
// choice of buttons and the name of the next step all rest on this value.
qint64 DemandeCreditDetailPage::_currentStep() const { return _demande && _demande->Progression ? *_demande->Progression : 2; }

// Trimmed, so a field holding only blanks counts as empty and blanks at the ends do not help to
// reach the minimum length.
QString DemandeCreditDetailPage::_observationsText() const { return _observations->toPlainText().trimmed(); }

// Runs once after construction and again after a transfer or a return. The id and the repository
// are captured for the fetch itself, while the second function stores the result in the page.
// _selectedProduit and _simulation are left alone, so the product choice and its schedule stay
// through a reload.
QCoro::Task<> DemandeCreditDetailPage::_load() {
    const qint64 id = _id;
    auto& repository = _container.read(desktopCreditRepositoryProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load([&repository, id] { return fetchDemande(repository, id); },
                                [this](Loaded loaded) {
                                    _demande = std::move(loaded.demande);
                                    _credits = std::move(loaded.credits);
                                });
    co_await loading;
}

// Computes the schedule for the selected product with the amount and duration of the request. It
// does nothing until both a product and a request are there. The inputs are copied first, so a
// later choice does not change a simulation already under way.
QCoro::Task<> DemandeCreditDetailPage::_simuler() {
    if (!_selectedProduit || !_demande) co_return;
    const QString code = *_selectedProduit;
    // A request without a duration is simulated over 12 months, and one without an amount with 0.
    const qint64 duree = _demande->DureeMois.value_or(12);
    const double montant = _demande->MontantDemande.value_or(0);
    auto& repository = _container.read(desktopCreditRepositoryProvider);
    // The failure of a choice already replaced by a newer one is only logged.
    auto simulating =
        _simulationLoader.load([&repository, code, duree, montant] { return repository.simuler(code, duree, montant); },
                               [this](SimulationResult result) {
                                   _simulation = std::move(result);
                                   // Only the schedule card is replaced. A full _render would
                                   // rebuild the combo box and the observations card while the
                                   // user is working in them.
                                   _renderSchedule();
                               });
    co_await simulating;
}

// Sends one decision, reports it, then reloads the page or returns to the list. The texts are
// taken by value because the coroutine outlives the caller's expression; codeCredit is used only
// for an approval. _isBusy is tested again here, since the callers wait for a confirmation while
// it is still false.
QCoro::Task<> DemandeCreditDetailPage::_runAction(Decision decision, QString observations, QString codeCredit) {
    if (_isBusy) co_return;
    QPointer self(this);
    auto& repository = _container.read(desktopCreditRepositoryProvider);
    // Worked out before the call, because the reload replaces _demande. From step 2, next is 3 and
    // the message ends in "Conseiller client", with the label's line break turned into a blank.
    const qint64 next = _currentStep() + 1;
    // For a transfer or an approval the observations are optional, and an empty text is passed as
    // absent. A return or a refusal passes the text itself, whose length its caller has checked.
    std::optional<QString> given;
    if (!observations.isEmpty()) given = observations;
    // Offline the repository queues the decision for its replay: its outcome is not known yet.
    const bool queued = !_container.read(connectivityServiceProvider).isOnline();
    // The observations went with this decision; the next one starts from an empty field.
    auto done = [this, queued](const QString& outcome) {
        _observations->clear();
        if (queued) {
            showMessage(this, QStringLiteral("Hors ligne : la décision sera envoyée au retour de la connexion."),
                        MessageStyle{MessageColors::plain});
        } else {
            _showSuccess(outcome);
        }
    };
    // Nothing suspends between the test at the top and this line, so two decisions cannot both get
    // past it.
    _isBusy = true;
    _renderBusy();
    // Arguments are named values: g++ 12 mishandles class temporaries inside co_await expressions.
    try {
        if (decision == Decision::transferer) {
            co_await repository.transfererDemande(_id, given);
            if (!self) co_return;
            const auto label = workflowShortLabel(next);
            done(QStringLiteral("Transmis à : ") +
                 (label ? QString(*label).replace(QLatin1Char('\n'), QLatin1Char(' ')) : QStringLiteral("étape suivante")));
            // The reload runs with _isBusy still set. _render builds new buttons meanwhile, and
            // its call to _renderBusy disables them until the whole action is over.
            co_await _load();
        } else if (decision == Decision::approuver) {
            co_await repository.approveDemande(_id, codeCredit, given);
            if (!self) co_return;
            done(QStringLiteral("Demande de financement approuvée"));
            // An approval, like a refusal, ends the work on this request, so the page goes back to
            // the list instead of reloading. Navigation may destroy this page, which is why self
            // is tested again before the busy state is reset.
            _container.read(routerProvider).go(kListPath);
        } else if (decision == Decision::renvoyer) {
            co_await repository.renvoyerDemande(_id, observations);
            if (!self) co_return;
            done(QStringLiteral("Demande renvoyée à l'étape précédente"));
            co_await _load();
        } else {
            co_await repository.refuserDemande(_id, observations);
            if (!self) co_return;
            done(QStringLiteral("Demande refusée"));
            _container.read(routerProvider).go(kListPath);
        }
    } catch (...) {
        // When the repository call throws, done has not run, so the observations are still in the
        // field for another try. The page stays where it is and the buttons come back below.
        showError(self, std::current_exception());
    }
    if (!self) co_return;
    _isBusy = false;
    _renderBusy();
}

// The shared pointer keeps the dialog service alive while the answer is awaited. After the wait
// only the local answer is used, not the page; callers have to test their own QPointer before they
// go on.
QCoro::Task<bool> DemandeCreditDetailPage::_confirm(QString title, QString text) {
    ConfirmOptions options;
    options.title = std::move(title);
    options.text = std::move(text);
    const std::shared_ptr<SystemDialogs> dialogs = _container.readShared(systemDialogsProvider);
    const bool yes = co_await dialogs->confirm(this, options);
    co_return yes;
}

void DemandeCreditDetailPage::_showWarning(const QString& text) { showMessage(this, text, MessageStyle{MessageColors::warning}); }

void DemandeCreditDetailPage::_showSuccess(const QString& text) { showMessage(this, text, MessageStyle{MessageColors::success}); }

// The one decision without a confirmation or a required text: observations are passed on when
// there are some. A transferred request can still be sent back from step 3 on.
QCoro::Task<> DemandeCreditDetailPage::_transferer() {
    if (_isBusy || !_demande) co_return;
    const QString observations = _observationsText();
    const QString none;
    co_await _runAction(Decision::transferer, observations, none);
}

// Needs a selected product, whose code is sent with the approval. The product and the observations
// are read after the dialog, so what is sent is what the page holds at the moment of confirmation.
QCoro::Task<> DemandeCreditDetailPage::_approuver() {
    if (_isBusy || !_demande) co_return;
    if (!_selectedProduit) {
        _showWarning(QStringLiteral("Sélectionnez un produit de financement."));
        co_return;
    }
    QPointer self(this);
    const QString title = QStringLiteral("Approuver la demande ?");
    const QString text = QStringLiteral("Cette action est définitive.");
    const bool confirmed = co_await _confirm(title, text);
    // The selection is tested a second time because the wait for the dialog lies between the first
    // test and its use; reading an empty optional would be undefined behaviour.
    if (!self || !confirmed || !_selectedProduit) co_return;
    const QString code = *_selectedProduit;
    const QString observations = _observationsText();
    co_await _runAction(Decision::approuver, observations, code);
}

// Sends the request one step back. The observations are read once, before the dialog, so the text
// that passed the length test is exactly the text sent.
QCoro::Task<> DemandeCreditDetailPage::_renvoyer() {
    if (_isBusy || !_demande) co_return;
    const QString observations = _observationsText();
    // The length is that of the trimmed text in UTF-16 units: "  non  " counts 3 and is turned
    // down, "revoir" counts 6 and passes.
    if (observations.size() < 5) {
        _showWarning(QStringLiteral("Les observations sont requises pour un renvoi (minimum 5 caractères)."));
        co_return;
    }
    QPointer self(this);
    const QString title = QStringLiteral("Renvoyer la demande ?");
    const QString text = QStringLiteral("La demande sera retournée à l'étape précédente.");
    const bool confirmed = co_await _confirm(title, text);
    if (!self || !confirmed) co_return;
    const QString none;
    co_await _runAction(Decision::renvoyer, observations, none);
}

// Follows the same order as _renvoyer: length test, confirmation, then the decision with the text
// read at the start. The difference comes in _runAction, which leaves for the list instead of
// reloading.
QCoro::Task<> DemandeCreditDetailPage::_refuser() {
    if (_isBusy || !_demande) co_return;
    const QString observations = _observationsText();
    if (observations.size() < 5) {
        _showWarning(QStringLiteral("Les observations sont requises pour un refus (minimum 5 caractères)."));
        co_return;
    }
    QPointer self(this);
    const QString title = QStringLiteral("Refuser la demande ?");
    const QString text = QStringLiteral("Cette action est définitive.");
    const bool confirmed = co_await _confirm(title, text);
    if (!self || !confirmed) co_return;
    const QString none;
    co_await _runAction(Decision::refuser, observations, none);
}

// Replaces the whole body instead of updating it, so each builder can assume an empty card and
// read the current state. What must last between two renders lives in members of the page, not in
// the body's widgets.
void DemandeCreditDetailPage::_render() {
    // The observations field outlives the cards it is shown in.
    _observations->hide();
    // Deleting a widget deletes its children, so the field has to leave the old card before that
    // card goes. setParent also hides the widget, and the actions card shows it again.
    _observations->setParent(this);
    if (_body) {
        _body->hide();
        // Hidden at once so that it takes no more room in the layout, but deleted from the event
        // loop, because a handler of one of its widgets may still be running.
        _body->deleteLater();
    }
    // The list belongs to the old body; _buildActionsCard fills it again when the new one has
    // buttons.
    _actionButtons.clear();
    auto* body = new QWidget(this);
    body->hide();
    _body = body;
    _buildBody(body);
    _layout->addWidget(body);
    // Shown once built, so that every card in it is shown with it.
    body->show();
    _renderBusy();
}

// Builds one of three views: loading, error, or the request itself. The first two return early, so
// the builders called further down may dereference _demande without a test.
void DemandeCreditDetailPage::_buildBody(QWidget* body) {
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    if (isLoading()) {
        auto* loading = new StateView(body);
        loading->showLoading();
        layout->addWidget(loading, 1);
        return;
    }
    // A missing request without an error message also ends here, with an empty label.
    if (_loader.error() || !_demande) {
        auto* error = makeLabel(_loader.error().value_or(QString()), body, {.tone = Tone::danger});
        error->setObjectName(QStringLiteral("loadError"));
        error->setAlignment(Qt::AlignCenter);
        error->setWordWrap(true);
        layout->addStretch();
        layout->addWidget(error);
        layout->addStretch();
        return;
    }
    const DemandeCredit& d = *_demande;

    auto* header = new QHBoxLayout;
    auto* back = makeIconButton(IconId::back, QStringLiteral("Retour"), QStringLiteral("backButton"), body);
    connect(back, &QToolButton::clicked, this, [this] { _container.read(routerProvider).go(kListPath); });
    auto* title = new QLabel(
        QStringLiteral("Demande #") + QString::number(d.id) + QStringLiteral(" — ") + formatMoney(d.MontantDemande), body);
    title->setObjectName(QStringLiteral("pageTitle"));
    header->addWidget(back);
    header->addWidget(title);
    header->addSpacing(12);
    header->addWidget(_buildStatutChip());
    header->addStretch();
    layout->addLayout(header);
    layout->addWidget(_buildStepper());

    auto* scroll = new QScrollArea(body);
    scroll->setObjectName(QStringLiteral("detailScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setProperty("plainScroll", true);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it.
    auto* columns = new QWidget;
    auto* columnsLayout = new QHBoxLayout(columns);
    columnsLayout->setContentsMargins(0, 0, 0, 0);
    columnsLayout->setSpacing(16);
    auto* left = new QVBoxLayout;
    left->setSpacing(16);
    left->addWidget(_buildInfoCard());
    // The profile card depends on the kind of applicant; with another kind, or none given, the
    // column simply has no profile card.
    if (d.TypeDemandeur == QStringLiteral("particulier")) left->addWidget(_buildParticulierCard());
    if (d.TypeDemandeur == QStringLiteral("entrepreneur")) left->addWidget(_buildEntrepreneurCard());
    // Decisions are offered only for a request whose status is exactly "en_attente". Otherwise the
    // observations field stays hidden on the page, where _render put it.
    if (d.Statut == QStringLiteral("en_attente")) left->addWidget(_buildActionsCard());
    left->addStretch();
    auto* right = new QVBoxLayout;
    // Kept so that _renderSchedule can later swap the card in this column without touching the
    // rest. The stretch added next stays below the card, which is inserted at position 0.
    _scheduleHolder = right;
    right->addStretch();
    columnsLayout->addLayout(left, 2);
    columnsLayout->addLayout(right, 3);
    scroll->setWidget(columns);
    layout->addWidget(scroll, 1);
    _renderSchedule();
}

// Runs at the end of each full build and after each simulation. Without a column to fill it does
// nothing, so a result that arrives before the request's view has been built is just kept in
// _simulation for the next build.
void DemandeCreditDetailPage::_renderSchedule() {
    if (!_scheduleHolder) return;
    if (_scheduleCard) {
        _scheduleCard->hide();
        _scheduleCard->deleteLater();
    }
    _scheduleCard = _buildSimulationCard();
    _scheduleHolder->insertWidget(0, _scheduleCard);
    // A card inserted into a page already on screen is not shown by itself, so it is shown here.
    _scheduleCard->show();
}

// Brings the current buttons and the progress bar in line with _isBusy. It has to run after a
// rebuild as well as after a change of the flag, since new buttons start enabled. Users without
// the update permission have neither buttons nor a bar.
void DemandeCreditDetailPage::_renderBusy() {
    for (const auto& button : _actionButtons) {
        if (button) button->setEnabled(!_isBusy);
    }
    if (_busyBar) _busyBar->setVisible(_isBusy);
}

// Draws the steps as a grid: dots and connecting lines in row 0, labels in row 1. Steps before the
// current one are done, later ones are still to do, and the current one shows as rejected when the
// request was refused.
QWidget* DemandeCreditDetailPage::_buildStepper() {
    auto* card = new Card(nullptr, QStringLiteral("stepper"));
    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(20, 16, 20, 12);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(6);
    const qint64 current = _currentStep();
    const bool rejected = _demande && _demande->Statut == QStringLiteral("rejete");
    for (int n = 1; n <= kWorkflowSteps; ++n) {
        // Dots take the even columns and lines the odd ones: step 3 is in column 4 and the line
        // after it in column 5. Step 8 is in column 14 and has no line.
        const int column = (n - 1) * 2;
        // The clamp keeps the narrowing to int within range without changing a comparison: a value
        // of 20 becomes 9, and all eight dots are still done; -5 becomes -1, and none is.
        grid->addWidget(_buildStepDot(n, int(std::clamp<qint64>(current, -1, kWorkflowSteps + 1))), 0, column, Qt::AlignHCenter);
        auto* label = new QLabel(workflowShortLabel(n).value_or(QString()), card);
        label->setObjectName(QStringLiteral("stepLabel%1").arg(n));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        const ThemeColors& k = AppTheme::theme.colors;
        QString state = n < current ? QStringLiteral("done") : QStringLiteral("todo");
        QColor color = n < current ? k.onSurface : k.faint;
        if (n == current) {
            state = rejected ? QStringLiteral("rejected") : QStringLiteral("current");
            color = rejected ? k.dangerDeep : k.success;
        }
        label->setProperty("labelColor", color.name(QColor::HexRgb));
        setStyleProperty(label, "stepLabel", state);
        grid->addWidget(label, 1, column);
        if (n < kWorkflowSteps) {
            auto* line = new QFrame(card);
            line->setObjectName(QStringLiteral("stepLine%1").arg(n));
            line->setFixedHeight(2);
            line->setMinimumWidth(16);
            // The line after step n is coloured once step n is passed. At step 4 the lines after
            // 1, 2 and 3 are done, and the one leading on from 4 is not.
            const QColor lineColor = n < current ? AppTheme::theme.colors.success : AppTheme::theme.colors.track;
            line->setProperty("lineColor", lineColor.name(QColor::HexRgb));
            setStyleProperty(line, "stepLine", n < current ? QStringLiteral("done") : QStringLiteral("todo"));
            grid->addWidget(line, 0, column + 1, Qt::AlignVCenter);
            // Only the columns of the lines stretch, so extra width lengthens the lines.
            grid->setColumnStretch(column + 1, 1);
        }
    }
    return card;
}

// The state chosen here must agree with the label under the dot, which _buildStepper works out by
// the same comparisons. A refused request keeps its check marks for the steps passed, and only its
// current dot turns to rejected.
QWidget* DemandeCreditDetailPage::_buildStepDot(int step, int current) {
    const bool rejected = _demande && _demande->Statut == QStringLiteral("rejete");
    QString state = QStringLiteral("todo");
    if (step < current)
        state = QStringLiteral("done");
    else if (step == current)
        state = rejected ? QStringLiteral("rejected") : QStringLiteral("current");
    auto* dot = new QLabel;
    dot->setObjectName(QStringLiteral("stepDot%1").arg(step));
    dot->setAlignment(Qt::AlignCenter);
    dot->setFixedSize(32, 32);
    // A step passed shows a check mark, drawn (no symbol glyph).
    if (step < current)
        dot->setPixmap(iconPixmap(IconId::check, AppTheme::theme.colors.onPrimary, 18));
    else
        dot->setText(QString::number(step));
    setStyleProperty(dot, "dotState", state);
    return dot;
}

// Expects a loaded request. A status that is absent or not one of the two tested reads "En
// attente"; an empty optional simply compares unequal to both texts.
QWidget* DemandeCreditDetailPage::_buildStatutChip() {
    const std::optional<QString>& statut = _demande->Statut;
    QLabel* chip;
    if (statut == QStringLiteral("approuve")) {
        chip = new StatusPill(QStringLiteral("Approuvé"), Tone::success);
    } else if (statut == QStringLiteral("rejete")) {
        chip = new StatusPill(QStringLiteral("Refusé"), Tone::danger);
    } else {
        chip = new StatusPill(QStringLiteral("En attente"), Tone::warning);
    }
    chip->setObjectName(QStringLiteral("statutChip"));
    return chip;
}

// Adds a caption of fixed width and a value beside it, so the values of successive rows line up.
// The labels are made without a parent and get the card as theirs when the row joins its layout.
// The value wraps and can be selected for copying.
void DemandeCreditDetailPage::_row(QVBoxLayout* layout, const QString& label, const QString& value) {
    auto* row = new QHBoxLayout;
    auto* name = makeLabel(label, nullptr, {.tone = Tone::caption});
    name->setFixedWidth(170);
    auto* text = makeLabel(value, nullptr, {.emphasis = "semibold"});
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(name, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    layout->addLayout(row);
}

// Account, amount, duration and request date always have a row, with a missing duration shown as 0
// months. The treatment date, purpose and observations appear only when there is something to
// show.
QWidget* DemandeCreditDetailPage::_buildInfoCard() {
    const DemandeCredit& d = *_demande;
    auto* card = new Card(nullptr, QStringLiteral("infoCard"));
    auto* layout = cardLayout(card);
    layout->addWidget(cardHeading(QStringLiteral("Informations"), card));
    _row(layout, QStringLiteral("Compte"), d.CodeCompte);
    _row(layout, QStringLiteral("Montant sollicité"), formatMoney(d.MontantDemande));
    _row(layout, QStringLiteral("Durée"), QString::number(d.DureeMois.value_or(0)) + QStringLiteral(" mois"));
    _row(layout, QStringLiteral("Date de demande"), formatDateTime(d.DateDemande));
    if (d.DateTraitement) _row(layout, QStringLiteral("Date de traitement"), formatDateTime(d.DateTraitement));
    if (present(d.Motif)) _row(layout, QStringLiteral("Objet"), *d.Motif);
    if (present(d.ObservationsOp)) {
        auto* note = new QFrame(card);
        note->setObjectName(QStringLiteral("observationsNote"));

        auto* noteLayout = new QHBoxLayout(note);
        noteLayout->setContentsMargins(12, 10, 12, 10);
        auto* icon = makeIconLabel(IconId::info, AppTheme::theme.colors.warning, 20, note);
        auto* text = makeLabel(*d.ObservationsOp, note);
        text->setWordWrap(true);
        noteLayout->addWidget(icon, 0, Qt::AlignTop);
        noteLayout->addWidget(text, 1);
        layout->addWidget(note);
    }
    return card;
}

// Shows only the details that were given, so the card can come down to its heading alone.
QWidget* DemandeCreditDetailPage::_buildParticulierCard() {
    const DemandeCredit& d = *_demande;
    auto* card = new Card(nullptr, QStringLiteral("particulierCard"));
    auto* layout = cardLayout(card);
    layout->addWidget(cardHeading(QStringLiteral("Profil — Particulier"), card));
    if (present(d.SituationPro)) _row(layout, QStringLiteral("Situation professionnelle"), *d.SituationPro);
    if (present(d.SituationMatrimoniale)) _row(layout, QStringLiteral("Situation matrimoniale"), *d.SituationMatrimoniale);
    if (d.Age) _row(layout, QStringLiteral("Âge"), QString::number(*d.Age) + QStringLiteral(" ans"));
    return card;
}

QWidget* DemandeCreditDetailPage::_buildEntrepreneurCard() {
    const DemandeCredit& d = *_demande;
    auto* card = new Card(nullptr, QStringLiteral("entrepreneurCard"));
    auto* layout = cardLayout(card);
    layout->addWidget(cardHeading(QStringLiteral("Profil — Entrepreneur"), card));
    if (present(d.NomProjet)) _row(layout, QStringLiteral("Projet"), *d.NomProjet);
    if (present(d.SecteurActivite)) _row(layout, QStringLiteral("Secteur d'activité"), *d.SecteurActivite);
    if (present(d.StatutProjet)) _row(layout, QStringLiteral("Statut du projet"), *d.StatutProjet);
    if (present(d.Region)) _row(layout, QStringLiteral("Région"), *d.Region);
    if (d.MontantGlobal) _row(layout, QStringLiteral("Coût global"), formatMoney(d.MontantGlobal));
    if (present(d.ClientCible)) _row(layout, QStringLiteral("Clients cibles"), *d.ClientCible);
    // Long texts get the full width of the card under their own heading, where _row would squeeze
    // them beside a 170-pixel caption. The lambda captures by reference, which holds because it is
    // called only within this method.
    auto block = [&](const QString& heading, const QString& text) {
        auto* title = makeLabel(heading, card, {.size = "small", .emphasis = "semibold", .tone = Tone::caption});
        auto* body = makeLabel(text, card);
        body->setWordWrap(true);
        layout->addSpacing(4);
        layout->addWidget(title);
        layout->addWidget(body);
    };
    if (present(d.Produits)) block(QStringLiteral("Produits / Services"), *d.Produits);
    if (present(d.PresentationPorteurProjet)) block(QStringLiteral("Porteur de projet"), *d.PresentationPorteurProjet);
    return card;
}

// Builds the product choice, the observations field and, with the permission to update, the
// decision buttons. Without that permission the user can still pick a product and see its
// schedule. The card is new at each render, so the selected product is put back from
// _selectedProduit.
QWidget* DemandeCreditDetailPage::_buildActionsCard() {
    auto* card = new Card(nullptr, QStringLiteral("actionsCard"));
    auto* layout = cardLayout(card);
    layout->addWidget(cardHeading(QStringLiteral("Traitement"), card));

    auto* produitLabel = new QLabel(QStringLiteral("Produit de financement *"), card);
    produitLabel->setProperty("fieldLabel", true);
    layout->addWidget(produitLabel);
    auto* combo = new QComboBox(card);
    combo->setObjectName(QStringLiteral("produitCombo"));
    _produitCombo = combo;
    for (const Credit& c : _credits)
        combo->addItem(c.CodeCredit + QStringLiteral(" — ") + c.LibelleCredit.value_or(QString()), c.CodeCredit);
    // Without a selection, or when the code is not among the products, the index is -1 and the box
    // shows no choice.
    combo->setCurrentIndex(_selectedProduit ? combo->findData(*_selectedProduit) : -1);
    // The activated signal comes from the user's choice only, so restoring the index above starts
    // no simulation. Picking the same product again does start one.
    connect(combo, &QComboBox::activated, this, [this, combo](int index) {
        if (index < 0) return;
        _selectedProduit = combo->itemData(index).toString();
        _simuler();
    });
    layout->addWidget(combo);

    auto* observationsLabel = new QLabel(QStringLiteral("Observations / Remarques"), card);
    observationsLabel->setProperty("fieldLabel", true);
    layout->addWidget(observationsLabel);
    // Adding the field to the card's layout makes it a child of the card; _render takes it back
    // before the card is deleted.
    layout->addWidget(_observations);
    _observations->show();

    if (hasPermission(_container.read(currentAbilitiesProvider), QStringLiteral("credits:update"))) {
        const qint64 step = _currentStep();
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        // Makes a button for one decision and records it for _renderBusy. The click handler copies
        // the member pointer, because it outlives this lambda and its arguments.
        auto add = [&](const char* name, const QString& text, Tone tone, QCoro::Task<> (DemandeCreditDetailPage::*action)()) {
            auto* button = new QPushButton(text, card);
            button->setObjectName(QString::fromLatin1(name));
            button->setCursor(Qt::PointingHandCursor);
            button->setProperty("decision", QString::fromLatin1(toneName(tone)));
            connect(button, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
            buttons->addWidget(button);
            _actionButtons.push_back(button);
        };
        // Step 6 is the last that can be transferred, and approval starts at 7. So step 2 offers
        // Transférer and Refuser, step 5 adds Renvoyer between them, and step 7 offers Approuver,
        // Renvoyer and Refuser.
        if (step <= 6) add("transfererButton", QStringLiteral("Transférer"), Tone::info, &DemandeCreditDetailPage::_transferer);
        if (step >= 7) add("approuverButton", QStringLiteral("Approuver"), Tone::success, &DemandeCreditDetailPage::_approuver);
        if (step >= 3) add("renvoyerButton", QStringLiteral("Renvoyer"), Tone::warning, &DemandeCreditDetailPage::_renvoyer);
        add("refuserButton", QStringLiteral("Refuser"), Tone::danger, &DemandeCreditDetailPage::_refuser);
        buttons->addStretch();
        layout->addLayout(buttons);
        auto* bar = new QProgressBar(card);
        bar->setObjectName(QStringLiteral("busyBar"));
        // An empty range makes the bar show continuous activity without a percentage, as the
        // length of the call is not known.
        bar->setRange(0, 0);
        bar->setFixedHeight(3);
        bar->setTextVisible(false);
        layout->addWidget(bar);
        _busyBar = bar;
    }
    return card;
}

// Stacks a small caption over a value coloured by tone. The tone is also set as a property by
// name, and the value's colour as hexadecimal text. The frame has no parent until the caller adds
// it to a layout.
QWidget* DemandeCreditDetailPage::_summaryChip(const QString& label, const QString& value, Tone tone) {
    auto* chip = new QFrame;
    chip->setProperty("summaryChip", QString::fromLatin1(toneName(tone)));
    auto* layout = new QVBoxLayout(chip);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(2);
    layout->addWidget(makeLabel(label, chip, {.size = "small", .tone = Tone::caption}));
    auto* text = makeLabel(value, chip, {.title = "h5", .tone = tone});
    text->setObjectName(QStringLiteral("summaryValue"));
    text->setProperty("valueColor", AppTheme::theme.colors.tone(tone).name(QColor::HexRgb));
    layout->addWidget(text);
    return chip;
}

// Shows a prompt to choose a product until a first simulation has succeeded, then the totals and
// the table of instalments. The card is built anew for each result and owns its table and model,
// so nothing of an earlier schedule is carried over.
QWidget* DemandeCreditDetailPage::_buildSimulationCard() {
    auto* card = new Card(nullptr, QStringLiteral("scheduleCard"));
    auto* layout = cardLayout(card);
    if (!_simulation) {
        layout->addSpacing(40);
        layout->addWidget(makeIconLabel(IconId::calculator, AppTheme::theme.colors.inactive, 44, card), 0, Qt::AlignCenter);
        auto* text = makeLabel(QStringLiteral("Sélectionnez un produit de financement\npour voir l'échéancier"), card,
                               {.tone = Tone::caption});
        text->setObjectName(QStringLiteral("schedulePlaceholder"));
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
        layout->addSpacing(40);
        return card;
    }
    const SimulationResult& s = *_simulation;
    layout->addWidget(cardHeading(QStringLiteral("Échéancier prévisionnel"), card));
    auto* chips = new QHBoxLayout;
    chips->addWidget(_summaryChip(QStringLiteral("Total intérêts"), formatMoney(s.total_interets), Tone::warning));
    chips->addWidget(_summaryChip(QStringLiteral("Total remboursement"), formatMoney(s.total_remboursement), Tone::success));
    chips->addStretch();
    layout->addLayout(chips);

    // Each column pairs a title with a function that makes the cell from one entry. The tint given
    // last is the fill for deferred instalments, and the card as parent frees the model with it.
    auto* model = new EcheancierTableModel(
        {
            {QStringLiteral("#"), [](const EcheancierEntry& e) { return TableCell{QString::number(e.numero)}; }},
            {QStringLiteral("Date"), [](const EcheancierEntry& e) { return TableCell{formatDate(e.date)}; }},
            {QStringLiteral("Capital"), [](const EcheancierEntry& e) { return TableCell{formatMoney(e.capital)}; },
             ColumnAlign::right},
            {QStringLiteral("Intérêt"), [](const EcheancierEntry& e) { return TableCell{formatMoney(e.interet)}; },
             ColumnAlign::right},
            {QStringLiteral("Mensualité"),
             [](const EcheancierEntry& e) {
                 return TableCell{formatMoney(e.mensualite), std::nullopt, true};
             },
             ColumnAlign::right},
            {QStringLiteral("Reste dû"), [](const EcheancierEntry& e) { return TableCell{formatMoney(e.solde_restant)}; },
             ColumnAlign::right},
        },
        AppTheme::theme.colors.infoTint, card);
    auto* table = new DataTable(QStringLiteral("scheduleTable"), card);
    table->setTableModel(model);
    table->setRowHeight(44);
    table->setShowAllRows(true);
    // Without this delegate the tint returned by the model would not show, as the sheet's item
    // rule hides it.
    paintCellBackgrounds(table);
    model->setRows(s.echeancier);
    layout->addWidget(table);
    return card;
}

}  // namespace veltra
