#include "ui/pages/credit/demande_credit_detail_page.h"

#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "ui/controls/system_dialogs.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/message_bar.h"
#include "ui/pages/credit/credit_widgets.h"
#include "ui/router/page_registry.h"
#include "ui/theme/app_theme.h"
#include "ui/router/router.h"
#include "utils/formatters.h"
#include "utils/permissions.h"

#include <QComboBox>
#include <algorithm>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(DemandeCreditDetailPage);

namespace {

const QString kListPath = QStringLiteral("/demandes-credit");

bool present(const std::optional<QString>& text) { return text && !text->isEmpty(); }

QLabel* cardHeading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold; border: none; background: transparent;"));
    return label;
}

QVBoxLayout* cardLayout(QFrame* card) {
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(10);
    return layout;
}

QString buttonStyle(const QColor& color) {
    return QStringLiteral("QPushButton { background: %1; color: white; font-size: 10pt; font-weight: 600;"
                          " border-radius: 8px; padding: 8px 16px; }"
                          "QPushButton:disabled { background: #BDBDBD; }")
        .arg(cssColor(color));
}

}  // namespace

DemandeCreditDetailPage::DemandeCreditDetailPage(Container& container, const RouteParams& params, QWidget* parent)
    : QWidget(parent), _container(container), _id(params.intParam(QStringLiteral("id")).value_or(0)) {
    setObjectName(QStringLiteral("demandeCreditDetailPage"));
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(24, 20, 24, 16);
    _observations = new QPlainTextEdit(this);
    _observations->setObjectName(QStringLiteral("observationsField"));
    _observations->setPlaceholderText(QStringLiteral("Obligatoires pour renvoyer ou refuser"));
    _observations->setTabChangesFocus(true);
    _observations->setFixedHeight(_observations->fontMetrics().lineSpacing() * 3 + 34);
    _observations->hide();
    container.state(currentAbilitiesProvider).watch(this, [this] { _render(); });
    _render();
    // The first load starts once the page is in place, so that a failure is shown over it.
    QTimer::singleShot(0, this, [this] { _load(); });
}

qint64 DemandeCreditDetailPage::_currentStep() const {
    return _demande && _demande->Progression ? *_demande->Progression : 2;
}

QString DemandeCreditDetailPage::_observationsText() const { return _observations->toPlainText().trimmed(); }

QCoro::Task<> DemandeCreditDetailPage::_load() {
    QPointer self(this);
    const int seq = ++_loadSeq;
    _isLoading = true;
    _loadError.reset();
    _render();
    try {
        auto& repository = _container.read(desktopCreditRepositoryProvider);
        DemandeCredit demande = co_await repository.getDemande(_id);
        if (!self) co_return;
        PaginatedResponse<Credit> credits = co_await repository.getCredits(1);
        if (!self || seq != _loadSeq) co_return;
        _demande = std::move(demande);
        _credits = credits.data;
        _isLoading = false;
        _render();
    } catch (...) {
        const auto error = std::current_exception();
        if (self && seq != _loadSeq) {
            showError(nullptr, error);
            co_return;
        }
        showError(self, error);
        if (!self) co_return;
        _loadError = errorText(error);
        _isLoading = false;
        _render();
    }
}

QCoro::Task<> DemandeCreditDetailPage::_simuler() {
    if (!_selectedProduit || !_demande) co_return;
    QPointer self(this);
    const int seq = ++_simulationSeq;
    const QString code = *_selectedProduit;
    const qint64 duree = _demande->DureeMois.value_or(12);
    const double montant = _demande->MontantDemande.value_or(0);
    try {
        SimulationResult result = co_await _container.read(desktopCreditRepositoryProvider).simuler(code, duree, montant);
        if (!self || seq != _simulationSeq) co_return;
        _simulation = std::move(result);
        _renderSchedule();
    } catch (...) {
        // The failure of a choice already replaced by a newer one is only logged.
        const bool current = self && seq == _simulationSeq;
        showError(current ? self.data() : nullptr, std::current_exception());
    }
}

QCoro::Task<> DemandeCreditDetailPage::_runAction(Decision decision, QString observations, QString codeCredit) {
    if (_isBusy) co_return;
    QPointer self(this);
    auto& repository = _container.read(desktopCreditRepositoryProvider);
    const qint64 next = _currentStep() + 1;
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
            co_await _load();
        } else if (decision == Decision::approuver) {
            co_await repository.approveDemande(_id, codeCredit, given);
            if (!self) co_return;
            done(QStringLiteral("Demande de financement approuvée"));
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
        showError(self, std::current_exception());
    }
    if (!self) co_return;
    _isBusy = false;
    _renderBusy();
}

QCoro::Task<bool> DemandeCreditDetailPage::_confirm(QString title, QString text) {
    ConfirmOptions options;
    options.title = std::move(title);
    options.text = std::move(text);
    const std::shared_ptr<SystemDialogs> dialogs = _container.readShared(systemDialogsProvider);
    const bool yes = co_await dialogs->confirm(this, options);
    co_return yes;
}

void DemandeCreditDetailPage::_showWarning(const QString& text) {
    showMessage(this, text, MessageStyle{MessageColors::warning});
}

void DemandeCreditDetailPage::_showSuccess(const QString& text) {
    showMessage(this, text, MessageStyle{MessageColors::success});
}

QCoro::Task<> DemandeCreditDetailPage::_transferer() {
    if (_isBusy || !_demande) co_return;
    const QString observations = _observationsText();
    const QString none;
    co_await _runAction(Decision::transferer, observations, none);
}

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
    if (!self || !confirmed || !_selectedProduit) co_return;
    const QString code = *_selectedProduit;
    const QString observations = _observationsText();
    co_await _runAction(Decision::approuver, observations, code);
}

QCoro::Task<> DemandeCreditDetailPage::_renvoyer() {
    if (_isBusy || !_demande) co_return;
    const QString observations = _observationsText();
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

void DemandeCreditDetailPage::_render() {
    // The observations field outlives the cards it is shown in.
    _observations->hide();
    _observations->setParent(this);
    if (_body) {
        _body->hide();
        _body->deleteLater();
    }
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

void DemandeCreditDetailPage::_buildBody(QWidget* body) {
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    if (_isLoading) {
        addLoadingIndicator(layout, body);
        return;
    }
    if (_loadError || !_demande) {
        auto* error = new QLabel(_loadError.value_or(QString()), body);
        error->setObjectName(QStringLiteral("loadError"));
        error->setAlignment(Qt::AlignCenter);
        error->setWordWrap(true);
        error->setStyleSheet(QStringLiteral("color: #D32F2F;"));
        layout->addStretch();
        layout->addWidget(error);
        layout->addStretch();
        return;
    }
    const DemandeCredit& d = *_demande;

    auto* header = new QHBoxLayout;
    auto* back = makeSymbolButton(QStringLiteral("←"), QStringLiteral("Retour"), QStringLiteral("backButton"), body);
    connect(back, &QToolButton::clicked, this, [this] { _container.read(routerProvider).go(kListPath); });
    auto* title = new QLabel(QStringLiteral("Demande #") + QString::number(d.id) + QStringLiteral(" — ") +
                                 formatMoney(d.MontantDemande),
                             body);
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
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* columns = new QWidget;
    auto* columnsLayout = new QHBoxLayout(columns);
    columnsLayout->setContentsMargins(0, 0, 0, 0);
    columnsLayout->setSpacing(16);
    auto* left = new QVBoxLayout;
    left->setSpacing(16);
    left->addWidget(_buildInfoCard());
    if (d.TypeDemandeur == QStringLiteral("particulier")) left->addWidget(_buildParticulierCard());
    if (d.TypeDemandeur == QStringLiteral("entrepreneur")) left->addWidget(_buildEntrepreneurCard());
    if (d.Statut == QStringLiteral("en_attente")) left->addWidget(_buildActionsCard());
    left->addStretch();
    auto* right = new QVBoxLayout;
    _scheduleHolder = right;
    right->addStretch();
    columnsLayout->addLayout(left, 2);
    columnsLayout->addLayout(right, 3);
    scroll->setWidget(columns);
    layout->addWidget(scroll, 1);
    _renderSchedule();
}

void DemandeCreditDetailPage::_renderSchedule() {
    if (!_scheduleHolder) return;
    if (_scheduleCard) {
        _scheduleCard->hide();
        _scheduleCard->deleteLater();
    }
    _scheduleCard = _buildSimulationCard();
    _scheduleHolder->insertWidget(0, _scheduleCard);
    _scheduleCard->show();
}

void DemandeCreditDetailPage::_renderBusy() {
    for (const auto& button : _actionButtons) {
        if (button) button->setEnabled(!_isBusy);
    }
    if (_busyBar) _busyBar->setVisible(_isBusy);
}

QWidget* DemandeCreditDetailPage::_buildStepper() {
    auto* card = makeCreditCard();
    card->setObjectName(QStringLiteral("stepper"));
    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(20, 16, 20, 12);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(6);
    const qint64 current = _currentStep();
    const bool rejected = _demande && _demande->Statut == QStringLiteral("rejete");
    for (int n = 1; n <= kWorkflowSteps; ++n) {
        const int column = (n - 1) * 2;
        grid->addWidget(_buildStepDot(n, int(std::clamp<qint64>(current, -1, kWorkflowSteps + 1))), 0, column, Qt::AlignHCenter);
        auto* label = new QLabel(workflowShortLabel(n).value_or(QString()), card);
        label->setObjectName(QStringLiteral("stepLabel%1").arg(n));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QColor color = n < current ? CreditColors::darkText : CreditColors::grey;
        bool bold = false;
        if (n == current) {
            color = rejected ? CreditColors::red : CreditColors::green;
            bold = true;
        }
        label->setProperty("labelColor", color.name(QColor::HexRgb));
        label->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 9pt; border: none; background: transparent; %2 }")
                                 .arg(cssColor(color), bold ? QStringLiteral("font-weight: bold;") : QString()));
        grid->addWidget(label, 1, column);
        if (n < kWorkflowSteps) {
            auto* line = new QFrame(card);
            line->setObjectName(QStringLiteral("stepLine%1").arg(n));
            line->setFixedHeight(2);
            line->setMinimumWidth(16);
            const QColor lineColor = n < current ? CreditColors::green : QColor(0xE0, 0xE0, 0xE0);
            line->setProperty("lineColor", lineColor.name(QColor::HexRgb));
            line->setStyleSheet(QStringLiteral("QFrame { background: %1; border: none; }").arg(cssColor(lineColor)));
            grid->addWidget(line, 0, column + 1, Qt::AlignVCenter);
            grid->setColumnStretch(column + 1, 1);
        }
    }
    return card;
}

QWidget* DemandeCreditDetailPage::_buildStepDot(int step, int current) {
    const bool rejected = _demande && _demande->Statut == QStringLiteral("rejete");
    QString state;
    QColor color;
    QString text = QString::number(step);
    if (step < current) {
        state = QStringLiteral("done");
        color = CreditColors::green;
        text = QStringLiteral("✓");
    } else if (step == current) {
        state = rejected ? QStringLiteral("rejected") : QStringLiteral("current");
        color = rejected ? CreditColors::red : CreditColors::green;
    } else {
        state = QStringLiteral("todo");
        color = QColor(0xBD, 0xBD, 0xBD);
    }
    auto* dot = new QLabel(text);
    dot->setObjectName(QStringLiteral("stepDot%1").arg(step));
    dot->setProperty("dotState", state);
    dot->setAlignment(Qt::AlignCenter);
    dot->setFixedSize(32, 32);
    dot->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: 16px; font-weight: bold; border: none; }")
                           .arg(cssColor(color)));
    return dot;
}

QWidget* DemandeCreditDetailPage::_buildStatutChip() {
    const std::optional<QString>& statut = _demande->Statut;
    QLabel* chip;
    if (statut == QStringLiteral("approuve")) {
        chip = makeBadge(QStringLiteral("Approuvé"), CreditColors::green);
    } else if (statut == QStringLiteral("rejete")) {
        chip = makeBadge(QStringLiteral("Refusé"), CreditColors::red);
    } else {
        chip = makeBadge(QStringLiteral("En attente"), CreditColors::orange);
    }
    chip->setObjectName(QStringLiteral("statutChip"));
    return chip;
}

void DemandeCreditDetailPage::_row(QVBoxLayout* layout, const QString& label, const QString& value) {
    auto* row = new QHBoxLayout;
    auto* name = new QLabel(label);
    name->setFixedWidth(170);
    name->setStyleSheet(QStringLiteral("color: #757575; border: none; background: transparent;"));
    auto* text = new QLabel(value);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setStyleSheet(QStringLiteral("font-weight: 600; border: none; background: transparent;"));
    row->addWidget(name, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    layout->addLayout(row);
}

QWidget* DemandeCreditDetailPage::_buildInfoCard() {
    const DemandeCredit& d = *_demande;
    auto* card = makeCreditCard();
    card->setObjectName(QStringLiteral("infoCard"));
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
        note->setStyleSheet(QStringLiteral("QFrame#observationsNote { background: #FFF8E1; border: 1px solid #FFE082; border-radius: 8px; }"));
        auto* noteLayout = new QHBoxLayout(note);
        noteLayout->setContentsMargins(12, 10, 12, 10);
        auto* icon = new QLabel(QStringLiteral("ℹ"), note);
        icon->setStyleSheet(QStringLiteral("color: #F57C00; font-size: 14pt; border: none; background: transparent;"));
        auto* text = new QLabel(*d.ObservationsOp, note);
        text->setWordWrap(true);
        text->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
        noteLayout->addWidget(icon, 0, Qt::AlignTop);
        noteLayout->addWidget(text, 1);
        layout->addWidget(note);
    }
    return card;
}

QWidget* DemandeCreditDetailPage::_buildParticulierCard() {
    const DemandeCredit& d = *_demande;
    auto* card = makeCreditCard();
    card->setObjectName(QStringLiteral("particulierCard"));
    auto* layout = cardLayout(card);
    layout->addWidget(cardHeading(QStringLiteral("Profil — Particulier"), card));
    if (present(d.SituationPro)) _row(layout, QStringLiteral("Situation professionnelle"), *d.SituationPro);
    if (present(d.SituationMatrimoniale)) _row(layout, QStringLiteral("Situation matrimoniale"), *d.SituationMatrimoniale);
    if (d.Age) _row(layout, QStringLiteral("Âge"), QString::number(*d.Age) + QStringLiteral(" ans"));
    return card;
}

QWidget* DemandeCreditDetailPage::_buildEntrepreneurCard() {
    const DemandeCredit& d = *_demande;
    auto* card = makeCreditCard();
    card->setObjectName(QStringLiteral("entrepreneurCard"));
    auto* layout = cardLayout(card);
    layout->addWidget(cardHeading(QStringLiteral("Profil — Entrepreneur"), card));
    if (present(d.NomProjet)) _row(layout, QStringLiteral("Projet"), *d.NomProjet);
    if (present(d.SecteurActivite)) _row(layout, QStringLiteral("Secteur d'activité"), *d.SecteurActivite);
    if (present(d.StatutProjet)) _row(layout, QStringLiteral("Statut du projet"), *d.StatutProjet);
    if (present(d.Region)) _row(layout, QStringLiteral("Région"), *d.Region);
    if (d.MontantGlobal) _row(layout, QStringLiteral("Coût global"), formatMoney(d.MontantGlobal));
    if (present(d.ClientCible)) _row(layout, QStringLiteral("Clients cibles"), *d.ClientCible);
    auto block = [&](const QString& heading, const QString& text) {
        auto* title = new QLabel(heading, card);
        title->setStyleSheet(QStringLiteral("color: #757575; font-size: 9pt; font-weight: 600; border: none; background: transparent;"));
        auto* body = new QLabel(text, card);
        body->setWordWrap(true);
        body->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
        layout->addSpacing(4);
        layout->addWidget(title);
        layout->addWidget(body);
    };
    if (present(d.Produits)) block(QStringLiteral("Produits / Services"), *d.Produits);
    if (present(d.PresentationPorteurProjet)) block(QStringLiteral("Porteur de projet"), *d.PresentationPorteurProjet);
    return card;
}

QWidget* DemandeCreditDetailPage::_buildActionsCard() {
    auto* card = makeCreditCard();
    card->setObjectName(QStringLiteral("actionsCard"));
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
    combo->setCurrentIndex(_selectedProduit ? combo->findData(*_selectedProduit) : -1);
    connect(combo, &QComboBox::activated, this, [this, combo](int index) {
        if (index < 0) return;
        _selectedProduit = combo->itemData(index).toString();
        _simuler();
    });
    layout->addWidget(combo);

    auto* observationsLabel = new QLabel(QStringLiteral("Observations / Remarques"), card);
    observationsLabel->setProperty("fieldLabel", true);
    layout->addWidget(observationsLabel);
    layout->addWidget(_observations);
    _observations->show();

    if (hasPermission(_container.read(currentAbilitiesProvider), QStringLiteral("credits:update"))) {
        const qint64 step = _currentStep();
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        auto add = [&](const char* name, const QString& text, const QColor& color, QCoro::Task<> (DemandeCreditDetailPage::*action)()) {
            auto* button = new QPushButton(text, card);
            button->setObjectName(QString::fromLatin1(name));
            button->setCursor(Qt::PointingHandCursor);
            button->setStyleSheet(buttonStyle(color));
            connect(button, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
            buttons->addWidget(button);
            _actionButtons.push_back(button);
        };
        if (step <= 6) add("transfererButton", QStringLiteral("Transférer"), CreditColors::blue, &DemandeCreditDetailPage::_transferer);
        if (step >= 7) add("approuverButton", QStringLiteral("Approuver"), CreditColors::green, &DemandeCreditDetailPage::_approuver);
        if (step >= 3) add("renvoyerButton", QStringLiteral("Renvoyer"), CreditColors::orange, &DemandeCreditDetailPage::_renvoyer);
        add("refuserButton", QStringLiteral("Refuser"), CreditColors::red, &DemandeCreditDetailPage::_refuser);
        buttons->addStretch();
        layout->addLayout(buttons);
        auto* bar = new QProgressBar(card);
        bar->setObjectName(QStringLiteral("busyBar"));
        bar->setRange(0, 0);
        bar->setFixedHeight(3);
        bar->setTextVisible(false);
        bar->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: #E0E0E0; } QProgressBar::chunk { background: #14C507; }"));
        layout->addWidget(bar);
        _busyBar = bar;
    }
    return card;
}

QWidget* DemandeCreditDetailPage::_summaryChip(const QString& label, const QString& value, const QColor& color) {
    auto* chip = new QFrame;
    QColor tint = color;
    tint.setAlphaF(0.08);
    chip->setStyleSheet(QStringLiteral("QFrame { background: %1; border-radius: 10px; border: none; }").arg(cssColor(tint)));
    auto* layout = new QVBoxLayout(chip);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(2);
    auto* name = new QLabel(label, chip);
    name->setStyleSheet(QStringLiteral("color: #757575; font-size: 9pt; background: transparent;"));
    auto* text = new QLabel(value, chip);
    text->setObjectName(QStringLiteral("summaryValue"));
    text->setProperty("valueColor", color.name(QColor::HexRgb));
    text->setStyleSheet(QStringLiteral("color: %1; font-size: 12pt; font-weight: bold; background: transparent;").arg(cssColor(color)));
    layout->addWidget(name);
    layout->addWidget(text);
    return chip;
}

QWidget* DemandeCreditDetailPage::_buildSimulationCard() {
    auto* card = makeCreditCard();
    card->setObjectName(QStringLiteral("scheduleCard"));
    auto* layout = cardLayout(card);
    if (!_simulation) {
        layout->addSpacing(40);
        auto* icon = new QLabel(QStringLiteral("🧮"), card);
        icon->setAlignment(Qt::AlignCenter);
        icon->setStyleSheet(QStringLiteral("font-size: 32pt; color: #BDBDBD; border: none; background: transparent;"));
        auto* text = new QLabel(QStringLiteral("Sélectionnez un produit de financement\npour voir l'échéancier"), card);
        text->setObjectName(QStringLiteral("schedulePlaceholder"));
        text->setAlignment(Qt::AlignCenter);
        text->setStyleSheet(QStringLiteral("color: #757575; border: none; background: transparent;"));
        layout->addWidget(icon);
        layout->addWidget(text);
        layout->addSpacing(40);
        return card;
    }
    const SimulationResult& s = *_simulation;
    layout->addWidget(cardHeading(QStringLiteral("Échéancier prévisionnel"), card));
    auto* chips = new QHBoxLayout;
    chips->addWidget(_summaryChip(QStringLiteral("Total intérêts"), formatMoney(s.total_interets), CreditColors::orange));
    chips->addWidget(_summaryChip(QStringLiteral("Total remboursement"), formatMoney(s.total_remboursement), CreditColors::green));
    chips->addStretch();
    layout->addLayout(chips);

    auto* table = makeTable({QStringLiteral("#"), QStringLiteral("Date"), QStringLiteral("Capital"), QStringLiteral("Intérêt"),
                             QStringLiteral("Mensualité"), QStringLiteral("Reste dû")},
                            card);
    table->setObjectName(QStringLiteral("scheduleTable"));
    for (int c = 2; c <= 5; ++c) table->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setRowCount(int(s.echeancier.size()));
    const QColor deferral(0xE3, 0xF2, 0xFD);
    for (int row = 0; row < s.echeancier.size(); ++row) {
        const EcheancierEntry& e = s.echeancier[row];
        QList<QTableWidgetItem*> cells{tableCell(QString::number(e.numero)), tableCell(formatDate(e.date)),
                                       tableCell(formatMoney(e.capital), true), tableCell(formatMoney(e.interet), true),
                                       tableCell(formatMoney(e.mensualite), true), tableCell(formatMoney(e.solde_restant), true)};
        QFont bold = cells[4]->font();
        bold.setBold(true);
        cells[4]->setFont(bold);
        for (int c = 0; c < cells.size(); ++c) {
            if (e.differe) cells[c]->setBackground(deferral);
            table->setItem(row, c, cells[c]);
        }
    }
    fitColumnsWhenShown(table);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setMinimumHeight(table->horizontalHeader()->sizeHint().height() +
                            table->verticalHeader()->defaultSectionSize() * table->rowCount() + 24);
    layout->addWidget(table);
    return card;
}

}  // namespace veltra
