/*
 * Cashes one cheque in three steps: a lookup by number fills _cheque, _submit validates the form
 * and asks for confirmation, and _encaisser sends the request and returns to the home route. The
 * coroutines and handlers change the state fields and then call _render, which copies that state
 * into the controls. Typing in the number field drops the looked-up cheque and raises
 * _numberEdits, so that an answer to an older number is ignored. The amount field is regrouped at
 * each edit by _amountFormatter, and _amountForParsing undoes the grouping before the text is read
 * as a number.
 */
#include "ui/pages/cheques/cheque_encaissement_page.h"

#include "models/json_reader.h"
#include "network/api_endpoints.h"
#include "providers/desktop_providers.h"
#include "ui/controls/system_dialogs.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/card.h"
#include "ui/controls/labels.h"
#include "ui/controls/icons.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/spinner.h"
#include "ui/pages/cheques/cheque_widgets.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/style_properties.h"
#include "ui/theme/keyboard_focus.h"

#include <algorithm>

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(ChequeEncaissementPage);

namespace {

// The one status this page will cash. The comparison is exact, so a different letter case counts
// as another status.
const QString kEmis = QStringLiteral("EMIS");
const QChar kGroupSeparator(0x202F);  // as formatMoney writes it

bool isSeparator(QChar c) { return c == QLatin1Char(',') || c == QLatin1Char('.'); }

// Digits grouped by three from the right; leading zeros dropped (one "0" kept).
QString groupDigits(QString digits) {
    // The loop stops before the last digit, so "007" gives "7" and "000" gives "0". Empty text
    // stays empty.
    int firstNonZero = 0;
    while (firstNonZero < digits.size() - 1 && digits[firstNonZero] == QLatin1Char('0')) ++firstNonZero;
    digits = digits.mid(firstNonZero);
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever the digits still to come are a multiple of three: for
        // "1234567" that is at i = 1 (six left) and i = 4 (three left), giving 1 234 567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += kGroupSeparator;
        out += digits[i];
    }
    return out;
}

// Text made only of spaces counts as none, so callers can leave the value out instead of handling
// a blank string.
std::optional<QString> trimmedOrNone(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

}  // namespace

ChequeEncaissementPage::ChequeEncaissementPage(Container& container, const RouteParams& params, QWidget* parent)
    : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("chequeEncaissementPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(24, 24, 24, 24);
    auto* card = new Card(body, QStringLiteral("encaissementCard"));
    card->setMaximumWidth(520);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Centred without an alignment flag, so that wrapped texts get the height they need.
    auto* centre = new QHBoxLayout;
    centre->addStretch();
    // The spacers on both sides have a stretch of 0, so the card takes the width first, up to its
    // maximum of 520, and the spacers share what remains.
    centre->addWidget(card, 100);
    centre->addStretch();
    bodyLayout->addLayout(centre);
    bodyLayout->addStretch();
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 20, 24, 24);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* back = makeIconButton(IconId::back, QString(), QStringLiteral("encaissementBack"), card);
    auto* title = new QLabel(QStringLiteral("Encaissement chèque"), card);
    title->setObjectName(QStringLiteral("pageTitle"));
    header->addWidget(back);
    header->addWidget(title);
    header->addStretch();
    layout->addLayout(header);

    // Number and lookup.
    auto* numberRow = new QHBoxLayout;
    numberRow->setSpacing(10);
    _num = new cheque::TextField(QStringLiteral("N° du chèque *"), QStringLiteral("encaissementNum"), 7, card);
    _num->edit()->setPlaceholderText(QStringLiteral("ex. 0001234"));
    _searchButton =
        makeButton(QStringLiteral("Rechercher"), ButtonKind::primary, QStringLiteral("encaissementSearch"), card, IconId::search);
    // The spinner is a child of the button placed by hand, outside any layout. _render removes the
    // button's icon while it runs.
    _searchSpinner = new Spinner(_searchButton, 16, AppTheme::theme.colors.onPrimary);
    _searchSpinner->move(12, 10);
    numberRow->addWidget(_num, 1);
    numberRow->addWidget(_searchButton, 0, Qt::AlignTop);
    numberRow->setAlignment(_searchButton, Qt::AlignVCenter);
    layout->addLayout(numberRow);

    _lookupErrorLabel = makeLabel(QString(), card, {.tone = Tone::danger});
    _lookupErrorLabel->setObjectName(QStringLiteral("encaissementLookupError"));
    _lookupErrorLabel->setWordWrap(true);
    layout->addWidget(_lookupErrorLabel);

    _chequeCard = new QFrame(card);
    _chequeCard->setObjectName(QStringLiteral("encaissementChequeCard"));
    auto* chequeLayout = new QHBoxLayout(_chequeCard);
    chequeLayout->setContentsMargins(14, 10, 14, 10);
    chequeLayout->setSpacing(12);
    _chequeIcon = new QLabel(_chequeCard);
    _chequeIcon->setObjectName(QStringLiteral("encaissementChequeIcon"));
    _chequeIcon->setFixedSize(24, 24);
    auto* chequeTexts = new QVBoxLayout;
    chequeTexts->setSpacing(2);
    _chequeTitle = new QLabel(_chequeCard);
    _chequeTitle->setObjectName(QStringLiteral("encaissementChequeTitle"));
    _chequeSubtitle = new QLabel(_chequeCard);
    _chequeSubtitle->setObjectName(QStringLiteral("encaissementChequeSubtitle"));
    _chequeSubtitle->setWordWrap(true);
    chequeTexts->addWidget(_chequeTitle);
    chequeTexts->addWidget(_chequeSubtitle);
    chequeLayout->addWidget(_chequeIcon, 0, Qt::AlignTop);
    chequeLayout->addLayout(chequeTexts, 1);
    layout->addWidget(_chequeCard);

    _montant =
        new cheque::TextField(QStringLiteral("Montant (FCFA) *"), QStringLiteral("encaissementMontant"), std::nullopt, card);
    // This is only a hint to input methods such as on-screen keyboards; unwanted characters are
    // removed by the formatter below.
    _montant->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _libelle = new cheque::TextField(QStringLiteral("Libellé opération"), QStringLiteral("encaissementLibelle"), 100, card);
    _beneficiaire =
        new cheque::TextField(QStringLiteral("Nom du bénéficiaire"), QStringLiteral("encaissementBeneficiaire"), 60, card);
    _observation = new cheque::TextField(QStringLiteral("Observation"), QStringLiteral("encaissementObservation"), 100, card);
    for (QWidget* w : {static_cast<QWidget*>(_montant), static_cast<QWidget*>(_libelle), static_cast<QWidget*>(_beneficiaire),
                       static_cast<QWidget*>(_observation)})
        layout->addWidget(w);

    _submitButton = makeButton(QStringLiteral("Encaisser le chèque"), ButtonKind::primary, QStringLiteral("encaissementSubmit"),
                               card, IconId::payments);
    setFormSubmit(this, _submitButton);
    _submitSpinner = new Spinner(_submitButton, 16, AppTheme::theme.colors.onPrimary);
    _submitSpinner->move(14, 10);
    layout->addWidget(_submitButton);

    connect(back, &QToolButton::clicked, this, [this] { _container.read(routerProvider).go(QStringLiteral("/")); });
    connect(_searchButton, &QPushButton::clicked, this, [this] { _rechercherCheque(); });
    connect(_submitButton, &QPushButton::clicked, this, [this] { _submit(); });
    // The field emits this signal for the user's typing, not for setText. The cheque found earlier
    // no longer belongs to the number shown, so it is dropped, and the raised counter makes a
    // lookup still under way discard its answer.
    connect(_num, &cheque::TextField::edited, this, [this] {
        ++_numberEdits;
        _forgetLookup();
        _render();
    });
    // textEdited is not emitted by setText, so writing the formatted text back below does not call
    // this handler again.
    connect(_montant->edit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        QLineEdit* edit = _montant->edit();
        // The last accepted text is kept on the control itself; it is empty at the first edit.
        const QString old = edit->property("lastAmount").toString();
        const int caret = edit->cursorPosition();
        // The caret to restore if the edit is refused: it moves back by as much as the text grew.
        // With "1,5" turned into "1,5,", the caret at 4 goes back to 4 - (4 - 3) = 3.
        const int refusedCaret = std::clamp(caret - int(text.size() - old.size()), 0, int(old.size()));
        const TextEditingValue formatted = _amountFormatter(TextEditingValue{old, refusedCaret}, TextEditingValue{text, caret});
        edit->setText(formatted.text);
        edit->setCursorPosition(formatted.caret);
        edit->setProperty("lastAmount", formatted.text);
    });

    const std::optional<QString> num = params.queryParam(QStringLiteral("num"));
    if (num) {
        _num->setText(*num);
        // The lookup starts from the event loop, once the constructor has finished. With the page
        // as context object, the call is dropped if the page is destroyed first.
        QTimer::singleShot(0, this, [this] { _rechercherCheque(); });
    }
    _render();
}

// Works on plain values with no access to the controls. The last separator splits the text, each
// side is reduced to its digits, the integer side is grouped again, and the caret is then placed
// by counting digits, because its old index means nothing once separators have moved.
TextEditingValue ChequeEncaissementPage::_amountFormatter(const TextEditingValue& oldValue, const TextEditingValue& newValue) {
    const QString& text = newValue.text;
    int sep = -1;
    for (int i = int(text.size()) - 1; i >= 0; --i) {
        if (isSeparator(text[i])) {
            sep = i;
            break;
        }
    }
    const QString integerPart = sep < 0 ? text : text.left(sep);
    const QString decimalPart = sep < 0 ? QString() : text.mid(sep + 1);
    // A separator left of the last one means the text holds two. The old text and caret come back
    // unchanged, so a pasted "1,234.50" is refused as a whole.
    for (QChar c : integerPart)
        if (isSeparator(c)) return oldValue;

    // Only ASCII digits pass, which drops letters, minus signs and the group separators of the
    // previous formatting.
    auto digitsOf = [](const QString& s) {
        QString d;
        for (QChar c : s)
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) d += c;
        return d;
    };
    const QString intDigits = digitsOf(integerPart);
    const QString decDigits = digitsOf(decimalPart);
    // A separator typed with no digit before it gets a zero: "," becomes "0,". With no separator
    // and no digit the field stays empty.
    QString written = intDigits.isEmpty() ? (sep >= 0 ? QStringLiteral("0") : QString()) : groupDigits(intDigits);
    const int writtenInteger = int(written.size());
    if (sep >= 0) written += text[sep] + decDigits;

    const int caret = std::clamp(newValue.caret, 0, int(text.size()));
    int position = 0;
    if (sep >= 0 && caret > sep) {
        // In the decimals: after the separator and the same number of decimal digits.
        const int decimalsBefore = int(digitsOf(text.mid(sep + 1, caret - sep - 1)).size());
        // For "1234,56" with the caret at the end, the integer part is written on 5 characters and
        // 2 decimals precede the caret, so the position is 5 + 1 + 2 = 8, the end of "1 234,56".
        position = writtenInteger + 1 + decimalsBefore;
    } else {
        // In the integer part: after the same number of digits, less the leading zeros dropped.
        const int dropped = int(intDigits.size()) - int(digitsOf(written.left(writtenInteger)).size());
        // Dropped zeros are taken off the count: in "0012" with the caret after the "1", three
        // digits precede it and two were dropped, leaving one, so the caret stands after the "1"
        // of "12". When a zero was added instead, the difference is -1, and max keeps it from
        // shifting the caret.
        int digitsBefore = int(digitsOf(text.left(caret)).size()) - std::max(dropped, 0);
        // Separators are stepped over without being counted. The walk ends right after the last
        // counted digit, so a caret after the "1" of "1234" stays at 1 in "1 234", before the
        // separator.
        while (digitsBefore > 0 && position < writtenInteger) {
            if (written[position].isDigit()) --digitsBefore;
            ++position;
        }
    }
    return TextEditingValue{written, std::clamp(position, 0, int(written.size()))};
}

// Turns "1 234,5" into "1234.5". Other characters pass unchanged, so whether the result is a
// number is for the caller's parse to decide.
QString ChequeEncaissementPage::_amountForParsing(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F)) continue;
        out += c == QLatin1Char(',') ? QLatin1Char('.') : c;
    }
    return out;
}

// The four fields describe one lookup and are cleared together, otherwise one cheque could be
// shown with another's holder or error. Nothing is redrawn here: callers must follow with _render.
void ChequeEncaissementPage::_forgetLookup() {
    _cheque.reset();
    _titulaire.reset();
    _codeCompte.reset();
    _lookupError.reset();
}

// A call made while a lookup is running is dropped, not queued. An empty number gives a message
// without a request, and leaves a cheque found earlier in place.
QCoro::Task<> ChequeEncaissementPage::_rechercherCheque() {
    if (_searching) co_return;
    const QString num = _num->text().trimmed();
    if (num.isEmpty()) {
        _lookupError = QStringLiteral("Saisissez le numéro du chèque.");
        _render();
        co_return;
    }
    // The page can be destroyed during the request. Past the co_await, members may be touched only
    // after this pointer has been tested.
    QPointer self(this);
    Container& container = _container;
    // The counter as it stood when the request left. If it has changed by the time the answer
    // comes, the user has typed another number, and both a result and a failure are discarded.
    const int edits = _numberEdits;
    _searching = true;
    _forgetLookup();
    _render();
    try {
        HttpResponse answer = co_await container.read(desktopApiClientProvider).httpClient.get(ApiEndpoints::cheque(num));
        const Json* data = json::object(answer.data, "data");
        // Thrown to reach the catch below, so an answer without data, an unreadable cheque and a
        // failed request all show the same message; the log tells them apart.
        if (!data) throw std::runtime_error("the answer holds no cheque");
        Cheque found = Cheque::fromJson(*data);
        if (self && edits == _numberEdits) {
            _cheque = std::move(found);
            // Holder and account come from the same JSON object as the cheque and are kept beside
            // it for the card.
            _titulaire = json::text(*data, "titulaire");
            _codeCompte = json::text(*data, "CodeCompte");
        }
    } catch (...) {
        qDebug().noquote() << "[ChequeEncaissementPage] lookup failed: " + errorLogText(std::current_exception());
        if (self && edits == _numberEdits) _lookupError = QStringLiteral("Aucun chèque trouvé avec ce numéro.");
    }
    if (!self) co_return;
    // Reset even when the answer was discarded, otherwise the search button would stay disabled
    // and no new lookup could start.
    _searching = false;
    _render();
}

bool ChequeEncaissementPage::_validate() {
    const QString num = _num->text().trimmed();
    // The checks run from the most basic on: a number is present, it is the one looked up, and
    // that cheque can be cashed. The numbers are compared as text, so "1234" does not match a
    // cheque numbered "0001234".
    std::optional<QString> numError;
    if (num.isEmpty())
        numError = QStringLiteral("Requis");
    else if (!_cheque || _cheque->NumCheque != num)
        numError = QStringLiteral("Recherchez ce numéro avant de continuer.");
    else if (_cheque->Statut != kEmis)
        numError = QStringLiteral("Ce chèque n\u2019est pas encaissable.");
    std::optional<QString> amountError;
    if (_montant->text().trimmed().isEmpty()) {
        amountError = QStringLiteral("Requis");
    } else {
        // The result is empty when the text is no number, so that is tested before the value. Zero
        // and negative amounts are refused too.
        const auto amount = parseNumberLiteral(_amountForParsing(_montant->text()).toStdString());
        if (!amount || *amount <= 0) amountError = QStringLiteral("Montant invalide");
    }
    // Both results are stored before being combined. Joining the two calls directly with && would
    // skip the second after a failure, leaving the amount's message unset or out of date.
    const bool numOk = _num->setError(numError);
    const bool amountOk = _montant->setError(amountError);
    return numOk && amountOk;
}

// _validate also writes the field messages, so it runs before the plain test on the status, which
// then guards the use of _cheque.
void ChequeEncaissementPage::_submit() {
    if (_submitting) return;
    if (!_validate()) return;
    if (!_cheque || _cheque->Statut != kEmis) return;
    const QString num = _num->text().trimmed();
    const QString amountText = _montant->text().trimmed();
    // QCoro tasks start at once and run on after the returned Task is dropped, so this slot
    // returns while the question is still open.
    _askEncaissement(num, amountText);
}

// The arguments are taken by value because they must live in the coroutine's frame while the
// dialog waits for its answer.
QCoro::Task<> ChequeEncaissementPage::_askEncaissement(QString num, QString amountText) {
    QPointer self(this);
    // Shared ownership keeps the dialog service alive until the answer has come.
    const std::shared_ptr<SystemDialogs> dialogs = _container.readShared(systemDialogsProvider);
    const ConfirmOptions options{QStringLiteral("Confirmer l'encaissement"),
                                 QStringLiteral("Encaisser le chèque ") + num + QStringLiteral(" pour un montant de ") +
                                     amountText + QStringLiteral(" FCFA ?\n\nCette opération débitera le compte du tireur."),
                                 QStringLiteral("Annuler"), QStringLiteral("Confirmer")};
    const bool yes = co_await dialogs->confirm(this, options);
    if (!yes || !self) co_return;
    _encaisser(num);
}

QCoro::Task<> ChequeEncaissementPage::_encaisser(QString num) {
    // The number may have been edited while the dialog was open.
    if (!_cheque || _cheque->NumCheque != num || _num->text().trimmed() != num || _submitting) co_return;
    QPointer self(this);
    Container& container = _container;
    _submitting = true;
    _render();
    Json body = Json::object();
    body["Montant"] = parseNumberLiteral(_amountForParsing(_montant->text()).toStdString()).value_or(0.0);
    // An optional field that is blank leaves its key out of the body instead of sending an empty
    // string.
    if (auto v = trimmedOrNone(_libelle->text())) body["LibelleOperation"] = v->toStdString();
    if (auto v = trimmedOrNone(_beneficiaire->text())) body["NomOperateur"] = v->toStdString();
    if (auto v = trimmedOrNone(_observation->text())) body["Observation"] = v->toStdString();
    try {
        co_await container.read(desktopChequeRepositoryProvider).encaisserCheque(num, body);
        if (self) {
            showMessage(this, QStringLiteral("Chèque encaissé avec succès."), MessageStyle(MessageColors::success, 4000));
            // The state is reset and drawn before the navigation, which may destroy the page;
            // co_return then keeps the lines after the try block from touching it.
            _submitting = false;
            _render();
            container.read(routerProvider).go(QStringLiteral("/"));
            co_return;
        }
    } catch (...) {
        // The pointer is null if the page has gone, so no dangling address is passed on. If the
        // page is still there, the fields keep their content and the button is enabled again
        // below.
        showError(self.data(), std::current_exception());
    }
    if (!self) co_return;
    _submitting = false;
    _render();
}

// Sets the controls from the state fields alone, so it can be called at any time and repeatedly.
// Code that changes the lookup, _searching or _submitting must call it, or the page keeps showing
// the old state.
void ChequeEncaissementPage::_render() {
    _searchButton->setEnabled(!_searching);
    if (_searching)
        _searchButton->setIcon(QIcon());
    else
        setButtonIcon(_searchButton, ButtonKind::primary, IconId::search);
    _searchSpinner->setRunning(_searching);

    _lookupErrorLabel->setText(_lookupError.value_or(QString()));
    _lookupErrorLabel->setVisible(_lookupError.has_value());

    _chequeCard->setVisible(_cheque.has_value());
    if (_cheque) {
        const bool emis = _cheque->Statut == kEmis;
        const Tone tone = emis ? Tone::success : Tone::warning;
        _chequeCard->setProperty("tint", emis ? QStringLiteral("green") : QStringLiteral("orange"));
        setStyleProperty(_chequeCard, "notice", QString::fromLatin1(toneName(tone)));
        _chequeIcon->setPixmap(iconPixmap(emis ? IconId::check : IconId::info, AppTheme::theme.colors.tone(tone), 24));
        _chequeTitle->setText(QStringLiteral("Chèque ") + _cheque->NumCheque);
        // Holder and account appear only when they hold text. Status and cheque-book number are
        // always listed, with "inconnu" and a dash standing in for missing values.
        QStringList parts;
        if (auto t = trimmedOrNone(_titulaire.value_or(QString()))) parts << QStringLiteral("Titulaire : ") + *t;
        if (auto c = trimmedOrNone(_codeCompte.value_or(QString()))) parts << QStringLiteral("Compte : ") + *c;
        parts << QStringLiteral("Statut : ") + _cheque->Statut.value_or(QStringLiteral("inconnu"));
        parts << QStringLiteral("Chéquier n° ") +
                     (_cheque->CodeChequier ? QString::number(*_cheque->CodeChequier) : QStringLiteral("—"));
        _chequeSubtitle->setText(parts.join(QStringLiteral(" · ")));
    }

    // This is the same condition that _submit tests. Since typing in the number field clears
    // _cheque, the button is disabled at the first changed character.
    _submitButton->setEnabled(!_submitting && _cheque && _cheque->Statut == kEmis);
    _submitButton->setText(_submitting ? QStringLiteral("Traitement...") : QStringLiteral("Encaisser le chèque"));
    if (_submitting)
        _submitButton->setIcon(QIcon());
    else
        setButtonIcon(_submitButton, ButtonKind::primary, IconId::payments);
    _submitSpinner->setRunning(_submitting);
}

}  // namespace veltra
