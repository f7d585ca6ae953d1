/*
 * Lets a teller open a desk with a starting balance, follow its totals and close it once the
 * amount handed over equals the computed cash. The open desk is held in the container's
 * currentGuichetProvider, while the page keeps flags and figures; the coroutines change these and
 * call _render, which derives the visible widgets from them. A coroutine may resume after the page
 * is gone, so each tests a QPointer after a wait before it touches members. A restore runs first
 * and hides both forms until it has answered. The figures load separately, and _render starts that
 * load itself when they are missing.
 */
#include "ui/pages/teller/guichet_page.h"

#include "models/json_reader.h"
#include "network/api_client.h"
#include "network/api_endpoints.h"
#include "network/failure_text.h"
#include "network/http_failure.h"
#include "repositories/guichet_repository.h"
#include "ui/controls/amount_input.h"
#include "ui/controls/card.h"
#include "ui/controls/labels.h"
#include "ui/controls/status_pill.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/spinner.h"
#include "ui/pages/teller/teller_common.h"
#include "ui/router/page_registry.h"
#include "ui/theme/app_theme.h"
#include "utils/app_exception.h"
#include "utils/formatters.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>

namespace veltra {

namespace {

const QColor& kSuccess = AppTheme::theme.colors.success;
const QColor& kError = AppTheme::theme.colors.danger;
const QString kConnectionText = QStringLiteral("Impossible de se connecter au serveur. Verifiez votre connexion.");

// The maximum width works together with centreIn: the card grows with the window up to this bound,
// and the rest of the row becomes margin.
QFrame* card(QWidget* parent, const QString& name, int maxWidth) {
    auto* f = new Card(parent, name);
    f->setMaximumWidth(maxWidth);
    return f;
}

// Centres a card of bounded width in the column; its height follows its content.
void centreIn(QVBoxLayout* column, QWidget* widget) {
    // The weights 1, 100 and 1 offer the widget nearly the whole row, and what its maximum width
    // refuses goes to the two sides. In a row 1000 wide a card bounded at 480 gets 480, with about
    // 260 left on either side. Equal weights would hold the card to about a third of the row.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(widget, 100);
    row->addStretch(1);
    column->addLayout(row);
}

// The label starts hidden so that it takes no room under its field until setFieldError shows it.
// The fieldError property is there for style rules to match on.
QLabel* fieldError(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setProperty("fieldError", true);
    l->setWordWrap(true);
    l->hide();
    return l;
}

// No error both empties and hides the label, so calling this with the result of every validation
// also removes the message of an earlier attempt.
void setFieldError(QLabel* label, const std::optional<QString>& error) {
    label->setText(error.value_or(QString()));
    label->setVisible(error.has_value());
}

// The tile's amount: a number, else none (so "0 FCFA").
std::optional<double> situationAmount(const Json& situation, const char* key) { return json::number(situation, key); }

// A number or null under the key; another kind fails the load.
std::optional<double> strictAmount(const Json& situation, const char* key) {
    // A null pointer from member means no amount and is no failure. The exception for a wrong kind
    // is thrown inside the try block of _loadSituation, which turns it into the situation error
    // shown on the page.
    const Json* value = json::member(situation, key);
    if (!value) return std::nullopt;
    if (!value->is_number()) throw std::runtime_error(std::string("situation: ") + key + " is not a number");
    return value->get<double>();
}

// A figure on a tile tinted with its colour: `colour` names the sheet's tile rule and the figure's
// colour ("success", "danger", "heading", "muted").
QLabel* situationTile(QWidget* parent, QHBoxLayout* row, const QString& label, const char* colour, const QString& name) {
    // Returns the label of the figure, still empty, for _render to fill; the caption stays fixed.
    // The frame takes the given name with "Tile" appended, so the frame and the figure can be
    // found apart. The equal stretch of 1 shares the row evenly between the tiles.
    auto* tile = new QFrame(parent);
    tile->setObjectName(name + QStringLiteral("Tile"));
    tile->setProperty("situationTile", QString::fromLatin1(colour));
    auto* l = new QVBoxLayout(tile);
    auto* caption = makeLabel(label, tile, {.size = "large", .tone = Tone::muted});
    caption->setWordWrap(true);
    auto* value = makeLabel(QString(), tile, {.title = "h3"});
    value->setProperty("tone", QString::fromLatin1(colour));
    value->setWordWrap(true);
    value->setObjectName(name);
    l->addWidget(caption);
    l->addWidget(value);
    row->addWidget(tile, 1);
    return value;
}

}  // namespace

// Builds all three sections once, whatever the state, and leaves it to _render to show the right
// one. _render uses nearly every widget pointer without a check, so the pointers must be set
// before the first call to it at the end.
GuichetPage::GuichetPage(Container& container, const RouteParams&, QWidget* parent) : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("guichetPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _stack = new QStackedWidget(this);
    outer->addWidget(_stack);

    // The order of insertion into the stack counts: this waiting view gets index 0 and the
    // scrolled content index 1, and _render selects them by these numbers.
    auto* loading = new QWidget(_stack);
    auto* loadingLayout = new QVBoxLayout(loading);
    auto* ring = new QProgressBar(loading);
    ring->setObjectName(QStringLiteral("guichetRestoring"));
    // An equal minimum and maximum of 0 puts a QProgressBar in its busy mode, which moves without
    // showing a percentage.
    ring->setRange(0, 0);
    ring->setMaximumWidth(160);
    loadingLayout->addWidget(ring, 0, Qt::AlignCenter);
    _stack->addWidget(loading);

    auto* scroll = new QScrollArea(_stack);
    // Without this the content would keep its own size; with it the content follows the width of
    // the view, which centreIn needs to centre the cards.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    scroll->setWidget(content);
    _stack->addWidget(scroll);

    auto* title = makeLabel(QStringLiteral("Gestion du Guichet"), content, {.title = "h1", .colour = "heading"});
    _subtitle = makeLabel(QString(), content, {.tone = Tone::muted});
    _subtitle->setObjectName(QStringLiteral("guichetSubtitle"));
    column->addWidget(title);
    column->addWidget(_subtitle);

    // Restore failure.
    _failureCard = card(content, QStringLiteral("guichetFailureCard"), 480);
    {
        auto* l = new QVBoxLayout(_failureCard);
        auto* icon = makeIconLabel(IconId::cloudOff, AppTheme::theme.colors.danger, 40, _failureCard);
        auto* text = makeLabel(QStringLiteral("Impossible de verifier l'etat du guichet."), _failureCard, {.emphasis = "bold"});
        auto* hint = makeLabel(QStringLiteral("Verifiez votre connexion au serveur et reessayez avant toute operation."),
                               _failureCard, {.tone = Tone::muted});
        hint->setWordWrap(true);
        hint->setAlignment(Qt::AlignCenter);
        auto* retry = new QPushButton(QStringLiteral("Reessayer"), _failureCard);
        retry->setObjectName(QStringLiteral("guichetRetryRestore"));
        // The coroutine is started and not awaited. It runs up to its first wait inside this click
        // and handles its own failures, so the slot has nothing to catch.
        connect(retry, &QPushButton::clicked, this, [this] { _restoreGuichet(); });
        l->addWidget(icon, 0, Qt::AlignHCenter);
        l->addWidget(text, 0, Qt::AlignHCenter);
        l->addWidget(hint);
        l->addWidget(retry, 0, Qt::AlignHCenter);
    }
    centreIn(column, _failureCard);

    // Opening.
    _openingCard = card(content, QStringLiteral("guichetOpeningCard"), 480);
    {
        auto* l = new QVBoxLayout(_openingCard);
        auto* head = makeLabel(QStringLiteral("Ouvrir un Guichet"), _openingCard, {.title = "h4"});
        auto* label = new QLabel(QStringLiteral("Solde d'ouverture (FCFA)"), _openingCard);
        _soldeOuverture = new QLineEdit(_openingCard);
        _soldeOuverture->setObjectName(QStringLiteral("soldeOuvertureField"));
        _soldeOuverture->setPlaceholderText(QStringLiteral("0"));
        // The text of this field is meant for display and may hold group separators, so it is read
        // through parseAmountInput and never converted directly.
        ThousandsSeparatorInputFormatter::attach(_soldeOuverture);
        _soldeOuvertureError = fieldError(_openingCard, QStringLiteral("soldeOuvertureError"));
        _ouvrirButton = new QPushButton(QStringLiteral("Ouvrir le Guichet"), _openingCard);
        _ouvrirButton->setObjectName(QStringLiteral("ouvrirGuichetButton"));
        _ouvrirSpinner = addButtonSpinner(_ouvrirButton);
        connect(_ouvrirButton, &QPushButton::clicked, this, [this] { _ouvrirGuichet(); });
        // Disabling the button does not stop the Enter key in the field, so the guard on
        // _isSubmitting in _ouvrirGuichet is what prevents a second request from here.
        connect(_soldeOuverture, &QLineEdit::returnPressed, this, [this] { _ouvrirGuichet(); });
        l->addWidget(head);
        l->addWidget(label);
        l->addWidget(_soldeOuverture);
        l->addWidget(_soldeOuvertureError);
        l->addWidget(_ouvrirButton);
    }
    _openingCard->setMinimumWidth(360);
    centreIn(column, _openingCard);

    // Open desk.
    _openSection = new QWidget(content);
    _openSection->setObjectName(QStringLiteral("guichetOpenSection"));
    _openSection->setMaximumWidth(560);
    _openSection->setMinimumWidth(420);
    auto* open = new QVBoxLayout(_openSection);
    open->setContentsMargins(0, 0, 0, 0);
    open->setSpacing(16);

    _situationErrorCard = new QFrame(_openSection);
    _situationErrorCard->setObjectName(QStringLiteral("situationErrorCard"));
    _situationErrorCard->setProperty("notice", QString::fromLatin1(toneName(Tone::danger)));
    {
        auto* l = new QHBoxLayout(_situationErrorCard);
        auto* icon = makeIconLabel(IconId::warning, AppTheme::theme.colors.danger, 22, _situationErrorCard);
        _situationErrorText = new QLabel(_situationErrorCard);
        _situationErrorText->setObjectName(QStringLiteral("situationErrorText"));
        _situationErrorText->setWordWrap(true);
        auto* retry = new QPushButton(QStringLiteral("Réessayer"), _situationErrorCard);
        retry->setObjectName(QStringLiteral("situationRetry"));
        // The desk is read at the moment of the click, not when the page is built. The old error
        // stays on screen during the new attempt and disappears when figures arrive.
        connect(retry, &QPushButton::clicked, this, [this] {
            if (auto desk = _desk()) _loadSituation(*desk);
        });
        l->addWidget(icon);
        l->addWidget(_situationErrorText, 1);
        l->addWidget(retry);
    }
    open->addWidget(_situationErrorCard);

    auto* deskCard = card(_openSection, QStringLiteral("guichetDeskCard"), 560);
    {
        auto* l = new QVBoxLayout(deskCard);
        auto* head = new QHBoxLayout;
        auto* icon = makeIconLabel(IconId::check, AppTheme::theme.colors.success, 24, deskCard);
        _deskTitle = makeLabel(QString(), deskCard, {.title = "h4"});
        _deskTitle->setObjectName(QStringLiteral("deskTitle"));
        auto* badge = new StatusPill(QStringLiteral("Ouvert"), Tone::success, deskCard);
        head->addWidget(icon);
        head->addWidget(_deskTitle, 1);
        head->addWidget(badge);
        l->addLayout(head);
        // Adds one caption and value row to the card and hands back the value label for _render.
        // The lambda captures by reference, which is fine as long as it is called only inside this
        // block.
        auto infoRow = [&](const QString& label, const QString& name) {
            auto* row = new QHBoxLayout;
            auto* caption = makeLabel(label, deskCard, {.tone = Tone::muted});
            caption->setFixedWidth(160);
            auto* value = makeLabel(QString(), deskCard, {.emphasis = "semibold"});
            value->setObjectName(name);
            row->addWidget(caption);
            row->addWidget(value, 1);
            l->addLayout(row);
            return value;
        };
        _deskOperateur = infoRow(QStringLiteral("Operateur"), QStringLiteral("deskOperateur"));
        _deskDate = infoRow(QStringLiteral("Date d'ouverture"), QStringLiteral("deskDateOuverture"));
        _deskSolde = infoRow(QStringLiteral("Solde d'ouverture"), QStringLiteral("deskSoldeOuverture"));
    }
    open->addWidget(deskCard);

    _situationCard = card(_openSection, QStringLiteral("situationCard"), 560);
    {
        auto* l = new QVBoxLayout(_situationCard);
        auto* head = new QHBoxLayout;
        auto* caption = makeLabel(QStringLiteral("Situation en temps reel"), _situationCard, {.emphasis = "bold"});
        auto* refresh =
            makeIconButton(IconId::refresh, QStringLiteral("Actualiser"), QStringLiteral("situationRefresh"), _situationCard);
        // Dropping the old figures hides the card until new ones arrive. _loadSituation raises its
        // loading flag before its first wait, so the _render that follows does not start a second
        // load.
        connect(refresh, &QToolButton::clicked, this, [this] {
            if (auto desk = _desk()) {
                _situation.reset();
                _loadSituation(*desk);
                _render();
            }
        });
        head->addWidget(caption, 1);
        head->addWidget(refresh);
        l->addLayout(head);
        auto* tiles = new QHBoxLayout;
        _tileDepots =
            situationTile(_situationCard, tiles, QStringLiteral("Total Depots"), "success", QStringLiteral("tileTotalDepots"));
        _tileRetraits =
            situationTile(_situationCard, tiles, QStringLiteral("Total Retraits"), "danger", QStringLiteral("tileTotalRetraits"));
        _tileSolde =
            situationTile(_situationCard, tiles, QStringLiteral("Solde Courant"), "heading", QStringLiteral("tileSoldeCourant"));
        _tileOperations =
            situationTile(_situationCard, tiles, QStringLiteral("Nb Operations"), "muted", QStringLiteral("tileNbOperations"));
        l->addLayout(tiles);
    }
    open->addWidget(_situationCard);

    auto* closing = card(_openSection, QStringLiteral("guichetClosingCard"), 560);
    {
        auto* l = new QVBoxLayout(closing);
        auto* head = makeLabel(QStringLiteral("Fermer le Guichet"), closing, {.title = "h4", .tone = Tone::danger});
        l->addWidget(head);
        l->addWidget(new QLabel(QStringLiteral("Solde physique calculé (FCFA)"), closing));
        _soldePhysiqueField = new QLineEdit(closing);
        _soldePhysiqueField->setObjectName(QStringLiteral("soldePhysiqueField"));
        // Read-only stops typing but not setText: the value comes from _loadSituation and is
        // emptied by _clearClosingFields.
        _soldePhysiqueField->setReadOnly(true);
        ThousandsSeparatorInputFormatter::attach(_soldePhysiqueField);
        l->addWidget(_soldePhysiqueField);
        auto* helper =
            new QLabel(QStringLiteral("Calcul automatique à partir du solde d’ouverture et des mouvements de caisse."), closing);
        helper->setWordWrap(true);
        helper->setProperty("helpText", true);
        l->addWidget(helper);
        _soldePhysiqueError = fieldError(closing, QStringLiteral("soldePhysiqueError"));
        l->addWidget(_soldePhysiqueError);
        l->addWidget(new QLabel(QStringLiteral("Montant verse (FCFA)"), closing));
        _montantVerse = new QLineEdit(closing);
        _montantVerse->setObjectName(QStringLiteral("montantVerseField"));
        _montantVerse->setPlaceholderText(QStringLiteral("Montant remis"));
        ThousandsSeparatorInputFormatter::attach(_montantVerse);
        l->addWidget(_montantVerse);
        _montantVerseError = fieldError(closing, QStringLiteral("montantVerseError"));
        l->addWidget(_montantVerseError);
        _fermerButton = new QPushButton(QStringLiteral("Fermer le Guichet"), closing);
        _fermerButton->setObjectName(QStringLiteral("fermerGuichetButton"));
        _fermerButton->setProperty("danger", true);
        _fermerSpinner = addButtonSpinner(_fermerButton);
        // The button and the Enter key share this path. The desk open at that moment is handed
        // over as a copy, so the closing keeps its number even if the provider changes during the
        // wait.
        auto close = [this] {
            if (auto desk = _desk()) _fermerGuichet(*desk);
        };
        connect(_fermerButton, &QPushButton::clicked, this, close);
        connect(_montantVerse, &QLineEdit::returnPressed, this, close);
        l->addWidget(_fermerButton);
    }
    open->addWidget(closing);
    centreIn(column, _openSection);
    column->addStretch();

    // Fields and buttons keep their height when the column is taller than the view.
    for (QLineEdit* field : findChildren<QLineEdit*>()) field->setMinimumHeight(field->sizeHint().height());
    for (QPushButton* button : findChildren<QPushButton*>()) button->setMinimumHeight(button->sizeHint().height());

    // The watch also reacts to what the page itself writes with _setDesk or through the container,
    // so _render can run in the middle of a coroutine. The flags must therefore be right before
    // the provider is set.
    _container.state(currentGuichetProvider).watch(this, [this] { _render(); });
    // _isRestoring starts as true, so this first pass shows the waiting view and cannot start a
    // load of the figures.
    _render();
    // Deferred to the event loop, so the restore begins after the constructor has returned. With
    // the page as context object, the call is dropped if the page is destroyed before then.
    QTimer::singleShot(0, this, [this] { _restoreGuichet(); });
}

GuichetPage::~GuichetPage() = default;

// Returns a copy, which stays valid in a coroutine while it waits, even when the provider is set
// to another desk or to none.
std::optional<Guichet> GuichetPage::_desk() const { return _container.read(currentGuichetProvider); }

void GuichetPage::_setDesk(std::optional<Guichet> desk) { _container.set(currentGuichetProvider, std::move(desk)); }

// The unrounded figure and the text made from it belong together, because _fermerGuichet compares
// that text with the field to decide whether the figure may be sent. They must be set and cleared
// as a pair.
void GuichetPage::_clearClosingFields() {
    _soldePhysiqueField->clear();
    _montantVerse->clear();
    _soldePhysique.reset();
    _soldePhysiqueText.clear();
}

// Asks the repository for the current desk and has three outcomes: a desk is stored and its
// figures requested, no desk empties everything tied to one, and a failure raises _restoreFailed.
// In the last case the provider keeps its former value, but _render hides both forms until a retry
// succeeds.
QCoro::Task<> GuichetPage::_restoreGuichet() {
    QPointer self(this);
    _isRestoring = true;
    _restoreFailed = false;
    _render();
    try {
        std::optional<Guichet> desk = co_await _container.read(desktopGuichetRepositoryProvider).getCurrentGuichet();
        if (!self) co_return;
        // Setting the provider triggers _render while _isRestoring is still true, which keeps that
        // pass from loading the figures on its own.
        _setDesk(desk);
        if (!desk) {
            _clearClosingFields();
            _situation.reset();
            _situationError.reset();
            _render();
        } else {
            // Not awaited, so the waiting view goes away as soon as the desk is known and the
            // figures follow later.
            _loadSituation(*desk);
        }
    } catch (...) {
        if (!self) co_return;
        qDebug().noquote() << "GuichetPage restore ERROR: " + errorLogText(std::current_exception());
        _restoreFailed = true;
    }
    if (!self) co_return;
    _isRestoring = false;
    _render();
}

// Takes the desk by value because the coroutine needs it after the wait, when a reference to the
// caller's variable could dangle. One load runs at a time; a call made during another returns at
// once without queuing.
QCoro::Task<> GuichetPage::_loadSituation(Guichet guichet) {
    if (_isLoadingSituation) co_return;
    QPointer self(this);
    _isLoadingSituation = true;
    try {
        ApiClient& api = _container.read(desktopApiClientProvider);
        auto response = co_await api.httpClient.get(ApiEndpoints::guichetSituation(guichet.IndexGuichet));
        if (!self) co_return;
        // An answer for a desk that is no longer the one shown changes nothing.
        const std::optional<Guichet> shown = _desk();
        if (shown && shown->IndexGuichet == guichet.IndexGuichet) {
            if (!response.data.is_object()) throw std::runtime_error("situation: not an object");
            // The computed physical cash is preferred and the current balance is the fallback when
            // it is absent. Both are checked before any member is written, so an answer with a
            // wrong kind leaves the earlier figures whole.
            std::optional<double> cash = strictAmount(response.data, "solde_physique_calcule");
            if (!cash) cash = strictAmount(response.data, "solde_courant");
            _situation = response.data;
            _situationError.reset();
            if (cash) {
                // The exact figure is kept beside its rounded text. For 1234.567 the field shows
                // "1 234.57", while _soldePhysique still holds 1234.567 for the closing request.
                _soldePhysique = cash;
                _soldePhysiqueText = formatAmountInput(*cash);
                _soldePhysiqueField->setText(_soldePhysiqueText);
            }
        }
    } catch (...) {
        if (!self) co_return;
        const std::optional<Guichet> shown = _desk();
        if (shown && shown->IndexGuichet == guichet.IndexGuichet) _situationError = extractErrorMessage(std::current_exception());
    }
    if (!self) co_return;
    _isLoadingSituation = false;
    // If the desk changed during the wait, the answer was ignored and nothing is loaded for the
    // new one. With the loading flag now down, this _render notices that and starts the load for
    // the desk being shown.
    _render();
}

// Checks the balance, then opens the desk and publishes it. Zero is accepted as an opening
// balance, while an empty field is refused.
QCoro::Task<> GuichetPage::_ouvrirGuichet() {
    if (_isSubmitting) co_return;
    const auto invalid = _validatePositiveNumber(_soldeOuverture->text());
    setFieldError(_soldeOuvertureError, invalid);
    if (invalid) co_return;
    QPointer self(this);
    // A separate reference to the container, because after the wait the page may be gone and
    // _container with it.
    Container& container = _container;
    _isSubmitting = true;
    _render();
    try {
        const double balance = parseAmountInput(_soldeOuverture->text()).value_or(0);
        Guichet desk = co_await container.read(desktopGuichetRepositoryProvider).ouvrirGuichet(balance);
        // Published before the page is tested: the desk is now open on the server, and the rest of
        // the program must learn of it even if this page was left in the meantime.
        container.set(currentGuichetProvider, std::optional<Guichet>(desk));
        if (!self) co_return;
        _soldeOuverture->clear();
        _situation.reset();
        _situationError.reset();
        showMessage(this, QStringLiteral("Guichet ouvert avec succès."), MessageStyle(kSuccess, 4000));
    } catch (...) {
        if (!self) co_return;
        const QString message = extractErrorMessage(std::current_exception());
        // The server reports that a desk is already open, so the local state is behind. Instead of
        // showing the message, the page restores the current desk; the submitting flag is lowered
        // first so the restore draws the buttons as enabled.
        if (message.toLower().contains(QStringLiteral("deja un guichet"))) {
            _isSubmitting = false;
            _restoreGuichet();
        } else {
            showMessage(this, message, MessageStyle(kError, 4000));
        }
    }
    if (!self) co_return;
    _isSubmitting = false;
    _render();
}

// Closes the desk when the amount handed over matches the computed cash. Both fields are validated
// before the method gives up, so the teller sees both errors in one go.
QCoro::Task<> GuichetPage::_fermerGuichet(Guichet guichet) {
    if (_isSubmitting) co_return;
    const auto cashInvalid = _validatePositiveNumber(_soldePhysiqueField->text());
    const auto amountInvalid = _validateMontantVerse(_montantVerse->text());
    setFieldError(_soldePhysiqueError, cashInvalid);
    setFieldError(_montantVerseError, amountInvalid);
    if (cashInvalid || amountInvalid) co_return;
    QPointer self(this);
    Container& container = _container;
    _isSubmitting = true;
    _render();
    // C++ does not allow co_await inside a catch handler. The failure is kept here and dealt with
    // after the block, where the figures can be reloaded and awaited.
    std::exception_ptr error;
    try {
        const std::optional<double> shownCash = parseAmountInput(_soldePhysiqueField->text());
        const std::optional<double> amount = parseAmountInput(_montantVerse->text());
        // Ensures that both optionals hold a value before they are dereferenced below. The
        // tolerance absorbs floating-point noise and no real difference: 1500 against 1500.25 is
        // refused.
        if (!shownCash || !amount || std::fabs(*shownCash - *amount) > 0.0001)
            throw AppException(QStringLiteral("Le montant versé doit être égal au solde physique calculé de la caisse."));
        // The server's own figure, unrounded, while the field still shows it.
        const double cash = (_soldePhysique && _soldePhysiqueField->text() == _soldePhysiqueText) ? *_soldePhysique : *shownCash;
        // The amount goes out as typed and the cash as the server computed it. With a figure of
        // 1234.567, the teller enters 1234.57 and the request carries 1234.57 and 1234.567.
        co_await container.read(desktopGuichetRepositoryProvider).fermerGuichet(guichet.IndexGuichet, *amount, cash);
        container.set(currentGuichetProvider, std::optional<Guichet>());
        if (!self) co_return;
        _clearClosingFields();
        _situation.reset();
        _situationError.reset();
        showMessage(this, QStringLiteral("Guichet fermé avec succès."), MessageStyle(kSuccess, 4000));
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) co_return;
    if (error) {
        const QString message = extractErrorMessage(error);
        const QString lower = message.toLower();
        // A complaint about the physical cash suggests stale figures, so they are dropped and
        // loaded again before the message appears. The exception thrown above contains the same
        // words and takes this path too.
        if (lower.contains(QStringLiteral("solde physique"))) {
            _situation.reset();
            co_await _loadSituation(guichet);
            if (!self) co_return;
        }
        // A desk that is already closed is the result the teller wanted, so the local state is
        // cleared and the message has the success colour.
        if (lower.contains(QStringLiteral("deja ferme"))) {
            container.set(currentGuichetProvider, std::optional<Guichet>());
            _clearClosingFields();
            _isSubmitting = false;
            _render();
            showMessage(this, QStringLiteral("Le guichet etait deja ferme. Etat mis a jour."), MessageStyle(kSuccess, 4000));
        } else {
            showMessage(this, message, MessageStyle(kError, 4000));
        }
    }
    _isSubmitting = false;
    _render();
}

// Returns the message for the first rule broken, or none when the text is usable. The size check
// precedes parsing so that an oversized amount gets its own message. "0" passes and "-5" is
// refused as negative.
std::optional<QString> GuichetPage::_validatePositiveNumber(const QString& text) const {
    if (text.trimmed().isEmpty()) return QStringLiteral("Ce champ est requis.");
    if (auto tooLarge = amountTooLargeError(text)) return tooLarge;
    const std::optional<double> value = parseAmountInput(text);
    if (!value) return QStringLiteral("Veuillez saisir un nombre valide.");
    if (*value < 0) return QStringLiteral("Le montant ne peut pas etre negatif.");
    return std::nullopt;
}

std::optional<QString> GuichetPage::_validateMontantVerse(const QString& text) const {
    // Compares with the text of the cash field, not with the unrounded figure, so copying what is
    // shown is accepted. With 1234.567 shown as "1 234.57", an entry of 1234.57 differs by 0;
    // measured against the raw figure it would be off by 0.003 and fail.
    if (auto invalid = _validatePositiveNumber(text)) return invalid;
    const std::optional<double> amount = parseAmountInput(text);
    const std::optional<double> cash = parseAmountInput(_soldePhysiqueField->text());
    if (!amount || !cash) return QStringLiteral("Solde de caisse indisponible.");
    if (std::fabs(*amount - *cash) > 0.0001)
        return QStringLiteral("Le montant versé doit être égal au solde physique calculé (") + formatMoney(*cash) +
               QStringLiteral(").");
    return std::nullopt;
}

QString GuichetPage::formatAmountInput(double value) {
    // QString::number ignores the user's locale, so the decimal mark is a dot and can be searched
    // for below.
    const QString fixed = QString::number(value, 'f', 2);
    const bool negative = fixed.startsWith(QLatin1Char('-'));
    const qsizetype dot = fixed.indexOf(QLatin1Char('.'));
    const QString integer = fixed.mid(negative ? 1 : 0, dot - (negative ? 1 : 0));
    const QString decimals = fixed.mid(dot + 1);
    QString grouped;
    // A space goes in wherever the count of digits left is a multiple of three, except before the
    // first digit. For -1234567.5 the sign is set aside, spaces fall at i = 1 and i = 4, and the
    // result is "-1 234 567.50". 1500 gives "1 500".
    for (qsizetype i = 0; i < integer.size(); ++i) {
        if (i > 0 && (integer.size() - i) % 3 == 0) grouped += QLatin1Char(' ');
        grouped += integer[i];
    }
    QString out = (negative ? QStringLiteral("-") : QString()) + grouped;
    if (decimals != QLatin1String("00")) out += QLatin1Char('.') + decimals;
    return out;
}

// Tries the most specific source first: the server's message, then its list of errors, then a
// sentence chosen by the kind of network failure, and last the text of the exception. Rethrowing
// is how the type behind the exception_ptr is found.
QString GuichetPage::extractErrorMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const HttpFailure& failure) {
        if (failure.hasResponse() && failure.body.is_object()) {
            const Json& body = failure.body;
            if (auto message = json::text(body, "message"); message && !message->isEmpty()) return *message;
            if (const QStringList lines = errorLines(body); !lines.isEmpty()) return lines.join(QLatin1Char('\n'));
        }
        using K = HttpFailure::Kind;
        if (failure.kind == K::tlsError) return failureSentence(failure);
        if (failure.kind == K::connectionTimeout || failure.kind == K::sendTimeout || failure.kind == K::receiveTimeout ||
            failure.kind == K::connectionError)
            return kConnectionText;
    } catch (...) {
    }
    QString text = errorText(error);
    // The marker is 11 characters long; it is cut out and the remaining text is shown. Without the
    // marker the raw text stays hidden and merely helps to choose between the two general
    // sentences below.
    if (const qsizetype at = text.indexOf(QLatin1String("Exception: ")); at >= 0) return text.remove(at, 11);
    const QString lower = text.toLower();
    if (lower.contains(QLatin1String("timeout")) || lower.contains(QLatin1String("connexion")) ||
        lower.contains(QLatin1String("connection")))
        return kConnectionText;
    return QStringLiteral("Une erreur est survenue. Veuillez reessayer.");
}

// Brings the widgets in line with the flags, the figures and the desk, and may be called at any
// time after construction. It also starts the load of missing figures, so calling it can cause a
// request.
void GuichetPage::_render() {
    _stack->setCurrentIndex(_isRestoring ? 0 : 1);
    const std::optional<Guichet> desk = _desk();
    _subtitle->setText(desk ? QStringLiteral("Guichet #%1 est actuellement ouvert.").arg(desk->IndexGuichet)
                            : QStringLiteral("Aucun guichet ouvert. Ouvrez un guichet pour commencer."));
    // Exactly one of the three sections is visible: a failed restore hides both others, and
    // otherwise the presence of a desk decides.
    _failureCard->setVisible(_restoreFailed);
    _openingCard->setVisible(!_restoreFailed && !desk);
    _openSection->setVisible(!_restoreFailed && desk.has_value());
    _ouvrirButton->setEnabled(!_isSubmitting);
    _fermerButton->setEnabled(!_isSubmitting);
    _ouvrirSpinner->setRunning(_isSubmitting);
    _fermerSpinner->setRunning(_isSubmitting);
    if (desk) {
        _deskTitle->setText(QStringLiteral("Guichet #%1").arg(desk->IndexGuichet));
        _deskOperateur->setText(desk->LoginOp.value_or(QStringLiteral("-")));
        _deskDate->setText(formatDateTime(desk->DateOuverture));
        _deskSolde->setText(formatMoney(desk->SoldeOuverture));
    }
    _situationErrorCard->setVisible(_situationError.has_value());
    if (_situationError)
        _situationErrorText->setText(QStringLiteral("Impossible de récupérer les opérations du guichet : ") + *_situationError);
    _situationCard->setVisible(_situation.has_value());
    if (_situation) {
        _tileDepots->setText(formatMoney(situationAmount(*_situation, "total_depots")));
        _tileRetraits->setText(formatMoney(situationAmount(*_situation, "total_retraits")));
        _tileSolde->setText(formatMoney(situationAmount(*_situation, "solde_courant")));
        _tileOperations->setText(json::textOr(*_situation, "nb_operations", QStringLiteral("0")));
    }
    // _loadSituation ends by calling _render, so the test of _situationError is what stops a
    // failing load from repeating without end. After a failure the teller has to ask again.
    if (desk && !_isRestoring && !_restoreFailed && !_situation && !_situationError && !_isLoadingSituation)
        _loadSituation(*desk);
}

VELTRA_REGISTER_PAGE(GuichetPage);

}  // namespace veltra
