/*
 * Runs the deposit form: choosing an account, entering an amount, optionally identifying a third
 * person, and sending the request. Choosing an account fills the panel beside the form;
 * _handleSubmit then validates, builds the request, attaches an operation key and awaits the
 * repository. A success opens the receipt dialog and empties the input, while a failed request
 * leaves the input and the key in place for another try. The coroutines test a QPointer after an
 * await before using the page again.
 */
#include "ui/pages/teller/depot_page.h"

#include "models/api/depot_request.h"
#include "network/operation_key.h"
#include "models/json_reader.h"
#include "repositories/offline_first_transaction_repository.h"
#include "ui/controls/amount_input.h"
#include "ui/controls/card.h"
#include "ui/controls/labels.h"
#include "ui/controls/compte_search_field.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/spinner.h"
#include "ui/pages/teller/teller_common.h"
#include "ui/router/page_registry.h"
#include "utils/formatters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veltra {

DepotPage::DepotPage(Container& container, const RouteParams&, QWidget* parent) : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("depotPage"));
    const OperationPageFrame frame = addOperationPageFrame(this, QStringLiteral("Depot"));
    QWidget* content = frame.content;
    QHBoxLayout* columns = frame.columns;

    auto* form = new Card(content, QStringLiteral("depotFormCard"));
    QVBoxLayout* f = form->column(20, 10);
    auto* heading = makeLabel(QStringLiteral("Effectuer un depot"), form, {.title = "h4"});
    f->addWidget(heading);
    const OperationFormFields fields = addOperationFormFields(
        f, form, container, [this](const Json& compte) { _onCompteSelected(compte); }, QStringLiteral("depot"),
        QStringLiteral("Ex: Versement mensuel"));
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
    connect(_tiersSwitch, &QCheckBox::toggled, this, [this](bool on) {
        _isTiers = on;
        _render();
    });
    // activated fires for a choice by the user, not for setCurrentIndex. Code that changes the box
    // itself must therefore update _selectedPieceType, as _loadPieceTypes and _resetForm do. An
    // entry without item data counts as no choice.
    connect(_pieceType, &QComboBox::activated, this, [this](int index) {
        const QVariant code = _pieceType->itemData(index);
        _selectedPieceType = code.isValid() ? std::optional<QString>(code.toString()) : std::nullopt;
    });
    connect(_submit, &QPushButton::clicked, this, [this] { _handleSubmit(); });
    f->addStretch();
    columns->addWidget(form, 3);

    auto* infoPanel = new Card(content, QStringLiteral("depotInfoPanel"));
    _infoPanel = infoPanel;
    _infoLayout = infoPanel->column(20, 6);
    columns->addWidget(_infoPanel, 2, Qt::AlignTop);

    _buildInfoPanel();
    _render();
    _loadPieceTypes();
}

DepotPage::~DepotPage() = default;

// Fills the box after the rest of the page is built. A failed fetch is not reported: the list is
// emptied and the box is filled from that empty list.
QCoro::Task<> DepotPage::_loadPieceTypes() {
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

// The code can be missing from the account object; _handleSubmit then refuses the deposit even
// though an account is selected.
void DepotPage::_onCompteSelected(const Json& compte) {
    _selectedCompte = compte;
    _selectedCodeCompte = json::text(compte, "CodeCompte");
    _buildInfoPanel();
}

std::optional<QString> DepotPage::_validateAmount() const { return amountInputError(_montant->text()); }

QCoro::Task<> DepotPage::_handleSubmit() {
    if (_isSubmitting) co_return;
    // Both checks run before the return, so a missing account and a bad amount are reported
    // together.
    const bool accountValid = _compteSearch->validate();
    const std::optional<QString> amountError = _validateAmount();
    _montantError->setText(amountError.value_or(QString()));
    _montantError->setVisible(amountError.has_value());
    if (!accountValid || amountError) co_return;
    if (!_selectedCodeCompte) {
        showError(this, std::make_exception_ptr(QStringLiteral("Veuillez selectionner un compte.")));
        co_return;
    }
    const QString tiersNom = _tiersNom->text().trimmed();
    const QString numero = _numeroPiece->text().trimmed();
    // A third person needs all three details: a name and a number without a piece type are
    // refused. Spaces alone count as empty because both texts were trimmed.
    if (_isTiers && (tiersNom.isEmpty() || !_selectedPieceType || numero.isEmpty())) {
        showError(this, std::make_exception_ptr(QStringLiteral("Veuillez identifier l'operateur tiers (nom, piece, numero).")));
        co_return;
    }
    QPointer self(this);
    // Set before the first await, so a second submission meets the guard at the top and the
    // disabled button.
    _isSubmitting = true;
    _render();
    try {
        const std::optional<Operateur> op = _container.read(currentOperateurProvider);
        const QString motif = _motif->text().trimmed();
        DepotRequest request;
        request.CodeCompte = *_selectedCodeCompte;
        request.Montant = parseAmountInput(_montant->text()).value_or(0);
        // Unless the third-person switch is on, the name comes from the current operator and both
        // piece fields are left out, even if text remains in the hidden inputs.
        request.NomOperateur = _isTiers ? tiersNom : operatorRequestName(op);
        request.CodePieceId = _isTiers ? _selectedPieceType : std::nullopt;
        request.NumPieceId = _isTiers ? std::optional<QString>(numero) : std::nullopt;
        request.Motif = motif.isEmpty() ? std::nullopt : std::optional<QString>(motif);
        // A deposit sent again unchanged after a failure is the same deposit: it keeps its key, so
        // that a server which booked it the first time does not book it twice.
        const Json sent = request.toJson();
        // Example: 5000 is sent under key K1 and fails. Sending 5000 again gives equal JSON and
        // reuses K1; changing it to 6000 makes a new key. Just the latest request is remembered,
        // and both members are set before the await so that a failure finds them in place.
        if (_operationKey.isEmpty() || sent != _keyedRequest) _operationKey = newOperationKey();
        _keyedRequest = sent;
        Json answer = co_await _container.read(desktopTransactionRepositoryProvider).depot(std::move(request), _operationKey);
        if (!self) co_return;
        // The deposit is booked, so the key is spent: an identical deposit entered next must get a
        // fresh key to count as a separate one.
        _operationKey.clear();
        // The dialog coroutine runs up to its first wait before returning here, and by then it has
        // copied the form into its receipt. Resetting the form earlier would lose the motif, the
        // holder and the third person's name.
        _showSuccessDialog(std::move(answer));
        _resetForm();
    } catch (...) {
        if (!self) co_return;
        showError(this, std::current_exception());
    }
    if (!self) co_return;
    _isSubmitting = false;
    _render();
}

// Builds the receipt and asks what to do with it. The answer is taken by value so that it lives in
// the coroutine frame, where data points into it.
QCoro::Task<> DepotPage::_showSuccessDialog(Json answer) {
    QPointer self(this);
    Container& container = _container;
    // The server accepted the deposit: a `data` that is not an object counts as none.
    const Json* data = json::object(answer, "data");
    const std::optional<Operateur> op = container.read(currentOperateurProvider);
    OperationReceipt receipt;
    receipt.date = receiptDateNow();
    receipt.operationNumber = data ? json::text(*data, "CodeBrouillard").value_or(QString()) : QString();
    receipt.account = (data ? json::text(*data, "CodeCompte") : std::nullopt).value_or(_selectedCodeCompte.value_or(QString()));
    receipt.holder = _selectedCompte ? json::text(*_selectedCompte, "titulaire").value_or(QString()) : QString();
    // The amount comes from the answer's Credit and not from the typed text.
    receipt.amount = formatMoney(data ? json::number(*data, "Credit") : std::nullopt);
    const QString motif = _motif->text().trimmed();
    if (!motif.isEmpty()) receipt.reason = motif;
    receipt.operatorName = _isTiers ? _tiersNom->text().trimmed() : operatorDisplayName(op);

    std::vector<std::pair<QString, QString>> rows;
    // Without data the rows stay empty, and the dialog is still opened to confirm the deposit.
    if (data) {
        rows = {{QStringLiteral("Code Brouillard"), receipt.operationNumber},
                {QStringLiteral("Compte"), receipt.account},
                {QStringLiteral("Titulaire"), receipt.holder},
                {QStringLiteral("Montant"), receipt.amount}};
        if (receipt.reason) rows.emplace_back(QStringLiteral("Motif"), *receipt.reason);
    }
    const OperationSuccessDialog::Choice choice = co_await askOperationSuccess(this, QStringLiteral("Dépôt effectué"), rows);
    if (!self || choice == OperationSuccessDialog::closed) co_return;
    _printReceipt(receipt, choice == OperationSuccessDialog::download);
}

void DepotPage::_printReceipt(const OperationReceipt& receipt, bool download) {
    deliverOperationReceipt(this, _container, ReceiptKind::depot, receipt, download);
}

void DepotPage::_resetForm() {
    _montant->clear();
    _motif->clear();
    _tiersNom->clear();
    _numeroPiece->clear();
    _montantError->hide();
    _selectedCompte.reset();
    _selectedCodeCompte.reset();
    _tiersSwitch->setChecked(false);
    _isTiers = false;
    _selectedPieceType.reset();
    _pieceType->setCurrentIndex(-1);
    // Must follow the reset of _selectedCompte, which is what makes the panel fall back to its
    // empty text.
    _buildInfoPanel();
    _render();
}

void DepotPage::_buildInfoPanel() {
    // The panel is rebuilt from nothing on each call; rows would otherwise pile up as accounts are
    // chosen.
    clearLayout(_infoLayout);
    QWidget* p = _infoPanel;
    if (!_selectedCompte) {
        addEmptyAccountPanel(_infoLayout, p, QStringLiteral("Recherchez un compte pour voir les details"),
                             QStringLiteral("depotPanelEmpty"));
        return;
    }
    const Json& c = *_selectedCompte;
    auto* heading =
        makeLabel(QStringLiteral("Informations du compte"), p, {.size = "xl", .emphasis = "bold", .tone = Tone::success});
    heading->setObjectName(QStringLiteral("depotPanelHeading"));
    _infoLayout->addWidget(heading);
    _infoLayout->addWidget(makeDivider(p));
    const Json* produit = json::object(c, "produit");
    _infoLayout->addWidget(makeInfoRow(QStringLiteral("Titulaire"), json::text(c, "titulaire").value_or(QString()), p));
    _infoLayout->addWidget(makeInfoRow(QStringLiteral("Compte"), json::text(c, "CodeCompte").value_or(QString()), p));
    _infoLayout->addWidget(
        makeInfoRow(QStringLiteral("Produit"), produit ? json::text(*produit, "NomProduit").value_or(QString()) : QString(), p));
    _infoLayout->addWidget(makeInfoRow(QStringLiteral("Type"), json::text(c, "TypeClient").value_or(QString()), p));
    _infoLayout->addWidget(makeDivider(p));
    _infoLayout->addWidget(makeInfoRow(QStringLiteral("Solde actuel"), formatMoney(json::number(c, "solde")), p, Tone::success));
    // These limits get a row when the account has the member and none otherwise, unlike the holder
    // or product rows, which stay with an empty text.
    for (const auto& [label, key] : {std::pair{"Depot minimum", "DepotMin"}, std::pair{"Retrait max", "RetraitMax"}}) {
        if (const Json* amount = json::member(c, key))
            _infoLayout->addWidget(makeInfoRow(QString::fromUtf8(label), formatMoney(json::number(amount)), p));
    }
    _infoLayout->addWidget(makeDivider(p));
    // Nothing but the exact text "O" means active; a missing InfoSms compares unequal and shows as
    // "Inactif".
    const bool sms = json::text(c, "InfoSms") == QStringLiteral("O");
    _infoLayout->addWidget(makeInfoRow(QStringLiteral("Notification SMS"),
                                       sms ? QStringLiteral("Actif") : QStringLiteral("Inactif"), p,
                                       sms ? Tone::success : Tone::neutral));
}

// Depends on _isTiers and _isSubmitting alone; the account panel is refreshed separately by
// _buildInfoPanel.
void DepotPage::_render() {
    _tiersSubtitle->setText(_isTiers ? QStringLiteral("Un tiers effectue l'operation")
                                     : QStringLiteral("Le titulaire effectue l'operation"));
    _tiersFields->setVisible(_isTiers);
    _submitSpinner->setRunning(_isSubmitting);
    _submit->setEnabled(!_isSubmitting);
    _submit->setText(_isSubmitting ? QStringLiteral("Traitement...") : QStringLiteral("Valider le depot"));
}

VELTRA_REGISTER_PAGE(DepotPage);

}  // namespace veltra
