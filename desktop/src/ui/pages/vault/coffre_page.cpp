/*
 * Shows the treasury position, the bank accounts and the vault movements, and records new
 * movements through a dialog. _load() checks access, reads the three answers together and has
 * _buildContent() draw everything again from them. The dialog turns its fields into a request body
 * and emits submitted(); _record() then sends that body, and either closes the dialog and reloads
 * or gives the dialog back to the user with an error. Page and dialog can both be destroyed while
 * a call is awaited, so _record() and _showMouvementDetail() hold them by QPointer and test it
 * before going on.
 */
#include "ui/pages/vault/coffre_page.h"

#include "data_sources/remote/coffre_remote_data_source.h"
#include "models/json_reader.h"
#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "ui/controls/amount_input.h"
#include "ui/controls/card.h"
#include "ui/controls/copyable_text.h"
#include "ui/controls/data_table.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/labels.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/state_view.h"
#include "ui/router/page_registry.h"
#include "ui/theme/app_theme.h"
#include "utils/formatters.h"
#include "utils/permissions.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace veltra {

VELTRA_REGISTER_PAGE(CoffrePage);

namespace {

// Stands for a missing text in the movement table and the detail dialog. Amounts go through
// _money() instead.
const QString kDash = QStringLiteral("—");

// Copies the rows out of the answer, so the list can be kept in a member after the answer is gone.
QList<Json> listUnderData(const Json& answer) {
    QList<Json> rows;
    for (const auto& row : json::list(answer, "data")) rows.push_back(row);
    return rows;
}

// A missing text and an empty one look the same to the caller. Where the difference matters, as
// for the dash, the code calls json::text() directly.
QString text(const Json& object, const char* key) { return json::text(object, key).value_or(QString()); }

QLabel* sectionTitle(const QString& text, QWidget* parent) { return makeLabel(text, parent, {.size = "xl", .emphasis = "bold"}); }

// The three reads of the page, made together; the first failure fails them all.
struct CoffreReads {
    Json position, guichets, mouvements;
};

// A QCoro task starts running when it is created, so making all three before the first co_await
// lets the requests overlap. Awaiting each call as it is made would run them one after the other.
// The source is held by reference and must outlive the reads.
QCoro::Task<CoffreReads> readCoffre(CoffreRemoteDataSource& source) {
    auto positionTask = source.getPosition();
    auto guichetsTask = source.getGuichetsOuverts();
    auto mouvementsTask = source.getMouvements();
    // Keeps the first failure in the order of awaiting, not in order of time. If the desks and the
    // movements both fail, the caller gets the error of the desks, even if the movements failed
    // earlier.
    std::exception_ptr firstError;
    CoffreReads reads;
    try {
        reads.position = co_await std::move(positionTask);
    } catch (...) {
        if (!firstError) firstError = std::current_exception();
    }
    // Awaited even when the position failed, so that no read is still running when this coroutine
    // ends.
    try {
        reads.guichets = co_await std::move(guichetsTask);
    } catch (...) {
        if (!firstError) firstError = std::current_exception();
    }
    try {
        reads.mouvements = co_await std::move(mouvementsTask);
    } catch (...) {
        if (!firstError) firstError = std::current_exception();
    }
    // Thrown after the three waits, so a caller gets either all three answers or an exception, and
    // no partial set.
    if (firstError) std::rethrow_exception(firstError);
    co_return reads;
}

}  // namespace

// The order matters: the dialog fills its type list from here, finds the chosen kind again by its
// index, and uses index 3 as its default. A kind inserted before "coffre_vers_banque" would shift
// that default. The three flags are bank, needsSource and needsDest, so "caisse_vers_caisse"
// involves no bank but needs both desks.
const QList<CoffreMouvementKind>& coffreMouvementKinds() {
    static const QList<CoffreMouvementKind> kinds{
        {"coffre_vers_caisse", QStringLiteral("Coffre → Caisse"), false, false, true},
        {"caisse_vers_coffre", QStringLiteral("Caisse → Coffre"), false, true, false},
        {"caisse_vers_caisse", QStringLiteral("Caisse → Caisse"), false, true, true},
        {"coffre_vers_banque", QStringLiteral("Coffre → Banque"), true, false, false},
        {"banque_vers_coffre", QStringLiteral("Banque → Coffre"), true, false, false},
    };
    return kinds;
}

// --- Movement dialog -----------------------------------------------------------------------------

CoffreMouvementDialog::CoffreMouvementDialog(const QList<Json>& comptesBanque, const QList<Json>& guichets, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("coffreMouvementDialog"));
    setWindowTitle(QStringLiteral("Nouveau mouvement"));
    setModal(true);
    setMinimumWidth(480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(8);
    auto* title = makeLabel(QStringLiteral("Nouveau mouvement"), this, {.title = "h4"});
    layout->addWidget(title);
    auto label = [this](const QString& t, QWidget* parent) {
        auto* l = new QLabel(t, parent ? parent : this);
        l->setProperty("fieldLabel", true);
        return l;
    };

    layout->addWidget(label(QStringLiteral("Type"), this));
    _type = new QComboBox(this);
    _type->setObjectName(QStringLiteral("coffreMouvementType"));
    for (const auto& kind : coffreMouvementKinds()) _type->addItem(kind.label, QString::fromLatin1(kind.code));
    // Chosen before the signal is connected, so _render() does not run while the boxes it shows
    // and hides do not exist yet.
    _type->setCurrentIndex(3);  // "coffre_vers_banque"
    layout->addWidget(_type);

    layout->addWidget(label(QStringLiteral("Montant"), this));
    _montant = new QLineEdit(this);
    _montant->setObjectName(QStringLiteral("coffreMouvementMontant"));
    _montant->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    ThousandsSeparatorInputFormatter::attach(_montant);
    layout->addWidget(_montant);

    _bankBox = new QWidget(this);
    auto* bankLayout = new QVBoxLayout(_bankBox);
    bankLayout->setContentsMargins(0, 0, 0, 0);
    bankLayout->addWidget(label(QStringLiteral("Compte bancaire"), _bankBox));
    _bank = new QComboBox(_bankBox);
    _bank->setObjectName(QStringLiteral("coffreMouvementBank"));
    _bank->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const Json& compte : comptesBanque) {
        const QString code = text(compte, "CodeCompteBanque");
        const QString libelle = text(compte, "LibelleCompte");
        // The user sees the name, or the code when there is no name. The code is stored as the
        // item's data, and that is what request() sends.
        _bank->addItem(libelle.isEmpty() ? code : libelle, code);
    }
    // A combo box selects its first item when items are added to an empty one. Going back to -1
    // forces a deliberate choice, and request() takes a negative index as nothing chosen.
    _bank->setCurrentIndex(-1);
    bankLayout->addWidget(_bank);
    layout->addWidget(_bankBox);

    _deskBox = new QWidget(this);
    auto* deskLayout = new QVBoxLayout(_deskBox);
    deskLayout->setContentsMargins(0, 0, 0, 0);
    // Builds the source and the destination list from the same desks. The item's data is the
    // desk's index, so two desks with the same operator remain distinct.
    auto deskCombo = [&](const QString& name, QWidget* box) {
        auto* combo = new QComboBox(box);
        combo->setObjectName(name);
        // As wide as its longest desk: a combo cuts its text without an ellipsis.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        for (const Json& g : guichets) {
            QString operateur = text(g, "Operateur").trimmed();
            const QString login = text(g, "LoginOp");
            // A blank operator name is replaced by the login: with login "c01" the entry begins
            // "c01 · caisse c01".
            if (operateur.isEmpty()) operateur = login;
            combo->addItem(
                operateur + QStringLiteral(" · caisse ") + login + QStringLiteral(" · ") + formatMoney(json::number(g, "Solde")),
                text(g, "IndexGuichet"));
        }
        // Without this, both lists would start on the same first desk.
        combo->setCurrentIndex(-1);
        return combo;
    };
    _sourceBox = new QWidget(_deskBox);
    auto* sourceLayout = new QVBoxLayout(_sourceBox);
    sourceLayout->setContentsMargins(0, 0, 0, 0);
    sourceLayout->addWidget(label(QStringLiteral("Caisse source"), _sourceBox));
    _source = deskCombo(QStringLiteral("coffreMouvementSource"), _sourceBox);
    sourceLayout->addWidget(_source);
    _destBox = new QWidget(_deskBox);
    auto* destLayout = new QVBoxLayout(_destBox);
    destLayout->setContentsMargins(0, 0, 0, 0);
    destLayout->addWidget(label(QStringLiteral("Caisse destinataire"), _destBox));
    _dest = deskCombo(QStringLiteral("coffreMouvementDest"), _destBox);
    destLayout->addWidget(_dest);
    _noDesk = new QLabel(QStringLiteral("Aucune caisse ouverte."), _deskBox);
    _noDesk->setObjectName(QStringLiteral("coffreMouvementNoDesk"));
    _noDesk->setProperty("tone", QString::fromLatin1(toneName(Tone::danger)));
    // The warning sits inside _deskBox, so it is seen when there is no open desk and the chosen
    // kind involves desks. It stays hidden for bank movements.
    _noDesk->setVisible(guichets.isEmpty());
    deskLayout->addWidget(_sourceBox);
    deskLayout->addWidget(_destBox);
    deskLayout->addWidget(_noDesk);
    layout->addWidget(_deskBox);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    _cancel = new QPushButton(QStringLiteral("Annuler"), this);
    _cancel->setObjectName(QStringLiteral("coffreMouvementCancel"));
    _cancel->setProperty("secondaryButton", true);
    // Push buttons in a dialog are auto-default, which lets a focused one take the Enter key as
    // default. Turning this off keeps "Enregistrer" as the default button.
    _cancel->setAutoDefault(false);
    _save = new QPushButton(QStringLiteral("Enregistrer"), this);
    _save->setDefault(true);
    _save->setObjectName(QStringLiteral("coffreMouvementSave"));
    buttons->addWidget(_cancel);
    buttons->addWidget(_save);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(_type, &QComboBox::currentIndexChanged, this, [this] { _render(); });
    connect(_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Here request() serves as the test that the form is complete. The signal carries no data, so
    // the page calls request() again, and the dialog stays open until the page has its result.
    connect(_save, &QPushButton::clicked, this, [this] {
        if (request()) emit submitted();
    });
    _render();
}

// The index is -1 when nothing is selected; that falls back to kind 3, the one the dialog opens
// with. The reference stays valid because the list is a static that is not changed.
const CoffreMouvementKind& CoffreMouvementDialog::_kind() const {
    const auto& kinds = coffreMouvementKinds();
    const int index = _type->currentIndex();
    return kinds[index >= 0 && index < kinds.size() ? index : 3];
}

// A bank kind shows the account list and hides the desks. The other kinds do the opposite, with
// one desk list or two.
void CoffreMouvementDialog::_render() {
    const auto& kind = _kind();
    _bankBox->setVisible(kind.bank);
    _deskBox->setVisible(!kind.bank);
    // For the three desk kinds these tests on the code agree with needsSource and needsDest. A new
    // desk kind has to keep the two in step, or request() would insist on a field the user cannot
    // see.
    _sourceBox->setVisible(!kind.bank && kind.code != QLatin1String("coffre_vers_caisse"));
    _destBox->setVisible(!kind.bank && kind.code != QLatin1String("caisse_vers_coffre"));
    // Shown: the dialog takes the height of the fields of this kind (no gap where the fields of the
    // kind before were) and widens for a longer text (its least width is its own, not the fields').
    if (isVisible()) {
        // Inner boxes first: each passes its new size up to the box that holds it.
        for (QWidget* box : {_deskBox, _bankBox, static_cast<QWidget*>(this)}) box->layout()->activate();
        // Read once the layouts are active, since an earlier hint could still count the fields
        // just hidden. The width can grow but not shrink: at 600 wide, a hint of 480 by 300 gives
        // 600 by 300.
        const QSize fit = sizeHint();
        resize(std::max(width(), fit.width()), fit.height());
    }
}

// Builds the body from the fields, or returns nothing while the form is incomplete. It changes
// nothing in the dialog, so it can be both the test behind the save button and the source of what
// the page sends.
std::optional<CoffreMouvementDialog::Request> CoffreMouvementDialog::request() const {
    const auto montant = parseAmountInput(_montant->text());
    // An amount that cannot be parsed, zero and a negative amount are all refused.
    if (!montant || *montant <= 0) return std::nullopt;
    const auto& kind = _kind();
    const bool hasBank = _bank->currentIndex() >= 0;
    const bool hasSource = _source->currentIndex() >= 0;
    const bool hasDest = _dest->currentIndex() >= 0;
    Json body = Json::object();
    body["type"] = kind.code;
    // Bank kinds return from this branch, so a desk chosen earlier under another kind does not get
    // into their body.
    if (kind.bank) {
        if (!hasBank) return std::nullopt;
        body["CodeCompteBanque"] = toJson(_bank->currentData().toString());
        body["Montant"] = *montant;
        // The flag picks the call in _record(): false leads to createMouvement(), true to
        // createMouvementCaisse().
        return Request{false, body};
    }
    // Under "coffre_vers_caisse" a missing destination stops the request, while a missing source
    // does not matter.
    if ((kind.needsSource && !hasSource) || (kind.needsDest && !hasDest)) return std::nullopt;
    // Only the desks of this kind: one chosen under another kind stays out of the body.
    if (kind.needsSource && hasSource)
        body["GuichetSrce"] = parseIntegerText(_source->currentData().toString().toStdString()).value_or(0);
    // The list holds the desk's index as text and the body carries it as a number: "7" is sent as
    // 7.
    if (kind.needsDest && hasDest)
        body["GuichetDest"] = parseIntegerText(_dest->currentData().toString().toStdString()).value_or(0);
    body["Montant"] = *montant;
    return Request{true, body};
}

// Locks the buttons but not the fields. Typing during the call does not alter what is sent,
// because _record() has taken the body before it calls this.
void CoffreMouvementDialog::setBusy(bool busy) {
    _save->setEnabled(!busy);
    _cancel->setEnabled(!busy);
}

// --- Page ----------------------------------------------------------------------------------------

CoffrePage::CoffrePage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent), _container(container), _view(new StateView(this)), _loader(this, _view) {
    setObjectName(QStringLiteral("coffrePage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Tresorerie"), this);
    title->setObjectName(QStringLiteral("pageTitle"));
    header->addWidget(title);
    header->addStretch();
    _mouvementButton = makeButton(QStringLiteral("Mouvement"), ButtonKind::primaryMedium, QStringLiteral("coffreMouvementButton"),
                                  this, IconId::swap);
    header->addWidget(_mouvementButton);
    _refresh = makeIconButton(IconId::refresh, QStringLiteral("Actualiser"), QStringLiteral("coffreRefresh"), this, 22);
    header->addWidget(_refresh);
    layout->addLayout(header);

    _view->setErrorIconShown(false);
    _view->setErrorDetailTone(Tone::danger);
    _view->errorText()->setObjectName(QStringLiteral("coffreError"));
    auto* scroll = new QScrollArea(_view);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Created without a parent because setWidget() gives it to the scroll area, which then owns
    // it. _buildContent() empties and refills its layout, while the host itself stays.
    _contentHost = new QWidget;
    _contentHost->setObjectName(QStringLiteral("coffreContent"));
    _contentLayout = new QVBoxLayout(_contentHost);
    // Room between the cards and the scroll bar.
    _contentLayout->setContentsMargins(0, 0, 12, 0);
    _contentLayout->setSpacing(16);
    scroll->setWidget(_contentHost);
    _view->setContent(scroll);
    layout->addWidget(_view, 1);

    connect(_refresh, &QToolButton::clicked, this, [this] { _load(); });
    connect(_mouvementButton, &QPushButton::clicked, this, [this] { _showMouvementDialog(); });
    // A change of abilities updates the movement button alone. Access to the figures is judged in
    // _load().
    _container.state(currentAbilitiesProvider).watch(this, [this] { _render(); });
    _render();
    _load();
}

QString CoffrePage::_money(const Json* value) { return formatMoney(json::number(value)); }

// Access is checked before anything is requested, so a refused operator causes no read.
QCoro::Task<> CoffrePage::_load() {
    Container& container = _container;
    if (!canAccessCoffre(container.read(currentAbilitiesProvider), container.read(currentOperateurProvider))) {
        // A load may still be running from before the refusal. It is cancelled first so that its
        // result does not replace the message.
        _loader.cancel();
        _accessError = QStringLiteral("Accès réservé au rôle Opérations.");
        _view->showError(*_accessError);
        co_return;
    }
    // Clears a refusal left by an earlier call, now that access is granted.
    _accessError.reset();
    auto& source = container.read(coffreRemoteDataSourceProvider);
    auto loading = _loader.load([&source] { return readCoffre(source); },
                                [this](CoffreReads reads) {
                                    // Reached with all three answers, since readCoffre() throws
                                    // otherwise, so the figures, desks and movements held come
                                    // from the same load. The desks are not drawn on the page;
                                    // they are kept for the movement dialog.
                                    _position = std::move(reads.position);
                                    _guichets = listUnderData(reads.guichets);
                                    _mouvements = listUnderData(reads.mouvements);
                                    _buildContent();
                                });
    co_await loading;
}

QWidget* CoffrePage::_summaryCard(const QString& label, const Json* value, const char* colour) {
    auto* frame = new Card(_contentHost, QStringLiteral("coffreSummary"));
    auto* layout = frame->column(0, 4);
    layout->setContentsMargins(20, 16, 20, 16);
    auto* caption = makeLabel(label, frame, {.size = "small", .tone = Tone::muted});
    auto* amount = makeLabel(formatMoney(json::number(value)), frame, {.title = "h3", .colour = colour});
    amount->setObjectName(QStringLiteral("coffreSummaryValue"));
    // The summary amounts share one object name, and this property tells them apart.
    amount->setProperty("summaryLabel", label);
    layout->addWidget(caption);
    layout->addWidget(amount);
    return frame;
}

// Empties the layout and builds every card and table again, so no pointer to a widget made here
// should be kept from one load to the next.
void CoffrePage::_buildContent() {
    clearLayout(_contentLayout);
    // Until a first load has succeeded there is no position, and the page stays without content.
    if (!_position) return;
    const Json& p = *_position;

    auto* figures = new QHBoxLayout;
    figures->setSpacing(16);
    figures->addWidget(_summaryCard(QStringLiteral("Solde Coffre"), json::member(p, "solde_coffre"), "success"));
    figures->addWidget(_summaryCard(QStringLiteral("Total Banques"), json::member(p, "total_banque"), "info"));
    figures->addWidget(_summaryCard(QStringLiteral("Liquidite Totale"), json::member(p, "liquidite_totale"), "heading"));
    _contentLayout->addLayout(figures);

    // Bank accounts.
    _contentLayout->addWidget(sectionTitle(QStringLiteral("Comptes bancaires"), _contentHost));
    auto* banks = new DataTable(QStringLiteral("coffreBankTable"), _contentHost);
    auto* bankModel = new RecordTableModel<Json>(
        {
            // The code is the copyable text laid over its cell.
            {QStringLiteral("Code"), [](const Json&) { return TableCell(); }},
            {QStringLiteral("Libelle"), [](const Json& c) { return TableCell(text(c, "LibelleCompte")); }},
            {QStringLiteral("Banque"), [](const Json& c) { return TableCell(text(c, "Banque")); }},
            {QStringLiteral("Solde"), [](const Json& c) { return TableCell(formatMoney(json::number(c, "Solde"))); },
             ColumnAlign::right},
        },
        banks);
    banks->setTableModel(bankModel);
    banks->setShowAllRows(true);
    QList<Json> comptes;
    for (const auto& c : json::list(p, "comptes_banque")) comptes.push_back(c);
    bankModel->setRows(comptes);
    // Done after setRows(), so that code r lies over row r. Column 0 is "Code", which the model
    // leaves empty for this text.
    for (int r = 0; r < comptes.size(); ++r) {
        auto* code = new CopyableText(text(comptes[r], "CodeCompteBanque"), std::nullopt);
        code->setProperty("emphasis", QStringLiteral("semibold"));
        banks->setCellWidget(r, 0, code);
    }
    _contentLayout->addWidget(banks);

    // Vault movements.
    _contentLayout->addWidget(sectionTitle(QStringLiteral("Mouvements du coffre"), _contentHost));
    if (_mouvements.isEmpty()) {
        auto* none = makeLabel(QStringLiteral("Aucun mouvement de coffre."), _contentHost, {.tone = Tone::muted});
        none->setObjectName(QStringLiteral("coffreNoMouvement"));
        _contentLayout->addWidget(none);
    } else {
        auto* table = new DataTable(QStringLiteral("coffreMouvementTable"), _contentHost);
        // Makes the cell function for one amount column. It captures the key as a bare pointer,
        // which holds because the keys given are string literals; a key from a temporary string
        // would dangle by the time a cell is drawn.
        auto money = [](const char* key) { return [key](const Json& m) { return TableCell(_money(json::member(m, key))); }; };
        auto* model = new RecordTableModel<Json>(
            {
                {QStringLiteral("N°"), [](const Json& m) { return TableCell(text(m, "CodeMouvement")); }},
                {QStringLiteral("Date"), [](const Json& m) { return TableCell(json::text(m, "DateSaisie").value_or(kDash)); }},
                {QStringLiteral("Débit"), money("Debit"), ColumnAlign::right},
                {QStringLiteral("Crédit"), money("Credit"), ColumnAlign::right},
                {QStringLiteral("Solde après"), money("Solde"), ColumnAlign::right},
                {QStringLiteral("Opérateur"),
                 [](const Json& m) { return TableCell(json::text(m, "Operateur").value_or(kDash)); }},
            },
            table);
        table->setTableModel(model);
        table->setShowAllRows(true);
        table->setRowsActivatable(true);
        model->setRows(_mouvements);
        // Looks the row up in _mouvements, the list the model was filled from, and ignores a row
        // outside it.
        connect(table, &DataTable::rowActivated, this, [this](int row) {
            if (row < 0 || row >= _mouvements.size()) return;
            const Json* code = json::member(_mouvements[row], "CodeMouvement");
            // The code is passed on as the Json value found in the row, so a number stays a number
            // in the request. A row without the key passes a default Json().
            _showMouvementDetail(code ? *code : Json());
        });
        _contentLayout->addWidget(table);
    }
    _contentLayout->addStretch();
}

QWidget* CoffrePage::_detailRow(const QString& label, const QString& value, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("coffreDetailRow"));
    // The rows share one object name as well, so label and value are repeated as properties by
    // which a single row can be found.
    row->setProperty("rowLabel", label);
    row->setProperty("rowValue", value);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    auto* l = makeLabel(label, row, {.tone = Tone::muted});
    l->setFixedWidth(140);
    auto* v = makeLabel(value, row, {.emphasis = "semibold"});
    // Lets the user select a value with the mouse and copy it.
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(l);
    layout->addWidget(v, 1);
    return row;
}

// The code is taken by value because the caller goes on at the first wait; a reference to its
// temporary would dangle when the coroutine resumes.
QCoro::Task<> CoffrePage::_showMouvementDetail(Json code) {
    QPointer self(this);
    Container& container = _container;
    try {
        const Json m = co_await container.read(coffreRemoteDataSourceProvider).getMouvement(code);
        // The page was destroyed during the wait. There is nothing left to parent the dialog to,
        // so the answer is dropped.
        if (!self) co_return;
        auto* dialog = new QDialog(this);
        dialog->setObjectName(QStringLiteral("coffreMouvementDetail"));
        // The dialog deletes itself on closing, which is why no pointer to it is kept.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        const QString codeText = json::text(&code).value_or(QString());
        const QString title = QStringLiteral("Mouvement coffre #") + codeText;
        dialog->setWindowTitle(title);
        dialog->setMinimumWidth(420);
        auto* layout = new QVBoxLayout(dialog);
        layout->setContentsMargins(24, 24, 24, 20);
        auto* heading = makeLabel(title, dialog, {.title = "h4"});
        heading->setObjectName(QStringLiteral("coffreMouvementDetailTitle"));
        layout->addWidget(heading);
        // Captures the answer by reference, which is enough because the labels are filled before
        // the coroutine ends.
        auto orDash = [&](const char* key) { return json::text(m, key).value_or(kDash); };
        layout->addWidget(_detailRow(QStringLiteral("Date"), orDash("DateSaisie"), dialog));
        layout->addWidget(_detailRow(QStringLiteral("Débit"), _money(json::member(m, "Debit")), dialog));
        layout->addWidget(_detailRow(QStringLiteral("Crédit"), _money(json::member(m, "Credit")), dialog));
        layout->addWidget(_detailRow(QStringLiteral("Solde après"), _money(json::member(m, "Solde")), dialog));
        layout->addWidget(_detailRow(QStringLiteral("Guichet"), orDash("Guichet"), dialog));
        layout->addWidget(_detailRow(QStringLiteral("Compte bancaire"), orDash("CodeCompteBanque"), dialog));
        layout->addWidget(_detailRow(QStringLiteral("Référence caisse"), orDash("CodeBrouillard"), dialog));
        layout->addWidget(_detailRow(QStringLiteral("Opérateur"), orDash("Operateur"), dialog));
        auto* close = new QPushButton(QStringLiteral("Fermer"), dialog);
        close->setObjectName(QStringLiteral("coffreMouvementDetailClose"));
        close->setProperty("secondaryButton", true);
        connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
        layout->addWidget(close, 0, Qt::AlignRight);
        // Opens without blocking, so the coroutine finishes while the dialog is still on screen.
        dialog->open();
    } catch (...) {
        const auto error = std::current_exception();
        // The error is still shown when the page is gone, only without a parent.
        showError(self ? self.data() : nullptr, error);
    }
}

// The dialog works on the accounts and desks of the last load. Before a first load has succeeded
// both lists are empty, so request() returns nothing and no movement can be sent.
void CoffrePage::_showMouvementDialog() {
    QList<Json> comptes;
    if (_position)
        for (const auto& c : json::list(*_position, "comptes_banque")) comptes.push_back(c);
    QPointer dialog = new CoffreMouvementDialog(comptes, _guichets, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The lambda holds a QPointer, which turns null when the dialog deletes itself. With the page
    // as context, the connection also ends with the page.
    connect(dialog, &CoffreMouvementDialog::submitted, this, [this, dialog] { _record(dialog); });
    dialog->open();
}

QCoro::Task<> CoffrePage::_record(QPointer<CoffreMouvementDialog> dialog) {
    // Turns away a second submission while one is under way. The flag is set before the first
    // co_await, so no other call can slip in between the test and the setting.
    if (!dialog || _recording) co_return;
    // Taken before the wait: what is sent is the form as it was at this moment.
    const auto request = dialog->request();
    if (!request) co_return;
    QPointer self(this);
    Container& container = _container;
    _recording = true;
    dialog->setBusy(true);
    try {
        auto& source = container.read(coffreRemoteDataSourceProvider);
        if (request->caisse) {
            co_await source.createMouvementCaisse(request->body);
        } else {
            co_await source.createMouvement(request->body);
        }
        // Tested on its own because the dialog can be closed while the page lives on. The dialog
        // is a child of the page, so when the page is gone this pointer is null too.
        if (dialog) dialog->accept();
        // From here on members are used, _recording included, and they no longer exist if the page
        // was destroyed.
        if (!self) co_return;
        _recording = false;
        // Not awaited: the reload runs on its own while the message appears, and brings in the new
        // balances and the new movement.
        _load();
        showMessage(this, QStringLiteral("Mouvement enregistre"), MessageStyle{MessageColors::success, 4000});
    } catch (...) {
        const auto error = std::current_exception();
        // Without the page, the error is shown with no parent and the coroutine ends before
        // touching a member.
        if (!self) {
            showError(nullptr, error);
            co_return;
        }
        _recording = false;
        // The dialog stays open with its fields as they were, so the user can correct them or send
        // again.
        if (dialog) dialog->setBusy(false);
        showError(this, error);
    }
}

// Runs at construction and on each change of abilities. The cards and tables are left to
// _buildContent().
void CoffrePage::_render() {
    _mouvementButton->setVisible(hasPermission(_container.read(currentAbilitiesProvider), QStringLiteral("coffre:mouvement")));
}

}  // namespace veltra
