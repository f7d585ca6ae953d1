/*
 * Form page that creates a financing product or changes an existing one, depending on whether the
 * route carries a code. For a change, _loadCredit fills the fields from the repository before the
 * form is shown. Saving runs _validate, builds the JSON with _body, calls the repository and
 * returns to the list. The flags _isLoading and _isSaving, the load error and _periode are the
 * shared state: methods change them and then call _render, which alone turns them into visible
 * widgets.
 */
#include "ui/pages/credit/credit_form_page.h"

#include "providers/desktop_providers.h"
#include "ui/controls/amount_input.h"
#include "ui/controls/card.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/labels.h"
#include "ui/controls/spinner.h"
#include "ui/controls/state_view.h"
#include "ui/pages/credit/credit_widgets.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "ui/theme/keyboard_focus.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace veltra {

VELTRA_REGISTER_PAGE(CreditFormPage);

namespace {

// Pairs of stored code and shown label. The combo keeps the code as item data, so the labels can
// be reworded without changing what is saved.
const std::array<std::pair<const char*, const char*>, 4> kPeriodes{{
    {"AN", "Annuel"},
    {"MOIS", "Mensuel"},
    {"SEMESTRE", "Semestriel"},
    {"TRIMESTRE", "Trimestriel"},
}};

std::optional<qint64> integerOf(const QString& text) { return parseIntegerText(text.toStdString()); }
std::optional<double> numberOf(const QString& text) { return parseAmountInput(text); }

// Starts hidden; _validate sets the text and shows the label when its field fails.
QLabel* fieldError(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setProperty("fieldError", true);
    label->hide();
    return label;
}

}  // namespace

// Formats by hand so that the result does not depend on the system locale. 1234567.5 gives the
// whole part 1234567 and 50 cents, and becomes 1 234 567,5.
QString CreditFormPage::formatFrenchAmount(double amount) {
    // Infinity and NaN have no digits to group, so they are shown as zero.
    if (!std::isfinite(amount)) return QStringLiteral("0");
    // Works on the absolute value, rounded to cents first, so that a carry reaches the whole part:
    // 1.999 becomes 2.00 and is shown as 2. The sign is put back at the end.
    const double rounded = std::round(std::fabs(amount) * 100.0) / 100.0;
    const double whole = std::floor(rounded);
    // Rounded, not truncated: 0.29 * 100 is slightly below 29 in binary floating point, and a
    // plain cast would give 28.
    const qint64 cents = qint64(std::llround((rounded - whole) * 100.0));
    QString digits = QString::number(whole, 'f', 0);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes in where the number of digits left is a multiple of three. With 7
        // digits that is before index 1 and index 4. U+202F is a narrow no-break space, so an
        // amount is not split over two lines.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += QChar(0x202F);
        grouped += digits[i];
    }
    if (cents > 0) {
        // Padded to two digits so that 5 cents reads 05 and not 5, which would mean 50 cents.
        QString decimals = QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
        // Drops one trailing zero, so 50 cents is shown as ,5. Both digits cannot be zero here
        // because cents is above 0.
        if (decimals.endsWith(QLatin1Char('0'))) decimals.chop(1);
        grouped += QLatin1Char(',') + decimals;
    }
    // The sign depends on the rounded value too: -0.001 rounds to zero and is shown as 0, not -0.
    if (amount < 0 && (whole > 0 || cents > 0)) grouped.prepend(QLatin1Char('-'));
    return grouped;
}

CreditFormPage::CreditFormPage(Container& container, const RouteParams& params, QWidget* parent)
    : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("creditFormPage"));
    const QString code = params.textParam(QStringLiteral("code"));
    // An empty code leaves _code unset, and that selects creation throughout the page: title,
    // visible code field, button text, no initial load and createCredit on saving.
    if (!code.isEmpty()) _code = code;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 16);

    auto* loading = new StateView(this);
    loading->showLoading();
    _loadingBox = loading;
    outer->addWidget(_loadingBox);

    _errorLabel = new QLabel(this);
    _errorLabel->setObjectName(QStringLiteral("loadError"));
    _errorLabel->setAlignment(Qt::AlignCenter);
    _errorLabel->setWordWrap(true);
    setTextStyle(_errorLabel, {.tone = Tone::danger});
    outer->addWidget(_errorLabel);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setProperty("plainScroll", true);
    _form = scroll;
    outer->addWidget(scroll);
    auto* content = new QWidget;
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    auto* header = new QHBoxLayout;
    auto* back = makeIconButton(IconId::back, QStringLiteral("Retour"), QStringLiteral("backButton"), content);
    connect(back, &QToolButton::clicked, this, [this] { _container.read(routerProvider).go(QStringLiteral("/credits")); });
    auto* title = new QLabel(
        _code ? QStringLiteral("Modifier Produit de financement") : QStringLiteral("Nouveau Produit de financement"), content);
    title->setObjectName(QStringLiteral("pageTitle"));
    header->addWidget(back);
    header->addWidget(title);
    header->addStretch();
    layout->addLayout(header);

    auto* card = new Card(content);
    card->setMaximumWidth(720);
    auto* form = new QVBoxLayout(card);
    form->setContentsMargins(24, 24, 24, 24);
    form->setSpacing(6);
    auto addLabel = [card, form](const QString& text) {
        auto* l = new QLabel(text, card);
        l->setProperty("fieldLabel", true);
        form->addSpacing(8);
        form->addWidget(l);
    };

    _codeField = new QLineEdit(card);
    _codeField->setObjectName(QStringLiteral("codeField"));
    _codeField->setMaxLength(5);
    _codeCounter = new QLabel(QStringLiteral("0/5"), card);
    _codeCounter->setObjectName(QStringLiteral("codeCounter"));
    _codeCounter->setProperty("helpText", true);
    _codeCounter->setAlignment(Qt::AlignRight);
    connect(_codeField, &QLineEdit::textChanged, this,
            [this](const QString& text) { _codeCounter->setText(QString::number(text.size()) + QStringLiteral("/5")); });
    _codeError = fieldError(QStringLiteral("codeError"), card);
    // The code can be typed only on creation. For a change the field is kept but hidden, because
    // _loadCredit fills it and _body reads it in both cases.
    if (!_code) {
        addLabel(QStringLiteral("Code produit *"));
        form->addWidget(_codeField);
        auto* codeFoot = new QHBoxLayout;
        codeFoot->addWidget(_codeError);
        codeFoot->addStretch();
        codeFoot->addWidget(_codeCounter);
        form->addLayout(codeFoot);
    } else {
        _codeField->hide();
        _codeCounter->hide();
    }

    addLabel(QStringLiteral("Libelle *"));
    _libelle = new QLineEdit(card);
    _libelle->setObjectName(QStringLiteral("libelleField"));
    form->addWidget(_libelle);
    _libelleError = fieldError(QStringLiteral("libelleError"), card);
    form->addWidget(_libelleError);

    addLabel(QStringLiteral("Taux Interet (%) *"));
    _taux = new QLineEdit(card);
    _taux->setObjectName(QStringLiteral("tauxField"));
    _taux->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    form->addWidget(_taux);
    _tauxError = fieldError(QStringLiteral("tauxError"), card);
    form->addWidget(_tauxError);

    addLabel(QStringLiteral("Periode Interet *"));
    _periodeCombo = new QComboBox(card);
    _periodeCombo->setObjectName(QStringLiteral("periodeCombo"));
    for (const auto& [periodCode, label] : kPeriodes)
        _periodeCombo->addItem(QString::fromUtf8(label), QString::fromLatin1(periodCode));
    // activated fires on a user's choice and not on setCurrentIndex, so the selection made by
    // _render does not write back into _periode.
    connect(_periodeCombo, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) _periode = _periodeCombo->itemData(index).toString();
    });
    form->addWidget(_periodeCombo);

    addLabel(QStringLiteral("Duree du pret (mois) *"));
    _duree = new QLineEdit(card);
    _duree->setObjectName(QStringLiteral("dureeField"));
    _duree->setInputMethodHints(Qt::ImhDigitsOnly);
    form->addWidget(_duree);
    _dureeError = fieldError(QStringLiteral("dureeError"), card);
    form->addWidget(_dureeError);

    addLabel(QStringLiteral("Montant Maximum"));
    _montantMax = new QLineEdit(card);
    _montantMax->setObjectName(QStringLiteral("montantMaxField"));
    ThousandsSeparatorInputFormatter::attach(_montantMax);
    form->addWidget(_montantMax);
    _montantMaxError = fieldError(QStringLiteral("montantMaxError"), card);
    form->addWidget(_montantMaxError);

    addLabel(QStringLiteral("Differe Maximum (mois)"));
    _differeMax = new QLineEdit(QStringLiteral("0"), card);
    _differeMax->setObjectName(QStringLiteral("differeMaxField"));
    _differeMax->setInputMethodHints(Qt::ImhDigitsOnly);
    form->addWidget(_differeMax);

    form->addSpacing(16);
    _submit = new QPushButton(_code ? QStringLiteral("Modifier") : QStringLiteral("Enregistrer"), card);
    setFormSubmit(this, _submit);
    _submit->setObjectName(QStringLiteral("saveButton"));
    _submit->setCursor(Qt::PointingHandCursor);
    auto* submitLayout = new QHBoxLayout(_submit);
    submitLayout->setContentsMargins(16, 0, 0, 0);
    _submitSpinner = new Spinner(_submit, 18);
    _submitSpinner->setObjectName(QStringLiteral("saveSpinner"));
    submitLayout->addWidget(_submitSpinner, 0, Qt::AlignLeft | Qt::AlignVCenter);
    submitLayout->addStretch();
    form->addWidget(_submit);
    connect(_submit, &QPushButton::clicked, this, [this] { _save(); });

    layout->addWidget(card);
    layout->addStretch();

    if (_code) {
        // The product loads once the page is in place, so that a failure is shown over it.
        _isLoading = true;
        // With the page as context object, the timer call is dropped if the page is destroyed
        // first. _isLoading is already true, so the first _render shows the loading view and not
        // an empty form.
        QTimer::singleShot(0, this, [this] { _loadCredit(); });
    }
    _render();
}

// Requires _code to be set, as it is dereferenced without a check; the constructor starts this for
// an existing product only.
QCoro::Task<> CreditFormPage::_loadCredit() {
    QPointer self(this);
    _isLoading = true;
    _render();
    try {
        Credit credit = co_await _container.read(desktopCreditRepositoryProvider).getCredit(*_code);
        // The page may have been destroyed during the request. No member may be touched after an
        // await before this check.
        if (!self) co_return;
        _codeField->setText(credit.CodeCredit);
        _libelle->setText(credit.LibelleCredit.value_or(QString()));
        _taux->setText(shortestDecimal(credit.TauxInteret.value_or(0)));
        // Set on the member, not on the combo; the _render call below selects the matching entry.
        _periode = credit.PeriodeInteret.value_or(QStringLiteral("AN"));
        _duree->setText(QString::number(credit.DureePret.value_or(0)));
        // The amount field gets the grouped French form, which parseAmountInput has to read back
        // on saving.
        _montantMax->setText(formatFrenchAmount(credit.MontantMaximum.value_or(0)));
        _differeMax->setText(QString::number(credit.DiffereMaximum.value_or(0)));
    } catch (...) {
        const auto error = std::current_exception();
        qDebug().noquote() << QStringLiteral("ERROR: ") + errorLogText(error);
        showError(self, error);
        // Checked again before _error is written, since the page may be gone when the request
        // fails; showError gets the QPointer for the same reason.
        if (!self) co_return;
        // A held error replaces the form, so fields that were not loaded cannot be saved over the
        // product.
        _error = errorText(error);
    }
    _isLoading = false;
    _render();
}

// Checks the fields one after another without stopping at the first failure, so the user sees the
// messages together. Fields that pass have their earlier message cleared.
bool CreditFormPage::_validate() {
    bool valid = true;
    auto check = [&valid](QLabel* label, bool ok, const QString& message) {
        label->setText(ok ? QString() : message);
        label->setVisible(!ok);
        if (!ok) valid = false;
    };
    // On a change the code is not editable, so it is not checked.
    if (!_code) check(_codeError, !_codeField->text().trimmed().isEmpty(), QStringLiteral("Requis"));
    check(_libelleError, !_libelle->text().trimmed().isEmpty(), QStringLiteral("Requis"));
    check(_tauxError, numberOf(_taux->text()).has_value(), QStringLiteral("Nombre requis"));
    check(_dureeError, integerOf(_duree->text()).has_value(), QStringLiteral("Entier requis"));
    // Here a value means failure: the optional holds the message to show, and is empty when the
    // amount is accepted.
    const auto tooLarge = amountTooLargeError(_montantMax->text());
    check(_montantMaxError, !tooLarge, tooLarge.value_or(QString()));
    return valid;
}

// Reads the widgets directly, apart from the period, which comes from _periode. _save calls it
// after _validate has passed, so the fallbacks for rate and duration are not reached on that path.
Json CreditFormPage::_body() const {
    Json body = Json::object();
    body["CodeCredit"] = toJson(_codeField->text().trimmed());
    body["LibelleCredit"] = toJson(_libelle->text().trimmed());
    body["TauxInteret"] = numberOf(_taux->text()).value_or(0.0);
    // An empty period is shown as "AN" and saved as shown.
    const QString periode = _periode.trimmed();
    body["PeriodeInteret"] = toJson(periode.isEmpty() ? QStringLiteral("AN") : periode);
    body["DureePret"] = integerOf(_duree->text()).value_or(1);
    body["MontantMaximum"] = parseAmountInput(_montantMax->text()).value_or(0.0);
    body["DiffereMaximum"] = integerOf(_differeMax->text()).value_or(0);
    return body;
}

// On success _isSaving stays true, so the button remains disabled and a second click cannot send
// the product again while the page is being left.
QCoro::Task<> CreditFormPage::_save() {
    // No suspension lies between this test and setting the flag, so two quick submits cannot both
    // pass.
    if (_isSaving || !_validate()) co_return;
    QPointer self(this);
    _isSaving = true;
    _render();
    try {
        // Built before the first await, so later edits in the fields do not alter what is sent.
        Json body = _body();
        auto& repository = _container.read(desktopCreditRepositoryProvider);
        if (_code) {
            co_await repository.updateCredit(*_code, std::move(body));
        } else {
            co_await repository.createCredit(std::move(body));
        }
        // If the user has already left the page, the save still counts but the router is not
        // moved.
        if (self) _container.read(routerProvider).go(QStringLiteral("/credits"));
    } catch (...) {
        const auto error = std::current_exception();
        if (!self) {
            // The page is gone, but a failed save is still reported, without a parent widget.
            showError(nullptr, error);
            co_return;
        }
        // The form stays open with the typed values, and the button is enabled again for another
        // try.
        _isSaving = false;
        _render();
        showError(self, error);
    }
}

// Shows exactly one of the loading view, the error and the form. _error is set by a failed load
// only; a failed save leaves the form in place.
void CreditFormPage::_render() {
    _loadingBox->setVisible(_isLoading);
    _errorLabel->setVisible(!_isLoading && _error.has_value());
    _errorLabel->setText(_error.value_or(QString()));
    _form->setVisible(!_isLoading && !_error);
    // A period that is not in the list leaves the index at -1, so the combo shows no selection.
    // _periode keeps the loaded value, which is saved back unless the user picks another.
    int index = -1;
    const QString shown = _periode.isEmpty() ? QStringLiteral("AN") : _periode;
    for (int i = 0; i < _periodeCombo->count(); ++i) {
        if (_periodeCombo->itemData(i).toString() == shown) index = i;
    }
    _periodeCombo->setCurrentIndex(index);
    _submit->setEnabled(!_isSaving);
    _submitSpinner->setRunning(_isSaving);
}

}  // namespace veltra
