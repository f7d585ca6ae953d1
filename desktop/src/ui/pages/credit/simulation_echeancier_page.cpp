/*
 * Lets the user choose a loan product, type an amount, a duration and a deferral, and see the
 * repayment schedule the server returns. The constructor builds the form and then starts
 * _loadCredits(), which fills the product list; _simuler() checks the form, sends the request and
 * stores the result. Both are coroutines that change the state fields and then call _render(),
 * which brings the widgets in line with them. Since the page can be destroyed while a request is
 * pending, each one checks a guarded pointer before touching members again.
 */
#include "ui/pages/credit/simulation_echeancier_page.h"

#include "data_sources/remote/credit_remote_data_source.h"
#include "models/json.h"
#include "providers/desktop_providers.h"
#include "ui/controls/amount_input.h"
#include "ui/controls/card.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/labels.h"
#include "ui/controls/spinner.h"
#include "ui/pages/credit/credit_widgets.h"
#include "ui/router/page_registry.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/style_properties.h"
#include "utils/formatters.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(SimulationEcheancierPage);

namespace {

// Callers decide what an empty result means: _validate() refuses it for the duration, while
// _simuler() reads it as 0 for the deferral.
std::optional<qint64> integerOf(const QString& text) { return parseIntegerText(text.toStdString()); }

// The label starts hidden and is shown or hidden again by setFieldError().
QLabel* fieldError(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setProperty("fieldError", true);
    label->hide();
    return label;
}

// A figure in a theme colour: a tone's name, or "purple"; `valueColor` tells which.
void setValueColour(QLabel* label, const char* colour) {
    const ThemeColors& k = AppTheme::theme.colors;
    // "purple" is not a tone, so the lookup comes back empty and the theme's purple is taken
    // below. A misspelt tone name would end up purple in the same way.
    const auto tone = toneFromName(QString::fromLatin1(colour));
    setStyleProperty(label, "tone", QString::fromLatin1(colour));
    label->setProperty("valueColor", (tone ? k.tone(*tone) : k.purple).name(QColor::HexRgb));
}

// An empty optional clears the text and hides the label, so the message of a corrected field
// disappears at the next validation.
void setFieldError(QLabel* label, const std::optional<QString>& text) {
    label->setText(text.value_or(QString()));
    label->setVisible(text.has_value());
}

}  // namespace

SimulationEcheancierPage::SimulationEcheancierPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("simulationEcheancierPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setProperty("plainScroll", true);
    outer->addWidget(scroll);
    auto* content = new QWidget;
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    auto* title = new QLabel(QStringLiteral("Simulation d'echeancier"), content);
    title->setObjectName(QStringLiteral("pageTitle"));
    layout->addWidget(title);
    layout->addWidget(_buildForm());
    _spinner = new Spinner(content, 32, AppTheme::theme.colors.primary);
    _spinner->setObjectName(QStringLiteral("simulatingIndicator"));
    layout->addWidget(_spinner, 0, Qt::AlignHCenter);
    // Stays empty until a simulation succeeds; _render() puts the result block here, above the
    // stretch that keeps the page packed to the top.
    _resultHolder = new QVBoxLayout;
    layout->addLayout(_resultHolder);
    layout->addStretch();

    // Has to follow _buildForm() and the spinner, whose widgets it uses. As _isLoadingCredits
    // starts true, this first pass shows the progress bar and hides the product list.
    _render();
    // The products load once the page is in place, so that a failure is shown over it.
    QTimer::singleShot(0, this, [this] { _loadCredits(); });
}

QWidget* SimulationEcheancierPage::_buildForm() {
    auto* card = new Card(nullptr, QStringLiteral("simulationForm"));
    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(6);
    auto label = [card](const QString& text) {
        auto* l = new QLabel(text, card);
        l->setProperty("fieldLabel", true);
        return l;
    };

    grid->addWidget(label(QStringLiteral("Produit de financement *")), 0, 0, 1, 2);
    _creditsBar = new QProgressBar(card);
    _creditsBar->setObjectName(QStringLiteral("creditsLoading"));
    // An equal minimum and maximum of 0 makes Qt show a busy animation instead of a percentage.
    _creditsBar->setRange(0, 0);
    _creditsBar->setFixedHeight(3);
    _creditsBar->setTextVisible(false);
    _creditCombo = new QComboBox(card);
    _creditCombo->setObjectName(QStringLiteral("creditCombo"));
    // The activated signal comes from a user's choice and not from setCurrentIndex(), so _render()
    // can move the selection without re-entering this handler.
    connect(_creditCombo, &QComboBox::activated, this, [this](int index) {
        if (index < 0) return;
        const QString code = _creditCombo->itemData(index).toString();
        for (const Credit& c : _credits) {
            if (c.CodeCredit == code) {
                // The product is copied, so the selection does not depend on the list element
                // staying in place.
                _selectedCredit = c;
                break;
            }
        }
        _render();
    });
    auto* creditBox = new QVBoxLayout;
    creditBox->addWidget(_creditsBar);
    creditBox->addWidget(_creditCombo);
    grid->addLayout(creditBox, 1, 0, 1, 2);
    _creditError = fieldError(QStringLiteral("creditError"), card);
    grid->addWidget(_creditError, 2, 0, 1, 2);

    grid->addWidget(label(QStringLiteral("Montant (FCFA) *")), 3, 0);
    grid->addWidget(label(QStringLiteral("Duree (mois) *")), 3, 1);
    _montant = new QLineEdit(card);
    _montant->setObjectName(QStringLiteral("montantField"));
    // The field's text can hold thousands separators, so it is read through parseAmountInput() and
    // not as a plain number.
    ThousandsSeparatorInputFormatter::attach(_montant);
    _duree = new QLineEdit(card);
    _duree->setObjectName(QStringLiteral("dureeField"));
    // This is only a hint for on-screen keyboards; letters can still be typed, and _validate() is
    // what turns them down.
    _duree->setInputMethodHints(Qt::ImhDigitsOnly);
    grid->addWidget(_montant, 4, 0);
    grid->addWidget(_duree, 4, 1);
    _montantError = fieldError(QStringLiteral("montantError"), card);
    _dureeError = fieldError(QStringLiteral("dureeError"), card);
    grid->addWidget(_montantError, 5, 0);
    grid->addWidget(_dureeError, 5, 1);

    grid->addWidget(label(QStringLiteral("Differe (mois)")), 6, 0);
    _differe = new QLineEdit(QStringLiteral("0"), card);
    _differe->setObjectName(QStringLiteral("differeField"));
    _differe->setInputMethodHints(Qt::ImhDigitsOnly);
    grid->addWidget(_differe, 7, 0);

    _simulerButton = new QPushButton(QStringLiteral("Simuler"), card);
    _simulerButton->setObjectName(QStringLiteral("simulerButton"));
    _simulerButton->setCursor(Qt::PointingHandCursor);
    connect(_simulerButton, &QPushButton::clicked, this, [this] { _simuler(); });
    // Enter goes through click(), which does nothing on a disabled button, so it cannot start a
    // second simulation while one is running.
    connect(_montant, &QLineEdit::returnPressed, _simulerButton, &QPushButton::click);
    connect(_duree, &QLineEdit::returnPressed, _simulerButton, &QPushButton::click);
    connect(_differe, &QLineEdit::returnPressed, _simulerButton, &QPushButton::click);
    grid->addWidget(_simulerButton, 8, 0, 1, 2);
    grid->setRowMinimumHeight(8, 56);
    return card;
}

QCoro::Task<> SimulationEcheancierPage::_loadCredits() {
    // Becomes null if the page is destroyed during the wait; without the test after co_await, the
    // next lines would write into a deleted object.
    QPointer self(this);
    try {
        PaginatedResponse<Credit> page = co_await _container.read(desktopCreditRepositoryProvider).getCredits(1);
        if (!self) co_return;
        _credits = page.data;
    } catch (...) {
        const auto error = std::current_exception();
        qDebug().noquote() << QStringLiteral("ERROR: ") + errorLogText(error);
        showError(self, error);
        // Tested again because the page may be gone by now, in which case the fields below no
        // longer exist.
        if (!self) co_return;
    }
    // Reached after success and failure alike. After a failure _credits is still empty, so the
    // progress bar gives way to an empty product list.
    _isLoadingCredits = false;
    _render();
}

bool SimulationEcheancierPage::_validate() {
    bool valid = true;
    // Records a failure without returning, so one click on the button shows the messages of all
    // the faulty fields together. It also clears the message of a field that is now correct.
    auto check = [&valid](QLabel* label, std::optional<QString> error) {
        setFieldError(label, error);
        if (error) valid = false;
    };
    check(_creditError, _selectedCredit ? std::nullopt : std::optional<QString>(QStringLiteral("Champ requis")));

    const QString montant = _montant->text();
    if (montant.isEmpty()) {
        check(_montantError, QStringLiteral("Champ requis"));
    } else if (auto tooLarge = amountTooLargeError(montant)) {
        // The size test runs before the parsing test, so an oversized amount gets its own message
        // and not "Montant invalide".
        check(_montantError, tooLarge);
    } else {
        check(_montantError,
              parseAmountInput(montant) ? std::nullopt : std::optional<QString>(QStringLiteral("Montant invalide")));
    }

    const QString duree = _duree->text();
    if (duree.isEmpty()) {
        check(_dureeError, QStringLiteral("Champ requis"));
    } else {
        const auto months = integerOf(duree);
        // "12" passes; "0" parses but is below 1, and text that does not parse gets the same
        // message.
        check(_dureeError, months && *months >= 1 ? std::nullopt : std::optional<QString>(QStringLiteral("Min 1 mois")));
    }
    return valid;
}

QCoro::Task<> SimulationEcheancierPage::_simuler() {
    // A second call while a request is pending returns at once, so two answers never compete for
    // _result.
    if (_isSimulating) co_return;
    // The test on _selectedCredit repeats one made in _validate() and keeps the dereference below
    // valid on its own.
    if (!_validate() || !_selectedCredit) co_return;
    QPointer self(this);
    // All inputs are read before the wait, because the fields stay editable while the request
    // runs.
    const QString code = _selectedCredit->CodeCredit;
    const qint64 differe = integerOf(_differe->text()).value_or(0);
    // The fallback values for duration and amount are not reached, as _validate() has just
    // accepted the same texts. The deferral is not validated, so its fallback of 0 does apply.
    const qint64 duree = integerOf(_duree->text()).value_or(1);
    const double montant = parseAmountInput(_montant->text()).value_or(0);
    _isSimulating = true;
    // Dropping the old result before the redraw takes the previous schedule off the page during
    // the wait, and it stays off if the request fails.
    _result.reset();
    _render();
    try {
        // As a local of the coroutine, the source lives in its frame and outlasts the suspension
        // below.
        CreditRemoteDataSource source(_container.read(desktopApiClientProvider));
        // The duration comes before the amount here, unlike in the form.
        SimulationResult result = co_await source.simuler(code, duree, montant, differe);
        if (!self) co_return;
        _result = std::move(result);
        _resultMontant = montant;
    } catch (...) {
        const auto error = std::current_exception();
        qDebug().noquote() << QStringLiteral("ERROR: ") + errorLogText(error);
        showError(self, error);
        if (!self) co_return;
    }
    // Cleared on both paths, or the button would stay disabled after an error.
    _isSimulating = false;
    _render();
}

void SimulationEcheancierPage::_render() {
    _creditsBar->setVisible(_isLoadingCredits);
    _creditCombo->setVisible(!_isLoadingCredits);
    // Comparing counts is enough because _credits is assigned just once, by _loadCredits(). Later
    // redraws find equal counts and leave the items alone.
    if (_creditCombo->count() != _credits.size()) {
        _creditCombo->clear();
        for (const Credit& c : _credits)
            _creditCombo->addItem(c.CodeCredit + QStringLiteral(" - ") + c.LibelleCredit.value_or(QString()), c.CodeCredit);
    }
    // Qt selects the first item added to an empty combo box. Setting -1 undoes that, so the box
    // does not show a product while _selectedCredit is empty and validation would refuse it.
    _creditCombo->setCurrentIndex(_selectedCredit ? _creditCombo->findData(_selectedCredit->CodeCredit) : -1);
    _simulerButton->setEnabled(!_isSimulating);
    _spinner->setRunning(_isSimulating);
    // deleteLater() keeps the old block alive until control returns to the event loop, so it is
    // hidden first to avoid showing it together with the new one. The guarded pointer turns null
    // once the deletion has happened.
    if (_resultWidget) {
        _resultWidget->hide();
        _resultWidget->deleteLater();
    }
    // The block is rebuilt on each redraw, so choosing another product shows the same schedule
    // again until a new simulation replaces it.
    if (_result) {
        _resultWidget = _buildResult();
        _resultHolder->addWidget(_resultWidget);
        _resultWidget->show();
    }
}

QWidget* SimulationEcheancierPage::_summaryCard(const QString& label, const QString& value, const char* colour) {
    auto* card = new Card;
    auto* layout = card->column(16, 4);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(makeLabel(label, card, {.size = "small", .tone = Tone::caption}));
    auto* text = makeLabel(value, card, {.title = "h4"});
    text->setObjectName(QStringLiteral("summaryValue"));
    setValueColour(text, colour);
    layout->addWidget(text);
    return card;
}

QWidget* SimulationEcheancierPage::_buildResult() {
    // Needs a result to be present; _render() tests for it before calling.
    const SimulationResult& r = *_result;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("simulationResult"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto* cards = new QHBoxLayout;
    cards->setSpacing(12);
    cards->addWidget(_summaryCard(QStringLiteral("Montant emprunte"), formatMoney(_resultMontant), "info"));
    cards->addWidget(_summaryCard(QStringLiteral("Total interets"), formatMoney(r.total_interets), "warning"));
    cards->addWidget(_summaryCard(QStringLiteral("Total a rembourser"), formatMoney(r.total_remboursement), "success"));
    // Counts the rows of the schedule, deferred ones included.
    cards->addWidget(_summaryCard(QStringLiteral("Nombre d'echeances"), QString::number(r.echeancier.size()), "purple"));
    layout->addLayout(cards);

    auto* tableCard = new Card(box);
    tableCard->column(1, 0);
    auto* model = new EcheancierTableModel(
        {
            {QStringLiteral("N°"), [](const EcheancierEntry& e) { return TableCell{QString::number(e.numero)}; }},
            {QStringLiteral("Date"), [](const EcheancierEntry& e) { return TableCell{e.date}; }},
            {QStringLiteral("Capital"),
             [](const EcheancierEntry& e) {
                 // In a deferred month the capital column shows this marker in place of an amount,
                 // while interest, instalment and balance are still printed.
                 if (e.differe) return TableCell{QStringLiteral("(differe)"), Tone::warning};
                 return TableCell{formatMoney(e.capital)};
             },
             ColumnAlign::right},
            {QStringLiteral("Interet"), [](const EcheancierEntry& e) { return TableCell{formatMoney(e.interet)}; },
             ColumnAlign::right},
            {QStringLiteral("Mensualite"),
             [](const EcheancierEntry& e) {
                 return TableCell{formatMoney(e.mensualite), std::nullopt, true};
             },
             ColumnAlign::right},
            {QStringLiteral("Reste du"), [](const EcheancierEntry& e) { return TableCell{formatMoney(e.solde_restant)}; },
             ColumnAlign::right},
        },
        AppTheme::theme.colors.amberTint, tableCard);
    auto* table = new DataTable(QStringLiteral("echeancierTable"), tableCard);
    table->setTableModel(model);
    table->setRowHeight(44);
    // The whole page sits in a scroll area, so the table can show its full length and needs no
    // scrolling of its own.
    table->setShowAllRows(true);
    paintCellBackgrounds(table);
    model->setRows(r.echeancier);
    tableCard->column()->addWidget(table);
    layout->addWidget(tableCard);
    return box;
}

}  // namespace veltra
