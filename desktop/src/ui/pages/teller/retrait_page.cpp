/*
 * Takes a withdrawal through two stages: the form creates a pending request on the server, and the
 * client then confirms it in the mobile application or by secret code at the counter. A timer
 * polls the status while a tracking dialog shows it; approval leads to a completion request,
 * counter validation leads straight to the receipt. _pendingId names the request under way, and
 * _pendingSettled marks that its outcome is known, so that late answers are ignored. Beside the
 * form, a panel shows the chosen account and loads the holder's documents, with a counter to
 * discard answers for an earlier choice.
 */
#include "ui/pages/teller/retrait_page.h"

#include "models/json_reader.h"
#include "network/api_client.h"
#include "network/api_endpoints.h"
#include "network/operation_key.h"
#include "ui/controls/amount_input.h"
#include "ui/controls/card.h"
#include "ui/controls/compte_search_field.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/labels.h"
#include "ui/controls/spinner.h"
#include "ui/controls/message_bar.h"
#include "ui/pages/teller/teller_common.h"
#include "ui/router/page_registry.h"
#include "utils/formatters.h"
#include "utils/url_launcher.h"

#include <QCheckBox>
#include <QCoroSignal>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace veltra {

namespace {

const QString kPending = QStringLiteral("/api/v1/transactions/pending");

// Path of one pending withdrawal: id 42 gives "/api/v1/transactions/pending/42", to which callers
// add "/complete" or "/validate-counter".
QString pendingPath(qint64 id) { return kPending + u'/' + QString::number(id); }

// Modal dialogs that Escape does not close.
class StickyDialog : public QDialog {
public:
    using QDialog::QDialog;

protected:
    // QDialog would reject itself on Escape. The key is accepted here so that it goes no further,
    // while others such as Enter still reach the base class and its default button.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }
};

}  // namespace

// Builds the form on the left and the account panel on the right. _buildInfoPanel and _render use
// the widgets created here, so they come last, followed by the request for the document types.
RetraitPage::RetraitPage(Container& container, const RouteParams&, QWidget* parent) : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("retraitPage"));
    const OperationPageFrame frame = addOperationPageFrame(this, QStringLiteral("Retrait"));
    QWidget* content = frame.content;
    QHBoxLayout* columns = frame.columns;

    auto* left = new QWidget(content);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(12);

    _banner = new QFrame(left);
    _banner->setObjectName(QStringLiteral("retraitPendingBanner"));
    _banner->setProperty("notice", QString::fromLatin1(toneName(Tone::info)));
    {
        auto* l = new QHBoxLayout(_banner);
        auto* icon = makeIconLabel(IconId::hourglass, AppTheme::theme.colors.info, 22, _banner);
        auto* text = new QLabel(QStringLiteral("Un retrait attend toujours la confirmation du client."), _banner);
        text->setWordWrap(true);
        _showTracking = new QPushButton(QStringLiteral("Afficher le suivi"), _banner);
        _showTracking->setObjectName(QStringLiteral("retraitShowTracking"));
        connect(_showTracking, &QPushButton::clicked, this, [this] { _showPendingConfirmationDialog(); });
        l->addWidget(icon);
        l->addWidget(text, 1);
        l->addWidget(_showTracking);
    }
    leftLayout->addWidget(_banner);

    auto* form = new Card(left, QStringLiteral("retraitFormCard"));
    QVBoxLayout* f = form->column(20, 10);
    auto* heading = makeLabel(QStringLiteral("Effectuer un retrait"), form, {.title = "h4"});
    f->addWidget(heading);
    // The form fields are built by a shared helper, and the page keeps the returned pointers. The
    // callback delivers the account chosen in the search field.
    const OperationFormFields fields = addOperationFormFields(
        f, form, container, [this](const Json& compte) { _onCompteSelected(compte); }, QStringLiteral("retrait"),
        QStringLiteral("Ex: Retrait personnel"));
    _compteSearch = fields.compteSearch;
    _montant = fields.montant;
    _montantError = fields.montantError;
    _motif = fields.motif;
    _tiersSwitch = fields.tiersSwitch;
    _tiersSubtitle = fields.tiersSubtitle;
    _tiersFields = fields.tiersFields;
    _tiersNom = fields.tiersNom;
    _pieceType = fields.pieceType;
    _numeroPiece = fields.numeroPiece;
    _submit = fields.submit;
    _submitSpinner = fields.submitSpinner;
    // The signal toggled also fires when code changes the box, so the setChecked call in
    // _resetForm passes through here as well if the box was ticked.
    connect(_tiersSwitch, &QCheckBox::toggled, this, [this](bool on) {
        _isTiers = on;
        _render();
    });
    // The signal activated fires for a choice made by the user and not for setCurrentIndex. Code
    // that refills or resets the box must therefore clear _selectedPieceType itself, as
    // _loadPieceTypes and _resetForm do. An entry without data counts as no choice.
    connect(_pieceType, &QComboBox::activated, this, [this](int index) {
        const QVariant code = _pieceType->itemData(index);
        _selectedPieceType = code.isValid() ? std::optional<QString>(code.toString()) : std::nullopt;
    });
    connect(_submit, &QPushButton::clicked, this, [this] { _initiatePending(); });
    leftLayout->addWidget(form);
    leftLayout->addStretch();
    columns->addWidget(left, 3);

    auto* infoPanel = new Card(content, QStringLiteral("retraitInfoPanel"));
    _infoPanel = infoPanel;
    _infoLayout = infoPanel->column(20, 6);
    columns->addWidget(_infoPanel, 2, Qt::AlignTop);

    // Connected once for the life of the page; _startPolling and _stopPolling merely start and
    // stop the timer.
    connect(&_pollTimer, &QTimer::timeout, this, [this] { _checkStatus(); });

    _buildInfoPanel();
    _render();
    _loadPieceTypes();
}

// Deletes the dialogs while the page's members still exist. The secret-code dialog goes first
// because it may be a child of the tracking dialog. Both pointers are QPointers and become null
// with their dialog, and deleting null does nothing.
RetraitPage::~RetraitPage() {
    _pollTimer.stop();
    delete _secretDialog.data();
    delete _trackingDialog.data();
}

// A failed request leaves an empty list and no message, so the rest of the form can still be used.
// The box is filled in both cases, and the earlier choice is dropped because its entry may no
// longer exist.
QCoro::Task<> RetraitPage::_loadPieceTypes() {
    QPointer self(this);
    try {
        QList<Json> types = co_await fetchPieceTypes(_container.read(desktopApiClientProvider));
        if (!self) co_return;
        _pieceTypes = std::move(types);
    } catch (...) {
        if (!self) co_return;
        _pieceTypes.clear();
    }
    fillPieceTypeBox(_pieceType, _pieceTypes);
    _selectedPieceType.reset();
}

// Everything known about the previous holder is cleared before the panel is rebuilt, so one
// client's photo never appears beside another's account. An account without a code is ignored and
// the earlier choice stays.
void RetraitPage::_onCompteSelected(const Json& compte) {
    const QString code = json::text(compte, "CodeCompte").value_or(QString());
    if (code.isEmpty()) return;
    _selectedCompte = compte;
    _selectedCodeCompte = code;
    _photoUrl.reset();
    _signatureUrl.reset();
    _holderPieceType.reset();
    _holderPieceNum.reset();
    _isLoadingDocuments = false;
    _buildInfoPanel();
    // The increased number marks older requests as outdated. If account A started request 1 and B
    // starts request 2, a late answer for A finds 1 against 2 and is discarded.
    _fetchClientDocuments(code, ++_documentsRequest);
}

std::optional<QString> RetraitPage::_validateAmount() const { return amountInputError(_montant->text()); }

// Stores the status before emitting it, because a tracking dialog opened later reads _lastStatus,
// while one already open follows the signal. An empty text stands for no withdrawal under way.
void RetraitPage::_setStatus(const QString& status) {
    _lastStatus = status;
    emit statusChanged(status);
}

void RetraitPage::_stopPolling() { _pollTimer.stop(); }

// Validates the form, creates the pending withdrawal and opens the tracking dialog. It refuses to
// start while a request is being sent or a withdrawal is still pending, so the page follows one at
// a time.
QCoro::Task<> RetraitPage::_initiatePending() {
    if (_isSending || _pendingId) co_return;
    // Both checks run before the method returns, so a missing account and a wrong amount are
    // reported together.
    const bool accountValid = _compteSearch->validate();
    const std::optional<QString> amountError = _validateAmount();
    _montantError->setText(amountError.value_or(QString()));
    _montantError->setVisible(amountError.has_value());
    if (!accountValid || amountError) co_return;
    if (_selectedCodeCompte.isEmpty()) {
        showError(this, std::make_exception_ptr(QStringLiteral("Veuillez selectionner un compte.")));
        co_return;
    }
    const QString tiersNom = _tiersNom->text().trimmed();
    const QString numero = _numeroPiece->text().trimmed();
    // A third party must be fully identified: name, document type and document number. If one of
    // them is missing, nothing is sent.
    if (_isTiers && (tiersNom.isEmpty() || !_selectedPieceType || numero.isEmpty())) {
        showError(this, std::make_exception_ptr(QStringLiteral("Veuillez identifier l'operateur tiers.")));
        co_return;
    }
    QPointer self(this);
    _isSending = true;
    _render();
    try {
        Json body = Json::object();
        body["CodeCompte"] = toJson(_selectedCodeCompte);
        body["TypeOperation"] = "RETRAIT";
        body["Montant"] = parseAmountInput(_montant->text()).value_or(0);
        body["NomOperateur"] = toJson(operatorRequestName(_container.read(currentOperateurProvider)));
        body["is_tiers"] = _isTiers;
        // The reason is optional and left out of the body when blank.
        if (const QString motif = _motif->text().trimmed(); !motif.isEmpty()) body["Motif"] = toJson(motif);
        if (_isTiers) {
            body["tiers_nom"] = toJson(tiersNom);
            body["tiers_piece_type"] = toJson(*_selectedPieceType);
            body["tiers_piece_num"] = toJson(numero);
        }
        auto response = co_await _container.read(desktopApiClientProvider)
                            .httpClient.post(kPending, std::move(body), operationKeyHeaders(newOperationKey()));
        if (!self) co_return;
        // Without an id the withdrawal could be neither polled nor completed, so this counts as a
        // failure. _pendingId is still empty at that point, and the form becomes usable again.
        const std::optional<qint64> id = json::integer(json::value(response.data, "data"), "id");
        if (!id) throw std::runtime_error("pending withdrawal: no id");
        // The id has to be set before polling starts, since _checkStatus does nothing without one.
        // The status comes before the dialog, which takes its first text and the state of its
        // button from _lastStatus.
        _pendingId = *id;
        _pendingSettled = false;
        _setStatus(QStringLiteral("PENDING"));
        _isSending = false;
        _render();
        _startPolling();
        // This wait lasts until the dialog closes, which does not end the withdrawal: the timer
        // keeps running and the banner offers the dialog again.
        co_await _showPendingConfirmationDialog();
    } catch (...) {
        if (!self) co_return;
        showError(this, std::current_exception());
        _isSending = false;
        _render();
    }
}

void RetraitPage::_startPolling() {
    // The first status request goes out one full interval after this call, not at once.
    _pollTimer.stop();
    _pollTimer.start(_pollInterval);
}

// Asks for the status once per tick. A slow answer can arrive after the next tick has already
// asked, so the state is compared again after the wait. Until the page is known to exist, the code
// after the wait works on local variables alone.
QCoro::Task<> RetraitPage::_checkStatus() {
    if (!_pendingId || _pendingSettled) co_return;
    QPointer self(this);
    // A copy of the id, compared later with _pendingId to recognise an answer about a withdrawal
    // that is no longer the current one.
    const qint64 id = *_pendingId;
    QString status;
    try {
        auto response = co_await _container.read(desktopApiClientProvider).httpClient.get(pendingPath(id));
        const Json* data = json::object(response.data, "data");
        if (!data) co_return;
        // A status that is not a text is a garbled answer: wait for the next one.
        if (const Json* statut = json::member(*data, "statut")) {
            if (!statut->is_string()) co_return;
            status = json::text(statut).value_or(QString());
        }
    } catch (...) {
        co_return;  // the next tick asks again
    }
    // Only an answer about the withdrawal still pending, before any final status, counts.
    if (!self || _pendingId != id || _pendingSettled || status == _lastStatus) co_return;
    _setStatus(status);
    _render();
    if (status == QLatin1String("APPROVED")) {
        // Marked as settled before the completion request starts, so an overlapping status answer
        // cannot begin it a second time. _pendingId stays set because _completePending builds its
        // path from it.
        _pendingSettled = true;
        _stopPolling();
        _closePendingConfirmationDialog();
        _completePending();
    } else if (status == QLatin1String("REJECTED") || status == QLatin1String("EXPIRED")) {
        // After a rejection or expiry the id is dropped, which hides the banner and enables the
        // button. The form keeps its content, so the teller can send the request again without
        // retyping it.
        _pendingSettled = true;
        _stopPolling();
        _closePendingConfirmationDialog();
        _pendingId.reset();
        _setStatus(QString());
        _render();
        showMessage(this,
                    status == QLatin1String("REJECTED") ? QStringLiteral("Le client a rejeté la demande de retrait.")
                                                        : QStringLiteral("La demande de retrait a expiré."),
                    MessageStyle());
    }
}

// Carries out a withdrawal that the client approved in the application. The request has no body,
// since the id in the path says which one is meant.
QCoro::Task<> RetraitPage::_completePending() {
    if (!_pendingId) co_return;
    QPointer self(this);
    const qint64 id = *_pendingId;
    try {
        auto response =
            co_await _container.read(desktopApiClientProvider)
                .httpClient.post(pendingPath(id) + QStringLiteral("/complete"), nullptr, operationKeyHeaders(newOperationKey()));
        if (!self) co_return;
        if (!response.data.is_object()) throw std::runtime_error("withdrawal completion: not an object");
        // The order of these two calls matters. _showSuccessDialog runs at once up to its first
        // wait and by then has read the form into the receipt; clearing the form first would leave
        // the holder and the reason empty.
        _showSuccessDialog(std::move(response.data));
        _resetForm();
    } catch (...) {
        if (!self) co_return;
        showError(this, std::current_exception());
    }
}

// Validates the withdrawal with a code the client types at the counter. It does nothing without an
// open withdrawal or while the code dialog is already shown.
QCoro::Task<> RetraitPage::_validateAtCounter() {
    if (!_pendingId || _pendingSettled || _secretDialog) co_return;
    QPointer self(this);
    const qint64 id = *_pendingId;

    // Parented to the tracking dialog when there is one, because a modal child has to sit above
    // the modal window that is already open.
    auto* dialog = new StickyDialog(_trackingDialog ? static_cast<QWidget*>(_trackingDialog.data()) : this);
    dialog->setObjectName(QStringLiteral("codeSecretDialog"));
    dialog->setWindowTitle(QStringLiteral("Code secret client"));
    dialog->setModal(true);
    auto* l = new QVBoxLayout(dialog);
    auto* heading = makeLabel(QStringLiteral("Code secret client"), dialog, {.title = "h4"});
    l->addWidget(heading);
    l->addWidget(
        new QLabel(QStringLiteral("Le client n'a pas l'application mobile.\nEntrez son code secret pour valider."), dialog));
    auto* field = new QLineEdit(dialog);
    field->setObjectName(QStringLiteral("codeSecretField"));
    field->setPlaceholderText(QStringLiteral("Code secret"));
    field->setEchoMode(QLineEdit::Password);
    // Asks input methods and on-screen keyboards not to display, remember or predict what is
    // typed.
    field->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    field->addAction(veltra::icon(IconId::lock, AppTheme::theme.colors.fieldLabel), QLineEdit::LeadingPosition);
    l->addWidget(field);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), dialog);
    cancel->setObjectName(QStringLiteral("codeSecretCancel"));
    // A push button in a dialog becomes the default when it gets the focus; switching that off
    // leaves Enter to the confirm button.
    cancel->setAutoDefault(false);
    auto* confirm = new QPushButton(QStringLiteral("Valider"), dialog);
    confirm->setObjectName(QStringLiteral("codeSecretConfirm"));
    confirm->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    l->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
    connect(field, &QLineEdit::returnPressed, dialog, &QDialog::accept);
    // Recorded before the dialog opens, so that _closePendingConfirmationDialog can reject it if
    // the status turns final while the client is typing.
    _secretDialog = dialog;
    // open() returns immediately, unlike exec(). The timer goes on polling, and this coroutine
    // waits below for the finished signal.
    dialog->open();
    field->setFocus();

    QPointer<QDialog> guard(dialog);
    const int result = co_await qCoro(dialog, &QDialog::finished);
    if (self && _secretDialog == guard) _secretDialog = nullptr;
    // The code leaves the field at once; it is kept nowhere but in the request below.
    QString code;
    if (guard) {
        // Looked up through the guarded dialog rather than through the local pointer, which would
        // dangle if the dialog had been destroyed during the wait.
        auto* f2 = guard->findChild<QLineEdit*>(QStringLiteral("codeSecretField"));
        if (f2) {
            code = f2->text();
            f2->clear();
        }
        // Deferred deletion, because this code may be running inside the dialog's own finished
        // signal.
        guard->deleteLater();
    }
    if (!self) co_return;
    // The withdrawal must still be the one pending, and unsettled, now that the dialog is closed.
    if (result != QDialog::Accepted || code.isEmpty() || _pendingId != id || _pendingSettled) co_return;

    _isSending = true;
    _render();
    try {
        Json body{{"code_secret", code.toStdString()}};
        code.fill(QChar(u'\0'));
        code.clear();
        auto request = _container.read(desktopApiClientProvider)
                           .httpClient.post(pendingPath(id) + QStringLiteral("/validate-counter"), std::move(body),
                                            operationKeyHeaders(newOperationKey()));
        auto response = co_await std::move(request);
        if (!self) co_return;
        // Settled as soon as the server has accepted the code and before the answer is examined.
        // Otherwise a status poll could report APPROVED and start _completePending for the same
        // withdrawal.
        _pendingSettled = true;
        _stopPolling();
        if (!response.data.is_object()) throw std::runtime_error("counter validation: not an object");
        _isSending = false;
        _render();
        // The tracking dialog is closed before the receipt dialog appears, so two modal windows do
        // not compete. The form is cleared last, after the receipt has been filled from it.
        _closePendingConfirmationDialog();
        _showSuccessDialog(std::move(response.data));
        _resetForm();
    } catch (...) {
        if (!self) co_return;
        showError(this, std::current_exception());
        _isSending = false;
        _render();
    }
}

// Opens the tracking window and waits until it closes, by the teller or through
// _closePendingConfirmationDialog. It sends nothing to the server; _isTrackingOpen prevents a
// second window and disables the banner's button in the meantime.
QCoro::Task<> RetraitPage::_showPendingConfirmationDialog() {
    if (_isTrackingOpen) co_return;
    QPointer self(this);
    _isTrackingOpen = true;
    _render();

    auto* dialog = new StickyDialog(this);
    dialog->setObjectName(QStringLiteral("retraitTrackingDialog"));
    dialog->setWindowTitle(QStringLiteral("Confirmation du retrait"));
    dialog->setModal(true);
    dialog->setMinimumWidth(420);
    auto* l = new QVBoxLayout(dialog);
    auto* head = new QHBoxLayout;
    auto* icon = makeIconLabel(IconId::hourglass, AppTheme::theme.colors.info, 22, dialog);
    auto* title = makeLabel(QStringLiteral("Confirmation du retrait"), dialog, {.title = "h4"});
    auto* close = makeIconButton(IconId::close, QStringLiteral("Fermer cette fenêtre"), QStringLiteral("trackingClose"), dialog);
    head->addWidget(icon);
    head->addWidget(title, 1);
    head->addWidget(close);
    l->addLayout(head);
    auto* ring = new QProgressBar(dialog);
    ring->setRange(0, 0);
    ring->setMaximumHeight(6);
    ring->setTextVisible(false);
    l->addWidget(ring);
    auto* amount = new QLabel(QStringLiteral("Retrait de ") + formatMoney(parseAmountInput(_montant->text())), dialog);
    amount->setObjectName(QStringLiteral("trackingAmount"));
    amount->setProperty("emphasis", QStringLiteral("bold"));
    const QString holder = _selectedCompte ? json::text(*_selectedCompte, "titulaire").value_or(QString()) : QString();
    auto* account = new QLabel(QStringLiteral("Compte : ") + _selectedCodeCompte + QStringLiteral(" — ") + holder, dialog);
    account->setObjectName(QStringLiteral("trackingAccount"));
    auto* status = new QLabel(dialog);
    status->setObjectName(QStringLiteral("trackingStatus"));
    status->setAlignment(Qt::AlignCenter);
    status->setWordWrap(true);
    status->setProperty("tone", QString::fromLatin1(toneName(Tone::muted)));
    auto showStatus = [status](const QString& s) {
        status->setText(s == QLatin1String("PENDING")
                            ? QStringLiteral("En attente de la confirmation du client sur son application.")
                            : QStringLiteral("Confirmation reçue, finalisation du retrait…"));
    };
    showStatus(_lastStatus);
    // The label is the context object, so the connection ends with it and a later status cannot
    // reach a deleted widget.
    connect(this, &RetraitPage::statusChanged, status, showStatus);
    l->addWidget(amount);
    l->addWidget(account);
    l->addWidget(status);
    auto* counter = new QPushButton(QStringLiteral("Valider au guichet"), dialog);
    counter->setObjectName(QStringLiteral("trackingValidateCounter"));
    // Counter validation makes sense only while the client's answer is awaited, so the button is
    // disabled for a status other than PENDING.
    counter->setEnabled(_lastStatus == QLatin1String("PENDING"));
    l->addWidget(counter, 0, Qt::AlignRight);
    connect(counter, &QPushButton::clicked, this, [this] { _validateAtCounter(); });
    connect(close, &QToolButton::clicked, dialog, &QDialog::reject);
    _trackingDialog = dialog;
    counter->setDefault(true);
    dialog->open();
    if (counter->isEnabled()) counter->setFocus(Qt::OtherFocusReason);

    QPointer<QDialog> guard(dialog);
    co_await qCoro(dialog, &QDialog::finished);
    if (guard) guard->deleteLater();
    if (!self) co_return;
    // Cleared only if the member still refers to this dialog and not to one opened since.
    if (_trackingDialog == guard) _trackingDialog = nullptr;
    _isTrackingOpen = false;
    _render();
}

// Called when the outcome is known. Rejecting a dialog emits finished, which is what the waiting
// coroutines need in order to end. The flag is lowered here directly, so the state is right
// without depending on when they resume.
void RetraitPage::_closePendingConfirmationDialog() {
    if (!_isTrackingOpen) return;
    // The secret-code dialog above it goes too; its answer then no longer counts.
    if (_secretDialog) _secretDialog->reject();
    if (_trackingDialog) _trackingDialog->reject();
    _isTrackingOpen = false;
}

// Takes the answer by value because data points into it. The receipt is filled completely before
// the wait, since callers clear the form as soon as this coroutine suspends.
QCoro::Task<> RetraitPage::_showSuccessDialog(Json answer) {
    QPointer self(this);
    const Json* data = json::object(answer, "data");
    OperationReceipt receipt;
    receipt.date = receiptDateNow();
    receipt.operationNumber = data ? json::text(*data, "CodeBrouillard").value_or(QString()) : QString();
    // The server's account code takes precedence, with the selected account as fallback. The
    // amount below comes from the answer alone and not from the form.
    receipt.account = (data ? json::text(*data, "CodeCompte") : std::nullopt).value_or(_selectedCodeCompte);
    receipt.holder = _selectedCompte ? json::text(*_selectedCompte, "titulaire").value_or(QString()) : QString();
    receipt.amount = formatMoney(data ? json::number(*data, "Debit") : std::nullopt);
    if (const QString motif = _motif->text().trimmed(); !motif.isEmpty()) receipt.reason = motif;
    // When a third party makes the withdrawal, their name appears on the receipt in place of the
    // logged-in operator's.
    receipt.operatorName =
        _isTiers ? _tiersNom->text().trimmed() : operatorDisplayName(_container.read(currentOperateurProvider));

    std::vector<std::pair<QString, QString>> rows;
    if (!receipt.operationNumber.isEmpty()) rows.emplace_back(QStringLiteral("N° Operation"), receipt.operationNumber);
    rows.emplace_back(QStringLiteral("Compte"), receipt.account);
    rows.emplace_back(QStringLiteral("Titulaire"), receipt.holder);
    rows.emplace_back(QStringLiteral("Montant"), receipt.amount);
    if (receipt.reason) rows.emplace_back(QStringLiteral("Motif"), *receipt.reason);
    const OperationSuccessDialog::Choice choice = co_await askOperationSuccess(this, QStringLiteral("Retrait effectué"), rows);
    // Closing the dialog without a choice produces no receipt. Another choice delivers one, with
    // download telling the two ways apart.
    if (!self || choice == OperationSuccessDialog::closed) co_return;
    _printReceipt(receipt, choice == OperationSuccessDialog::download);
}

void RetraitPage::_printReceipt(const OperationReceipt& receipt, bool download) {
    deliverOperationReceipt(this, _container, ReceiptKind::retrait, receipt, download);
}

// Returns the page to its state before a withdrawal. Emptying _pendingId hides the banner and
// enables the button, while _pendingSettled is lowered by the next _initiatePending.
void RetraitPage::_resetForm() {
    _montant->clear();
    _motif->clear();
    _tiersNom->clear();
    _numeroPiece->clear();
    _montantError->hide();
    _selectedCompte.reset();
    _selectedCodeCompte.clear();
    _tiersSwitch->setChecked(false);
    _isTiers = false;
    _selectedPieceType.reset();
    _pieceType->setCurrentIndex(-1);
    _pendingId.reset();
    _photoUrl.reset();
    _signatureUrl.reset();
    _holderPieceType.reset();
    _holderPieceNum.reset();
    _setStatus(QString());
    _isLoadingDocuments = false;
    // A document request still running now carries an outdated number, so its answer cannot bring
    // the old photo back into the emptied panel.
    ++_documentsRequest;
    _buildInfoPanel();
    _render();
}

// Keeps the path and query of an address but takes scheme, host and port from the base, so the
// document is fetched from the server the client already talks to. If the base names no port,
// port() returns -1 and setPort(-1) removes the one in the address.
QString RetraitPage::rebaseUrl(const QString& address, const QUrl& baseUrl) {
    QUrl url(address);
    url.setScheme(baseUrl.scheme());
    url.setHost(baseUrl.host());
    url.setPort(baseUrl.port());
    return url.toString(QUrl::FullyEncoded);
}

// Loads the holder's identity document, photo and signature for one selection. After each wait it
// checks that the page exists and that its number is still the latest; otherwise it stops without
// touching the loading flag, which then belongs to a newer request or was reset.
QCoro::Task<> RetraitPage::_fetchClientDocuments(QString codeCompte, int request) {
    QPointer self(this);
    auto current = [&] { return self && request == _documentsRequest; };
    _isLoadingDocuments = true;
    _buildInfoPanel();
    ApiClient& api = _container.read(desktopApiClientProvider);
    try {
        auto response = co_await api.httpClient.get(ApiEndpoints::compte(codeCompte));
        if (!current()) co_return;
        const Json& clients = json::list(json::value(response.data, "data"), "clients");
        if (!clients.empty()) {
            // For an account with several clients, the first in the list is the one shown.
            const Json& holder = clients.front();
            const std::optional<QString> client = json::text(holder, "CodeClient");
            if (client) {
                _holderPieceType = json::text(holder, "CodePieceId");
                _holderPieceNum = json::text(holder, "NumPieceId");
                _buildInfoPanel();
                const QString base =
                    QStringLiteral("/api/v1/clients/") + ApiEndpoints::segment(*client) + QStringLiteral("/document/");
                // The two documents are requested one after the other, each with its own handler,
                // so a missing photo does not prevent the signature from loading.
                for (const char* kind : {"photo", "signature"}) {
                    try {
                        auto doc = co_await api.httpClient.get(base + QLatin1String(kind));
                        if (!current()) co_return;
                        if (const std::optional<QString> url = json::text(doc.data, "url")) {
                            const QString address = rebaseUrl(*url, api.httpClient.baseUrl());
                            (qstrcmp(kind, "photo") == 0 ? _photoUrl : _signatureUrl) = address;
                            _buildInfoPanel();
                        }
                    } catch (...) {
                        if (!current()) co_return;
                    }
                }
            }
        }
    } catch (...) {
    }
    if (!current()) co_return;
    _isLoadingDocuments = false;
    _buildInfoPanel();
}

// Returns a button for a PDF, which opens in an external program, and otherwise a label that stays
// blank until its image has arrived. A width of 0 in size leaves the label's width free.
QWidget* RetraitPage::_clientDocumentPreview(const QString& address, const QString& label, QSize size) {
    const QUrl url(address);
    // Tests the path alone, in lower case, so that a query after the file name or an ending such
    // as ".PDF" does not hide the type.
    if (url.isValid() && url.path().toLower().endsWith(QLatin1String(".pdf"))) {
        auto* button = new QPushButton(QStringLiteral("PDF ") + label, _infoPanel);
        button->setObjectName(QStringLiteral("document_") + label);
        button->setProperty("secondaryButton", true);
        Container& container = _container;
        connect(button, &QPushButton::clicked, this, [&container, url] { container.read(urlLauncherProvider).launch(url); });
        return button;
    }
    auto* image = new QLabel(_infoPanel);
    image->setObjectName(QStringLiteral("document_") + label);
    if (size.width() > 0) {
        image->setFixedSize(size);
    } else {
        image->setFixedHeight(size.height());
    }
    image->setAlignment(Qt::AlignCenter);
    // Fetched by its address alone, without the bearer token.
    QNetworkReply* reply = _images.get(QNetworkRequest(url));
    // _buildInfoPanel may remove this label before the download ends; the guarded pointer then
    // turns null and the image is dropped.
    QPointer<QLabel> target(image);
    connect(reply, &QNetworkReply::finished, this, [reply, target, size] {
        reply->deleteLater();
        if (!target || reply->error() != QNetworkReply::NoError) return;
        QImage loaded = QImage::fromData(reply->readAll());
        if (loaded.isNull()) return;
        // A free width is limited to 240 for scaling. A signature with the size (0, 40) gets a box
        // of 240 by 40, so an image of 600 by 200 is scaled by 0.2 to 120 by 40.
        const QSize box = size.width() > 0 ? size : QSize(240, size.height());
        target->setPixmap(QPixmap::fromImage(loaded.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    });
    return image;
}

// Empties the panel and builds it again from the current members, so every caller sets its members
// first. While documents are loading, a notice takes the place of the photo and signature.
void RetraitPage::_buildInfoPanel() {
    clearLayout(_infoLayout);
    QWidget* p = _infoPanel;
    if (!_selectedCompte) {
        addEmptyAccountPanel(_infoLayout, p, QStringLiteral("Recherchez un compte"), QStringLiteral("retraitPanelEmpty"));
        return;
    }
    const Json& c = *_selectedCompte;
    auto* heading =
        makeLabel(QStringLiteral("Informations du compte"), p, {.size = "xl", .emphasis = "bold", .tone = Tone::success});
    _infoLayout->addWidget(heading);
    _infoLayout->addWidget(makeDivider(p));
    if (_isLoadingDocuments) {
        auto* loading = makeLabel(QStringLiteral("Chargement documents..."), p, {.size = "large", .tone = Tone::neutral});
        loading->setObjectName(QStringLiteral("retraitDocumentsLoading"));
        _infoLayout->addWidget(loading);
    } else if (_photoUrl || _signatureUrl) {
        auto* row = new QHBoxLayout;
        row->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        if (_photoUrl)
            row->addWidget(_clientDocumentPreview(*_photoUrl, QStringLiteral("Photo"), QSize(72, 72)), 0, Qt::AlignBottom);
        if (_photoUrl && _signatureUrl) row->addSpacing(16);
        if (_signatureUrl) {
            auto* col = new QVBoxLayout;
            auto* sig = makeLabel(QStringLiteral("Signature"), p, {.size = "large", .tone = Tone::neutral});
            col->addWidget(sig);
            col->addSpacing(4);
            col->addWidget(_clientDocumentPreview(*_signatureUrl, QStringLiteral("Signature"), QSize(0, 40)));
            row->addLayout(col);
        }
        row->addStretch();
        _infoLayout->addLayout(row);
        _infoLayout->addWidget(makeDivider(p));
    }
    const Json* produit = json::object(c, "produit");
    _infoLayout->addWidget(makeInfoRow(QStringLiteral("Titulaire"), json::text(c, "titulaire").value_or(QString()), p));
    _infoLayout->addWidget(makeInfoRow(QStringLiteral("Compte"), json::text(c, "CodeCompte").value_or(QString()), p));
    _infoLayout->addWidget(
        makeInfoRow(QStringLiteral("Produit"), produit ? json::text(*produit, "NomProduit").value_or(QString()) : QString(), p));
    _infoLayout->addWidget(makeInfoRow(QStringLiteral("Type"), json::text(c, "TypeClient").value_or(QString()), p));
    _infoLayout->addWidget(makeDivider(p));
    _infoLayout->addWidget(makeInfoRow(QStringLiteral("Solde actuel"), formatMoney(json::number(c, "solde")), p, Tone::success));
    if (const Json* max = json::member(c, "RetraitMax"))
        _infoLayout->addWidget(makeInfoRow(QStringLiteral("Retrait max"), formatMoney(json::number(max)), p));
    _infoLayout->addWidget(makeDivider(p));
    // Only the exact text "O" counts as active; a missing value or another letter is shown as
    // inactive.
    const bool sms = json::text(c, "InfoSms") == QStringLiteral("O");
    _infoLayout->addWidget(makeInfoRow(QStringLiteral("SMS"), sms ? QStringLiteral("Actif") : QStringLiteral("Inactif"), p,
                                       sms ? Tone::success : Tone::neutral));
    // The document number appears only beneath a known type, so a number without a type is not
    // displayed.
    if (_holderPieceType && !_holderPieceType->isEmpty()) {
        _infoLayout->addWidget(makeDivider(p));
        _infoLayout->addWidget(makeInfoRow(QStringLiteral("Type pièce"), *_holderPieceType, p));
        if (_holderPieceNum && !_holderPieceNum->isEmpty())
            _infoLayout->addWidget(makeInfoRow(QStringLiteral("N° pièce"), *_holderPieceNum, p));
    }
}

// Derives the form's state from the flags. The button has three texts: sending, waiting for the
// client, and ready; it can be pressed only in the last, which matches the guard at the top of
// _initiatePending.
void RetraitPage::_render() {
    _tiersSubtitle->setText(_isTiers ? QStringLiteral("Un tiers effectue le retrait")
                                     : QStringLiteral("Le titulaire effectue le retrait"));
    _tiersFields->setVisible(_isTiers);
    _banner->setVisible(_pendingId.has_value());
    _showTracking->setEnabled(!_isTrackingOpen);
    _submitSpinner->setRunning(_isSending);
    _submit->setEnabled(!_isSending && !_pendingId);
    _submit->setText(_isSending   ? QStringLiteral("Envoi en cours...")
                     : _pendingId ? QStringLiteral("Validation du retrait en cours")
                                  : QStringLiteral("Demander validation client"));
}

VELTRA_REGISTER_PAGE(RetraitPage);

}  // namespace veltra
