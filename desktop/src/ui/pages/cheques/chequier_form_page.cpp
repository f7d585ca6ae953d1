/*
 * Builds the form that creates a cheque book and sends it to the cheque repository. The
 * constructor lays out the fields, draws the initial state and starts fetching a proposed range,
 * which fills both number fields when it arrives. Submitting validates every field, posts the
 * account code with the two numbers, then opens the new book's page. Two flags, one for the range
 * fetch and one for the creation, hold the busy state. _render turns them into spinners and button
 * state, so it must run after either flag changes.
 */
#include "ui/pages/cheques/chequier_form_page.h"

#include "models/json_reader.h"
#include "providers/desktop_providers.h"
#include "ui/controls/compte_search_field.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/card.h"
#include "ui/controls/labels.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/spinner.h"
#include "ui/pages/cheques/cheque_widgets.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "ui/theme/keyboard_focus.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(ChequierFormPage);

namespace {

// A whole number in decimal digits (with an optional sign); none otherwise.
std::optional<qint64> wholeNumber(const QString& text) {
    // toLongLong returns 0 on failure, so only the flag tells "0" from "abc". Base 10 is explicit
    // so that leading zeros stay harmless: "0000025" gives 25.
    bool ok = false;
    const qint64 n = text.toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return n;
}

}  // namespace

ChequierFormPage::ChequierFormPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("chequierFormPage"));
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

    auto* card = new Card(body, QStringLiteral("chequierFormCard"));
    card->setMaximumWidth(480);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Centred without an alignment flag, so that wrapped texts get the height they need.
    auto* centre = new QHBoxLayout;
    centre->addStretch();
    // The card outweighs the two zero-stretch spacers, so it takes the width first, up to its
    // maximum of 480, and the spacers share what is left on both sides.
    centre->addWidget(card, 100);
    centre->addStretch();
    bodyLayout->addLayout(centre);
    bodyLayout->addStretch();
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 20, 24, 24);
    layout->setSpacing(14);

    auto* header = new QHBoxLayout;
    auto* back = makeIconButton(IconId::back, QString(), QStringLiteral("chequierFormBack"), card);
    auto* title = new QLabel(QStringLiteral("Nouveau chéquier"), card);
    title->setObjectName(QStringLiteral("pageTitle"));
    header->addWidget(back);
    header->addWidget(title);
    header->addStretch();
    layout->addLayout(header);

    // The chosen account lives in _codeCompte, not in the field's text: the first callback stores
    // the CodeCompte of the row it receives, the second forgets it. _submit reads only that value.
    _compte = new CompteSearchField(
        _container.read(desktopApiClientProvider), [this](const Json& row) { _codeCompte = json::text(row, "CodeCompte"); },
        [this] { _codeCompte.reset(); }, QStringLiteral("CO"), card);
    // Wrapped help texts under the field must not squeeze the field itself.
    _compte->lineEdit()->setMinimumHeight(_compte->lineEdit()->sizeHint().height());
    layout->addWidget(_compte);
    auto* note = makeLabel(QStringLiteral("Seuls les comptes ordinaires (CO) sont éligibles aux chéquiers."), card,
                           {.size = "small", .tone = Tone::muted});
    note->setObjectName(QStringLiteral("chequierFormNote"));
    note->setWordWrap(true);
    layout->addWidget(note);

    _numDebut = new cheque::TextField(QStringLiteral("N° début *"), QStringLiteral("chequierNumDebut"), kMaxNumLength, card);
    _numDebut->edit()->setPlaceholderText(QStringLiteral("ex: 0000001"));
    // Reserves 28 pixels on the right for the spinner. It is 16 wide and starts 24 from the edge,
    // which leaves 4 pixels after the text and 8 before the border.
    _numDebut->edit()->setTextMargins(0, 0, 28, 0);
    _rangeSpinner = new Spinner(_numDebut->edit(), 16, AppTheme::theme.colors.primary);
    _rangeSpinner->setObjectName(QStringLiteral("chequierRangeSpinner"));
    // The spinner is a bare child of the line edit, outside any layout, so the page watches the
    // edit's resizes to position it. Install the filter only once _rangeSpinner exists, because
    // eventFilter uses it.
    _numDebut->edit()->installEventFilter(this);
    layout->addWidget(_numDebut);
    _numFin = new cheque::TextField(QStringLiteral("N° fin *"), QStringLiteral("chequierNumFin"), kMaxNumLength, card);
    _numFin->edit()->setPlaceholderText(QStringLiteral("ex: 0000025"));
    layout->addWidget(_numFin);

    _submitButton = makeButton(QStringLiteral("Créer le chéquier"), ButtonKind::primary, QStringLiteral("chequierSubmit"), card,
                               IconId::save);
    setFormSubmit(this, _submitButton);
    _submitSpinner = new Spinner(_submitButton, 16, AppTheme::theme.colors.onPrimary);
    _submitSpinner->move(14, 10);
    layout->addWidget(_submitButton);

    connect(back, &QToolButton::clicked, this, [this] { _container.read(routerProvider).go(QStringLiteral("/chequiers")); });
    connect(_submitButton, &QPushButton::clicked, this, [this] { _submit(); });

    // Both calls touch the widgets, so they come after the whole form is built. _loadingRange
    // starts as true, so this first render already shows the range spinner.
    _render();
    _loadNextRange();
}

bool ChequierFormPage::eventFilter(QObject* watched, QEvent* event) {
    // Keeps the spinner at the right end, centred vertically: an edit 300 wide and 36 high puts it
    // at (276, 10). The event still goes on to the base class, so the edit handles its own resize.
    if (watched == _numDebut->edit() && event->type() == QEvent::Resize)
        _rangeSpinner->move(_numDebut->edit()->width() - 24, (_numDebut->edit()->height() - 16) / 2);
    return QWidget::eventFilter(watched, event);
}

// An absent value counts as empty, and spaces around the number are ignored. The length is tested
// before the digits, so "12345678" gets the length message. The 7 in that text is written by hand
// and has to follow kMaxNumLength.
std::optional<QString> ChequierFormPage::_validateNum(const std::optional<QString>& value) {
    const QString v = value.value_or(QString()).trimmed();
    if (v.isEmpty()) return QStringLiteral("Requis");
    if (v.size() > kMaxNumLength) return QStringLiteral("Max 7 caractères");
    if (!wholeNumber(v)) return QStringLiteral("Doit être un nombre");
    return std::nullopt;
}

std::optional<QString> ChequierFormPage::validateLastNum(const QString& first, const QString& last) {
    if (auto message = _validateNum(last)) return message;
    const auto d = wholeNumber(first.trimmed());
    const auto f = wholeNumber(last.trimmed());
    // An unreadable first number yields no message here, since _submit reports it on its own field
    // through _validateNum.
    if (!d || !f) return std::nullopt;
    // Equal numbers are refused too, so the smallest range holds two cheques.
    if (*f <= *d) return QStringLiteral("N° fin doit être supérieur à N° début");
    // Both have at most 7 characters: the difference cannot overflow.
    if (*f - *d + 1 > kMaxRange) return QStringLiteral("Plage max 200 chèques");
    return std::nullopt;
}

QCoro::Task<> ChequierFormPage::_loadNextRange() {
    // The page may be destroyed while the request is pending. The guarded pointer turns null then,
    // and each use of a member after the await depends on that check.
    QPointer self(this);
    Container& container = _container;
    try {
        const auto range = co_await container.read(desktopChequeRepositoryProvider).getNextChequierRange();
        if (self) {
            _numDebut->setText(range.value(QStringLiteral("NumDebut")));
            _numFin->setText(range.value(QStringLiteral("NumFin")));
        }
    } catch (...) {
        // The teller types the numbers.
        qDebug().noquote() << "[ChequierFormPage] next range unavailable: " + errorLogText(std::current_exception());
    }
    // Success and failure both arrive here, so the spinner stops either way and a failed proposal
    // leaves the form usable.
    if (!self) co_return;
    _loadingRange = false;
    _render();
}

QCoro::Task<> ChequierFormPage::_submit() {
    if (_submitting) co_return;
    // The three checks run separately before being combined, so that each field shows its own
    // message. Joined with && they would stop at the first failure.
    const bool compteOk = _compte->validate();
    const bool debutOk = _numDebut->setError(_validateNum(_numDebut->text()));
    const bool finOk = _numFin->setError(validateLastNum(_numDebut->text(), _numFin->text()));
    if (!compteOk || !debutOk || !finOk) co_return;
    // The search field can pass its own validation while no row has been picked, and without a
    // code there is nothing to send.
    if (!_codeCompte) {
        showMessage(this, QStringLiteral("Sélectionne un compte dans la liste proposée."),
                    MessageStyle(MessageColors::warning, 4000));
        co_return;
    }
    QPointer self(this);
    Container& container = _container;
    // Set only after the last early return; earlier, a refused form would keep its button
    // disabled.
    _submitting = true;
    _render();
    Json request = Json::object();
    request["CodeCompte"] = _codeCompte->toStdString();
    // The numbers travel as trimmed text, not as integers, so the leading zeros of "0000001" are
    // kept.
    request["NumDebut"] = _numDebut->text().trimmed().toStdString();
    request["NumFin"] = _numFin->text().trimmed().toStdString();
    try {
        const Chequier created = co_await container.read(desktopChequeRepositoryProvider).createChequier(request);
        if (self) {
            showMessage(
                this, QStringLiteral("Chéquier #") + QString::number(created.CodeChequier) + QStringLiteral(" créé avec succès."),
                MessageStyle(MessageColors::success, 4000));
            // The busy state is cleared before navigating, because leaving the route may destroy
            // the page. Nothing of the page is touched after go.
            _submitting = false;
            _render();
            container.read(routerProvider).go(QStringLiteral("/chequiers/") + QString::number(created.CodeChequier));
            co_return;
        }
    } catch (...) {
        showError(self.data(), std::current_exception());
    }
    if (!self) co_return;
    // Reached only after a failed creation: the button comes back and the typed values stay for
    // another attempt.
    _submitting = false;
    _render();
}

void ChequierFormPage::_render() {
    _rangeSpinner->setRunning(_loadingRange);
    _submitButton->setEnabled(!_submitting);
    _submitButton->setText(_submitting ? QStringLiteral("Enregistrement...") : QStringLiteral("Créer le chéquier"));
    if (_submitting)
        _submitButton->setIcon(QIcon());
    else
        setButtonIcon(_submitButton, ButtonKind::primary, IconId::save);
    _submitSpinner->setRunning(_submitting);
}

}  // namespace veltra
