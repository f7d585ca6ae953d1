#include "ui/pages/vault/coffre_page.h"

#include "data_sources/remote/coffre_remote_data_source.h"
#include "models/json_reader.h"
#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "ui/controls/amount_input.h"
#include "ui/controls/copyable_text.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/spinner.h"
#include "ui/pages/teller/teller_widgets.h"
#include "ui/router/page_registry.h"
#include "ui/theme/app_theme.h"
#include "utils/formatters.h"
#include "utils/permissions.h"
#include "ui/theme/keyboard_focus.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(CoffrePage);

namespace {

enum StackIndex { kLoading, kError, kContent, kEmpty };

const QString kDash = QStringLiteral("—");

QList<Json> listUnderData(const Json& answer) {
    QList<Json> rows;
    if (const Json* data = json::member(answer, "data"); data && data->is_array())
        for (const auto& row : *data) rows.push_back(row);
    return rows;
}

QString text(const Json& object, const char* key) { return json::text(object, key).value_or(QString()); }

QTableWidget* makeTable(const QStringList& headers, QWidget* parent, const QString& name) {
    auto* table = new QTableWidget(0, int(headers.size()), parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(40);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setShowGrid(false);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return table;
}

// Grows the table to show every row (the page scrolls as a whole).
void fitHeight(QTableWidget* table) {
    int h = table->horizontalHeader()->height() + 2 * table->frameWidth() + 4;
    for (int r = 0; r < table->rowCount(); ++r) h += table->rowHeight(r);
    if (table->horizontalScrollBar()->isVisible() || table->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        h += table->horizontalScrollBar()->sizeHint().height();
    table->setFixedHeight(h);
}

QTableWidgetItem* cell(const QString& value, bool right = false) {
    auto* item = new QTableWidgetItem(value);
    item->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return item;
}

QLabel* sectionTitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold;"));
    return label;
}

}  // namespace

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
    auto* title = new QLabel(QStringLiteral("Nouveau mouvement"), this);
    title->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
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
    for (const Json& compte : comptesBanque) {
        const QString code = text(compte, "CodeCompteBanque");
        const QString libelle = text(compte, "LibelleCompte");
        _bank->addItem(libelle.isEmpty() ? code : libelle, code);
    }
    _bank->setCurrentIndex(-1);
    bankLayout->addWidget(_bank);
    layout->addWidget(_bankBox);

    _deskBox = new QWidget(this);
    auto* deskLayout = new QVBoxLayout(_deskBox);
    deskLayout->setContentsMargins(0, 0, 0, 0);
    auto deskCombo = [&](const QString& name, QWidget* box) {
        auto* combo = new QComboBox(box);
        combo->setObjectName(name);
        for (const Json& g : guichets) {
            QString operateur = text(g, "Operateur").trimmed();
            const QString login = text(g, "LoginOp");
            if (operateur.isEmpty()) operateur = login;
            combo->addItem(operateur + QStringLiteral(" · caisse ") + login + QStringLiteral(" · ") +
                               formatMoney(json::number(g, "Solde")),
                           text(g, "IndexGuichet"));
        }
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
    _noDesk->setStyleSheet(QStringLiteral("color: #D32F2F;"));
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
    _cancel->setAutoDefault(false);
    _save = new QPushButton(QStringLiteral("Enregistrer"), this);
    _save->setDefault(true);
    _save->setObjectName(QStringLiteral("coffreMouvementSave"));
    _save->setStyleSheet(QStringLiteral("QPushButton { font-size: 11pt; padding: 10px 18px; }"));
    buttons->addWidget(_cancel);
    buttons->addWidget(_save);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(_type, &QComboBox::currentIndexChanged, this, [this] { _render(); });
    connect(_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_save, &QPushButton::clicked, this, [this] {
        if (request()) emit submitted();
    });
    _render();
}

const CoffreMouvementKind& CoffreMouvementDialog::_kind() const {
    const auto& kinds = coffreMouvementKinds();
    const int index = _type->currentIndex();
    return kinds[index >= 0 && index < kinds.size() ? index : 3];
}

void CoffreMouvementDialog::_render() {
    const auto& kind = _kind();
    _bankBox->setVisible(kind.bank);
    _deskBox->setVisible(!kind.bank);
    _sourceBox->setVisible(!kind.bank && kind.code != QLatin1String("coffre_vers_caisse"));
    _destBox->setVisible(!kind.bank && kind.code != QLatin1String("caisse_vers_coffre"));
}

std::optional<CoffreMouvementDialog::Request> CoffreMouvementDialog::request() const {
    const auto montant = parseAmountInput(_montant->text());
    if (!montant || *montant <= 0) return std::nullopt;
    const auto& kind = _kind();
    const bool hasBank = _bank->currentIndex() >= 0;
    const bool hasSource = _source->currentIndex() >= 0;
    const bool hasDest = _dest->currentIndex() >= 0;
    Json body = Json::object();
    body["type"] = kind.code;
    if (kind.bank) {
        if (!hasBank) return std::nullopt;
        body["CodeCompteBanque"] = toJson(_bank->currentData().toString());
        body["Montant"] = *montant;
        return Request{false, body};
    }
    if ((kind.needsSource && !hasSource) || (kind.needsDest && !hasDest)) return std::nullopt;
    // Only the desks of this kind: one chosen under another kind stays out of the body.
    if (kind.needsSource && hasSource)
        body["GuichetSrce"] = parseIntegerText(_source->currentData().toString().toStdString()).value_or(0);
    if (kind.needsDest && hasDest)
        body["GuichetDest"] = parseIntegerText(_dest->currentData().toString().toStdString()).value_or(0);
    body["Montant"] = *montant;
    return Request{true, body};
}

void CoffreMouvementDialog::setBusy(bool busy) {
    _save->setEnabled(!busy);
    _cancel->setEnabled(!busy);
}

// --- Page ----------------------------------------------------------------------------------------

CoffrePage::CoffrePage(Container& container, const RouteParams&, QWidget* parent) : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("coffrePage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Tresorerie"), this);
    title->setObjectName(QStringLiteral("pageTitle"));
    header->addWidget(title);
    header->addStretch();
    _mouvementButton = new QPushButton(teller::glyphIcon(QStringLiteral("⇄"), Qt::white), QStringLiteral("Mouvement"), this);
    _mouvementButton->setObjectName(QStringLiteral("coffreMouvementButton"));
    _mouvementButton->setStyleSheet(QStringLiteral("QPushButton { font-size: 11pt; padding: 10px 18px; }"));
    header->addWidget(_mouvementButton);
    _refresh = teller::iconButton(QStringLiteral("⟳"), QStringLiteral("Actualiser"), QStringLiteral("coffreRefresh"), this);
    header->addWidget(_refresh);
    layout->addLayout(header);

    _stack = new QStackedWidget(this);
    auto* loading = new QWidget(_stack);
    auto* loadingLayout = new QVBoxLayout(loading);
    _spinner = new Spinner(loading, 32, teller::kAccent);
    loadingLayout->addWidget(_spinner, 0, Qt::AlignCenter);
    _stack->addWidget(loading);
    _errorLabel = new QLabel(_stack);
    _errorLabel->setObjectName(QStringLiteral("coffreError"));
    _errorLabel->setAlignment(Qt::AlignCenter);
    _errorLabel->setWordWrap(true);
    _errorLabel->setStyleSheet(QStringLiteral("color: #D32F2F; font-size: 11pt;"));
    _stack->addWidget(_errorLabel);
    auto* scroll = new QScrollArea(_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    _contentHost = new QWidget;
    _contentHost->setObjectName(QStringLiteral("coffreContent"));
    _contentLayout = new QVBoxLayout(_contentHost);
    _contentLayout->setContentsMargins(0, 0, 0, 0);
    _contentLayout->setSpacing(16);
    scroll->setWidget(_contentHost);
    _stack->addWidget(scroll);
    _stack->addWidget(new QWidget(_stack));
    layout->addWidget(_stack, 1);

    connect(_refresh, &QToolButton::clicked, this, [this] { _load(); });
    connect(_mouvementButton, &QPushButton::clicked, this, [this] { _showMouvementDialog(); });
    _container.state(currentAbilitiesProvider).watch(this, [this] { _render(); });
    _render();
    _load();
}

std::optional<double> CoffrePage::_toDouble(const Json* value) {
    if (!value) return std::nullopt;
    if (value->is_number()) return value->get<double>();
    const std::string t = value->is_string() ? value->get<std::string>() : value->dump();
    return parseNumberLiteral(t);
}

QString CoffrePage::_money(const Json* value) { return formatMoney(_toDouble(value)); }

QCoro::Task<> CoffrePage::_load() {
    QPointer self(this);
    Container& container = _container;
    const int seq = ++_loadSeq;
    if (!canAccessCoffre(container.read(currentAbilitiesProvider), container.read(currentOperateurProvider))) {
        _loading = false;
        _error = QStringLiteral("Accès réservé au rôle Opérations.");
        _render();
        co_return;
    }
    _loading = true;
    _error.reset();
    _render();
    auto& source = container.read(coffreRemoteDataSourceProvider);
    // The three reads run together; the load waits for all of them.
    auto positionTask = source.getPosition();
    auto guichetsTask = source.getGuichetsOuverts();
    auto mouvementsTask = source.getMouvements();
    std::exception_ptr firstError;
    Json position, guichets, mouvements;
    try {
        position = co_await std::move(positionTask);
    } catch (...) {
        if (!firstError) firstError = std::current_exception();
    }
    try {
        guichets = co_await std::move(guichetsTask);
    } catch (...) {
        if (!firstError) firstError = std::current_exception();
    }
    try {
        mouvements = co_await std::move(mouvementsTask);
    } catch (...) {
        if (!firstError) firstError = std::current_exception();
    }
    if (firstError) {
        qDebug().noquote() << "ERROR: " + errorLogText(firstError);
        if (!self) co_return;
        if (seq != _loadSeq) co_return;
        showError(this, firstError);
        _error = errorText(firstError);
        _loading = false;
        _render();
        co_return;
    }
    if (!self || seq != _loadSeq) co_return;
    _position = position;
    _guichets = listUnderData(guichets);
    _mouvements = listUnderData(mouvements);
    _loading = false;
    _render();
}

QWidget* CoffrePage::_summaryCard(const QString& label, const Json* value, const QColor& color) {
    auto* frame = teller::card(_contentHost, QStringLiteral("coffreSummary"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(20, 16, 20, 16);
    auto* caption = new QLabel(label, frame);
    caption->setStyleSheet(QStringLiteral("color: #64748B; font-size: 9pt; border: none;"));
    auto* amount = new QLabel(formatMoney(json::number(value)), frame);
    amount->setObjectName(QStringLiteral("coffreSummaryValue"));
    amount->setProperty("summaryLabel", label);
    amount->setStyleSheet(QStringLiteral("color: %1; font-size: 16pt; font-weight: bold; border: none;").arg(cssColor(color)));
    layout->addWidget(caption);
    layout->addWidget(amount);
    return frame;
}

void CoffrePage::_buildContent() {
    teller::clearLayout(_contentLayout);
    if (!_position) return;
    const Json& p = *_position;

    auto* figures = new QHBoxLayout;
    figures->setSpacing(16);
    figures->addWidget(_summaryCard(QStringLiteral("Solde Coffre"), json::member(p, "solde_coffre"), teller::kGreen));
    figures->addWidget(_summaryCard(QStringLiteral("Total Banques"), json::member(p, "total_banque"), QColor(0x19, 0x76, 0xD2)));
    figures->addWidget(
        _summaryCard(QStringLiteral("Liquidite Totale"), json::member(p, "liquidite_totale"), QColor(0x1B, 0x5E, 0x20)));
    _contentLayout->addLayout(figures);

    // Bank accounts.
    _contentLayout->addWidget(sectionTitle(QStringLiteral("Comptes bancaires"), _contentHost));
    auto* banks = makeTable({QStringLiteral("Code"), QStringLiteral("Libelle"), QStringLiteral("Banque"), QStringLiteral("Solde")},
                            _contentHost, QStringLiteral("coffreBankTable"));
    banks->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    banks->horizontalHeaderItem(3)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QList<Json> comptes;
    if (const Json* list = json::member(p, "comptes_banque"); list && list->is_array())
        for (const auto& c : *list) comptes.push_back(c);
    banks->setRowCount(int(comptes.size()));
    for (int r = 0; r < comptes.size(); ++r) {
        const Json& c = comptes[r];
        auto* codeHolder = new QWidget;
        auto* codeLayout = new QHBoxLayout(codeHolder);
        codeLayout->setContentsMargins(20, 0, 0, 0);
        codeLayout->addWidget(new CopyableText(text(c, "CodeCompteBanque"), QStringLiteral("font-weight: 600;"), codeHolder));
        codeLayout->addStretch();
        banks->setCellWidget(r, 0, codeHolder);
        banks->setItem(r, 1, cell(text(c, "LibelleCompte")));
        banks->setItem(r, 2, cell(text(c, "Banque")));
        banks->setItem(r, 3, cell(formatMoney(json::number(c, "Solde")), true));
    }
    fitHeight(banks);
    _contentLayout->addWidget(banks);

    // Vault movements.
    _contentLayout->addWidget(sectionTitle(QStringLiteral("Mouvements du coffre"), _contentHost));
    if (_mouvements.isEmpty()) {
        auto* none = new QLabel(QStringLiteral("Aucun mouvement de coffre."), _contentHost);
        none->setObjectName(QStringLiteral("coffreNoMouvement"));
        none->setStyleSheet(QStringLiteral("color: #64748B;"));
        _contentLayout->addWidget(none);
    } else {
        auto* table = makeTable({QStringLiteral("N°"), QStringLiteral("Date"), QStringLiteral("Débit"), QStringLiteral("Crédit"),
                                 QStringLiteral("Solde après"), QStringLiteral("Opérateur")},
                                _contentHost, QStringLiteral("coffreMouvementTable"));
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        table->horizontalHeader()->setStretchLastSection(true);
        for (int c = 2; c <= 4; ++c) table->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setCursor(Qt::PointingHandCursor);
        table->setRowCount(int(_mouvements.size()));
        for (int r = 0; r < _mouvements.size(); ++r) {
            const Json& m = _mouvements[r];
            table->setItem(r, 0, cell(text(m, "CodeMouvement")));
            table->setItem(r, 1, cell(json::text(m, "DateSaisie").value_or(kDash)));
            table->setItem(r, 2, cell(_money(json::member(m, "Debit")), true));
            table->setItem(r, 3, cell(_money(json::member(m, "Credit")), true));
            table->setItem(r, 4, cell(_money(json::member(m, "Solde")), true));
            table->setItem(r, 5, cell(json::text(m, "Operateur").value_or(kDash)));
        }
        fitHeight(table);
        openRowsWithReturn(table);
        connect(table, &QTableWidget::cellClicked, this, [this](int row, int) {
            if (row < 0 || row >= _mouvements.size()) return;
            const Json* code = json::member(_mouvements[row], "CodeMouvement");
            _showMouvementDetail(code ? *code : Json());
        });
        _contentLayout->addWidget(table);
    }
    _contentLayout->addStretch();
}

QWidget* CoffrePage::_detailRow(const QString& label, const QString& value, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("coffreDetailRow"));
    row->setProperty("rowLabel", label);
    row->setProperty("rowValue", value);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    auto* l = new QLabel(label, row);
    l->setStyleSheet(QStringLiteral("color: #64748B;"));
    l->setFixedWidth(140);
    auto* v = new QLabel(value, row);
    v->setStyleSheet(QStringLiteral("font-weight: 600;"));
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(l);
    layout->addWidget(v, 1);
    return row;
}

QCoro::Task<> CoffrePage::_showMouvementDetail(Json code) {
    QPointer self(this);
    Container& container = _container;
    try {
        const Json m = co_await container.read(coffreRemoteDataSourceProvider).getMouvement(code);
        if (!self) co_return;
        auto* dialog = new QDialog(this);
        dialog->setObjectName(QStringLiteral("coffreMouvementDetail"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        const QString codeText = code.is_null() ? QString() : (code.is_string() ? toQString(code) : QString::fromStdString(code.dump()));
        const QString title = QStringLiteral("Mouvement coffre #") + codeText;
        dialog->setWindowTitle(title);
        dialog->setMinimumWidth(420);
        auto* layout = new QVBoxLayout(dialog);
        layout->setContentsMargins(24, 24, 24, 20);
        auto* heading = new QLabel(title, dialog);
        heading->setObjectName(QStringLiteral("coffreMouvementDetailTitle"));
        heading->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
        layout->addWidget(heading);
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
        dialog->open();
    } catch (...) {
        const auto error = std::current_exception();
        showError(self ? self.data() : nullptr, error);
    }
}

void CoffrePage::_showMouvementDialog() {
    QList<Json> comptes;
    if (_position)
        if (const Json* list = json::member(*_position, "comptes_banque"); list && list->is_array())
            for (const auto& c : *list) comptes.push_back(c);
    QPointer dialog = new CoffreMouvementDialog(comptes, _guichets, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &CoffreMouvementDialog::submitted, this, [this, dialog] { _record(dialog); });
    dialog->open();
}

QCoro::Task<> CoffrePage::_record(QPointer<CoffreMouvementDialog> dialog) {
    if (!dialog || _recording) co_return;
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
        if (dialog) dialog->accept();
        if (!self) co_return;
        _recording = false;
        _load();
        showMessage(this, QStringLiteral("Mouvement enregistre"), MessageStyle{MessageColors::success, 4000});
    } catch (...) {
        const auto error = std::current_exception();
        if (!self) {
            showError(nullptr, error);
            co_return;
        }
        _recording = false;
        if (dialog) dialog->setBusy(false);
        showError(this, error);
    }
}

void CoffrePage::_render() {
    _mouvementButton->setVisible(hasPermission(_container.read(currentAbilitiesProvider), QStringLiteral("coffre:mouvement")));
    _spinner->setRunning(_loading);
    if (_loading) {
        _stack->setCurrentIndex(kLoading);
    } else if (_error) {
        _errorLabel->setText(*_error);
        _stack->setCurrentIndex(kError);
    } else if (_position) {
        _buildContent();
        _stack->setCurrentIndex(kContent);
    } else {
        _stack->setCurrentIndex(kEmpty);
    }
}

}  // namespace veltra
