/*
 * Shows one teller-journal line in a panel laid over the page's window and prints or saves its
 * receipt. The constructor draws the loading state and starts _load, which stores the server's
 * answer in _line or _error and calls _render; _render picks the state to show, builds the rows
 * once per answer and ends with _place, which sizes the card. The receipt's text is worked out
 * from the line by a free function and handed to a delivery object read from the container, so the
 * dialog doesn't know how a receipt is produced. The dialog deletes itself on close, so both
 * coroutines check a QPointer after a wait before they touch a member.
 */
#include "ui/pages/reports/brouillard_detail_dialog.h"

#include "models/json_reader.h"
#include "network/api_client.h"
#include "providers/desktop_providers.h"
#include "ui/controls/card.h"
#include "ui/controls/copyable_text.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/labels.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/spinner.h"
#include "ui/controls/state_view.h"
#include "ui/pages/reports/report_widgets.h"
#include "utils/app_exception.h"
#include "ui/theme/style_properties.h"
#include "utils/formatters.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#if __has_include("services/receipt_pdf.h")
#include "services/receipt_pdf.h"
// Defined only when the receipt header can be found at build time. Without it
// makeJournalReceiptDelivery leaves deliver empty, and _printReceipt turns that into an error
// message.
#define VELTRA_JOURNAL_RECEIPT_ROLL 1
#endif

namespace veltra {

namespace {

// Stands for a missing value, on the receipt as well as in the dialog.
const QString dash = QStringLiteral("—");

// A number, or a text read as one; none otherwise.
std::optional<double> number(const Json* v) { return json::number(v); }

// Which way the money moved, and how much. The receipt and the dialog both take it from
// directionOf, so they agree on the sign and the amount.
struct Direction {
    bool debit;
    double amount;
};
// A debit above zero wins; anything else counts as a credit. Debit 500 gives {true, 500}, Debit 0
// with Credit 300 gives {false, 300}, and a line with neither gives {false, 0}.
Direction directionOf(const Json& line) {
    const std::optional<double> debit = number(json::member(line, "Debit"));
    if (debit && *debit > 0) return {true, *debit};
    return {false, number(json::member(line, "Credit")).value_or(0)};
}

// The text of a member when it is present and not empty.
std::optional<QString> nonEmpty(const Json& object, const char* key) {
    QString t = json::textOr(object, key);
    if (t.isEmpty()) return std::nullopt;
    return t;
}

// The operation type shown: the type's label, else its code; none when neither.
std::optional<QString> operationType(const Json& line) {
    // An empty label counts as no label, so the search goes on to the code held by the line
    // itself.
    if (const Json* type = json::object(line, "type_operation"))
        if (auto label = nonEmpty(*type, "LibelleTypeOperation")) return label;
    return nonEmpty(line, "CodeTypeOperation");
}

// Takes a pointer because a line may have no account object. Null gives an empty text, which the
// callers read as "no holder row".
QString titulaire(const Json* compte) { return compte ? json::textOr(*compte, "titulaire") : QString(); }

}  // namespace

// Works from the line alone, without widgets or network. Optional rows (holder, label, balance)
// are left out when their value is missing, while the desk, account and operator rows stay and
// show the dash.
JournalReceiptContent journalReceiptContent(const Json& line) {
    JournalReceiptContent r;
    const Direction dir = directionOf(line);
    // With neither label nor code, the direction names the operation: a debit becomes RETRAIT, a
    // credit DÉPÔT. Both words match the cash test below, so such a receipt never prints a
    // balance.
    const QString type = operationType(line).value_or(dir.debit ? QStringLiteral("RETRAIT") : QStringLiteral("DÉPÔT"));
    const QString lower = type.toLower();
    // Matched on lower-case text, with and without accents, because the type may be a free label:
    // "Retrait guichet" counts as cash, "Virement" does not.
    const bool cash = lower.contains(QStringLiteral("depot")) || lower.contains(QStringLiteral("dépôt")) ||
                      lower.contains(QStringLiteral("retrait"));
    std::optional<double> soldeApres;
    // Only the first movement's balance reaches the receipt, even when the line has several. The
    // emptiness test must come before front(), which is undefined on an empty list.
    if (const Json& m = json::list(line, "mouvements"); !m.empty()) soldeApres = number(json::member(m.front(), "Solde"));
    r.title = QStringLiteral("REÇU — ") + type.toUpper();
    r.rows = {{QStringLiteral("Date"), formatDateTime(json::text(line, "DateSaisie"))},
              {QStringLiteral("N° Opération"), json::textOr(line, "CodeBrouillard")},
              {QStringLiteral("Guichet"), nonEmpty(line, "Guichet").value_or(dash)},
              {QStringLiteral("Compte"), nonEmpty(line, "CodeCompte").value_or(dash)}};
    if (const QString holder = titulaire(json::member(line, "compte")); !holder.isEmpty())
        r.rows.append({QStringLiteral("Titulaire"), holder});
    if (auto label = nonEmpty(line, "LibelleOperation")) r.rows.append({QStringLiteral("Libellé"), *label});
    r.amountRows = {{dir.debit ? QStringLiteral("Montant débité") : QStringLiteral("Montant crédité"), formatMoney(dir.amount)}};
    // The balance is printed only for a non-cash operation whose first movement carries one. A
    // transfer with Solde 1500 gets the extra row; a withdrawal with the same movement does not.
    if (!cash && soldeApres) r.amountRows.append({QStringLiteral("Solde après opération"), formatMoney(soldeApres)});
    r.operatorRow = {QStringLiteral("Opérateur"), nonEmpty(line, "NomOperateur").value_or(dash)};
    r.fileName = QStringLiteral("recu_") + json::textOr(line, "CodeBrouillard") + QStringLiteral(".pdf");
    return r;
}

// Returns an object in every build. Whether its deliver function is set tells the dialog if
// receipts can be produced, so callers must test it before the call.
std::shared_ptr<JournalReceiptDelivery> makeJournalReceiptDelivery(Container&) {
    auto delivery = std::make_shared<JournalReceiptDelivery>();
#ifdef VELTRA_JOURNAL_RECEIPT_ROLL
    // The body has no co_await, so it runs to its end within the call, and an exception it throws
    // comes out where the caller awaits the task. It captures nothing, and content is taken by
    // value so that the coroutine owns it.
    delivery->deliver = [](Container& container, QWidget* dialog, JournalReceiptContent content,
                           bool download) -> QCoro::Task<bool> {
        ReceiptService& service = container.read(receiptServiceProvider);
        ReceiptDocument document;
        document.title = content.title;
        for (const auto& r : content.rows) document.rows.append({r.label, r.value});
        for (const auto& r : content.amountRows) document.amountRows.append({r.label, r.value});
        document.operatorRow = {content.operatorRow.label, content.operatorRow.value};
        // The journal receipt's own sizes: title 11 pt, 6 pt after the first rule, labels 75 pt.
        document.style.titleSize = 11;
        document.style.gapAfterTitle = 6;
        document.style.labelWidth = 75;
        // A missing logo is passed on as a null image.
        const QByteArray bytes = buildReceiptPdf(document, service.logo().value_or(QImage()), service.assetsDir());
        // Printing returns false because no file was saved, which also keeps _printReceipt from
        // announcing one. Saving returns true only if the service gives back a value.
        if (!download) {
            service.print(content.fileName, bytes);
            co_return false;
        }
        const QString title = QString::fromUtf8("Enregistrer le reçu PDF");
        co_return service.save(dialog, title, content.fileName, bytes).has_value();
    };
#endif
    return delivery;
}

// The parent is the page's window, not the page, so the overlay covers the whole window. A null
// page gives no parent, and the code that uses parentWidget() tests for that.
BrouillardDetailDialog::BrouillardDetailDialog(Container& container, QWidget* page, qint64 codeBrouillard)
    : QWidget(page ? page->window() : nullptr), _container(container), _code(codeBrouillard) {
    setObjectName(QStringLiteral("brouillardDetailDialog"));
    // close() is enough to destroy the dialog. This is why nothing may use a member after a
    // co_await without checking that the dialog still exists.
    setAttribute(Qt::WA_DeleteOnClose);
    // A QWidget subclass does not paint a style sheet's background unless this attribute is set.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("overlay", QStringLiteral("scrim"));
    // No layout of the window manages the dialog, so it would keep its size when the window is
    // resized. The filter catches the window's resize and calls _place.
    if (parentWidget()) parentWidget()->installEventFilter(this);

    _card = new QFrame(this);
    _card->setObjectName(QStringLiteral("brouillardDetailCard"));
    _card->setAttribute(Qt::WA_StyledBackground);
    _card->setProperty("overlayCard", true);
    auto* cardLayout = new QVBoxLayout(_card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    _state = new StateView(_card);
    _state->setMinimumStateHeight(120);
    _state->errorPane()->setObjectName(QStringLiteral("brouillardErrorView"));
    _state->setErrorTitle(QStringLiteral("Erreur de chargement"));
    _state->retryButton()->setObjectName(QStringLiteral("brouillardRetry"));
    // Both fields must be reset before _render, which tests _loading first and _error next. _load
    // does not clear _error on success, so without the reset a retry that worked would still show
    // the old error.
    _state->setRetry(QStringLiteral("Réessayer"), [this] {
        _loading = true;
        _error.reset();
        _render();
        _load();
    });
    _state->setEmptyIcon(std::nullopt);
    _state->emptyText()->setObjectName(QStringLiteral("brouillardNotFound"));
    cardLayout->addWidget(_state);

    // Has no widget until _buildContent sets one, so _place tests for it.
    _scroll = new QScrollArea;
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _state->setContent(_scroll);

    // Draws the loading state, since _loading starts true. _card, _state and _scroll must exist by
    // now, as _render and _place use them.
    _render();
    _place();
    // A child added to a window that is already visible stays hidden until shown, and raise() puts
    // it above its siblings.
    show();
    raise();
    _load();
}

// The dialog owns itself from here on and is deleted on close. A caller that keeps the pointer
// should hold it in a QPointer and must not delete it.
BrouillardDetailDialog* BrouillardDetailDialog::open(Container& container, QWidget* page, qint64 codeBrouillard) {
    return new BrouillardDetailDialog(container, page, codeBrouillard);
}

// Runs at once up to its first wait and goes on after the returned task is dropped, as the
// constructor and the retry button do. Failures end in _error and are not thrown to the caller.
QCoro::Task<> BrouillardDetailDialog::_load() {
    QPointer self(this);
    ApiClient& api = _container.read(desktopApiClientProvider);
    const QString path = QString::fromLatin1("/api/v1") + QString::fromLatin1("/brouillards/") + QString::number(_code);
    try {
        const HttpResponse response = co_await api.httpClient.get(path);
        // The dialog may have been closed during the request, and its members are then gone. The
        // handler below needs the same check, because a failed request also resumes here after the
        // wait.
        if (!self) co_return;
        if (!response.data.is_object()) throw AppException(QStringLiteral("Réponse inattendue du serveur."));
        // An answer without "data" is not an error: _line is emptied and _render shows the
        // "introuvable" text. A "data" that is present but not an object is refused.
        const Json* data = json::member(response.data, "data");
        if (data && !data->is_object()) throw AppException(QStringLiteral("Réponse inattendue du serveur."));
        _line = data ? std::optional<Json>(*data) : std::nullopt;
        _loading = false;
        // Makes _render build the rows again from the new line.
        _hasData = false;
    } catch (...) {
        if (!self) co_return;
        _error = errorText(std::current_exception());
        _loading = false;
    }
    _render();
}

// The order of the tests sets the priority: loading, then error, then no line, then content. It
// may be called at any time after construction, and it places the card last because the new state
// can need another height.
void BrouillardDetailDialog::_render() {
    if (_loading) {
        _state->showLoading();
    } else if (_error) {
        _state->showError();
    } else if (!_line) {
        _state->showEmpty(QStringLiteral("Opération introuvable."));
    } else {
        // The rows are built once for each answer. Later calls, such as those made around
        // printing, keep the same widgets and so the scroll position.
        if (!_hasData) _buildContent();
        _hasData = true;
        _state->showContent();
    }
    // The buttons are created by _buildContent, so both pointers are null until a line has been
    // shown.
    if (_printButton) {
        if (auto* busy = _printButton->findChild<Spinner*>()) {
            busy->setRunning(_printing);
            // Keeps the spinner 16 pixels from the left edge and centred vertically: a button 40
            // high and a spinner 16 high give y = 12. The button has no layout that would do this.
            busy->move(16, (_printButton->height() - busy->height()) / 2);
        }
        _printButton->setEnabled(!_printing);
        _printButton->setText(_printing ? QStringLiteral("Génération en cours…") : QStringLiteral("Imprimer le reçu"));
        _downloadButton->setEnabled(!_printing);
    }
    _place();
}

void BrouillardDetailDialog::_divider(QVBoxLayout* layout) { layout->addWidget(makeDivider(nullptr)); }

void BrouillardDetailDialog::_sectionTitle(QVBoxLayout* layout, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("brouillardSection"));
    label->setProperty("heading", QStringLiteral("section"));
    layout->addWidget(label);
}

// A copyable value is shown by its own widget, and valueTone is then ignored. The label and the
// value are also stored as properties of the row, so they can be read without searching its
// children.
void BrouillardDetailDialog::_row(QVBoxLayout* layout, IconId icon, const QString& label, const QString& value, bool copyable,
                                  std::optional<Tone> valueTone) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("brouillardRow"));
    row->setProperty("rowLabel", label);
    row->setProperty("rowValue", value);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 2, 0, 2);
    auto* glyph = makeIconLabel(icon, AppTheme::theme.colors.fieldLabel, 16, row);
    auto* name = new QLabel(label);
    setTone(name, Tone::muted);
    h->addWidget(glyph);
    h->addWidget(name);
    h->addStretch();
    if (copyable) {
        h->addWidget(new CopyableText(value, QStringLiteral("font-weight: 600;")));
    } else {
        auto* v = new QLabel(value);
        setTextStyle(v, {.emphasis = "semibold", .tone = valueTone});
        // A long value wraps within the width left beside the label instead of widening the card.
        v->setWordWrap(true);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        h->addWidget(v, 1);
    }
    layout->addWidget(row);
}

// Needs _line to be set; _render calls it only after checking that. It makes a new body and new
// buttons each time and stores nothing else, so the display depends on the line alone.
void BrouillardDetailDialog::_buildContent() {
    const Json& line = *_line;
    const Direction dir = directionOf(line);
    const Tone tone = dir.debit ? Tone::danger : Tone::success;
    const QColor toneColour = AppTheme::theme.colors.tone(tone);

    auto* body = new QWidget;
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(24, 20, 24, 20);
    v->setSpacing(8);

    auto* header = new QHBoxLayout;
    auto* arrow = new QLabel(dir.debit ? QStringLiteral("↑") : QStringLiteral("↓"));
    arrow->setObjectName(QStringLiteral("brouillardArrow"));
    arrow->setFixedSize(44, 44);
    arrow->setAlignment(Qt::AlignCenter);
    arrow->setProperty("tone", QString::fromLatin1(toneName(tone)));
    auto* titles = new QVBoxLayout;
    auto* label = new QLabel(nonEmpty(line, "LibelleOperation").value_or(dash));
    label->setObjectName(QStringLiteral("brouillardLibelle"));
    label->setWordWrap(true);
    label->setProperty("title", QStringLiteral("h5"));
    auto* amountLabel = new QLabel(formatMoney(dir.amount));
    amountLabel->setObjectName(QStringLiteral("brouillardAmount"));
    amountLabel->setProperty("amountColor", toneColour.name());
    setTextStyle(amountLabel, {.title = "h3", .tone = tone});
    titles->addWidget(label);
    titles->addWidget(amountLabel);
    auto* close = makeIconButton(IconId::close, QStringLiteral("Fermer"), QStringLiteral("brouillardClose"), body);
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    header->addWidget(arrow);
    header->addLayout(titles, 1);
    header->addWidget(close, 0, Qt::AlignTop);
    v->addLayout(header);

    _divider(v);
    _row(v, IconId::hash, QStringLiteral("Référence"), QStringLiteral("#") + json::textOr(line, "CodeBrouillard"));
    _row(v, IconId::clock, QStringLiteral("Date / Heure"), formatDateTime(json::text(line, "DateSaisie")));
    _row(v, IconId::pointOfSale, QStringLiteral("Guichet"), nonEmpty(line, "Guichet").value_or(dash));
    _row(v, IconId::list, QStringLiteral("Type d'opération"), operationType(line).value_or(dash));
    _divider(v);

    const Json* compte = json::object(line, "compte");
    // Without an account object a single row shows the line's own account code. With one, the
    // object's code is preferred and the line's code is the fallback.
    if (!compte) {
        _row(v, IconId::wallet, QStringLiteral("Compte"), nonEmpty(line, "CodeCompte").value_or(dash), true);
    } else {
        _sectionTitle(v, QStringLiteral("Compte concerné"));
        _row(v, IconId::wallet, QStringLiteral("Compte"),
             nonEmpty(*compte, "CodeCompte").value_or(nonEmpty(line, "CodeCompte").value_or(dash)), true);
        if (const QString holder = titulaire(compte); !holder.isEmpty())
            _row(v, IconId::person, QStringLiteral("Titulaire"), holder);
    }

    if (const Json& mouvements = json::list(line, "mouvements"); !mouvements.empty()) {
        _divider(v);
        _sectionTitle(v, QStringLiteral("Soldes du compte pour cette transaction"));
        for (const Json& m : mouvements) {
            // With a single movement the account is the one already shown above. From two
            // movements on, each needs its code to tell the balances apart.
            if (mouvements.size() >= 2)
                _row(v, IconId::wallet, QStringLiteral("Compte"), nonEmpty(m, "CodeCompte").value_or(dash));
            const std::optional<double> solde = number(json::member(m, "Solde"));
            // Neither balance can be given without Solde, as the one before is computed from it.
            if (!solde) continue;
            // Undoes the movement to get the balance before it: the credit is taken off and the
            // debit added back. Solde 1500 with Credit 500 gives 1000, and Solde 800 with Debit
            // 200 also gives 1000. A missing amount counts as 0.
            const double avant =
                *solde - number(json::member(m, "Credit")).value_or(0) + number(json::member(m, "Debit")).value_or(0);
            _row(v, IconId::balance, QStringLiteral("Solde avant"), formatMoney(avant), false,
                 avant >= 0 ? Tone::success : Tone::danger);
            _row(v, IconId::balance, QStringLiteral("Solde après"), formatMoney(*solde), false,
                 *solde >= 0 ? Tone::success : Tone::danger);
        }
    }
    if (auto reference = nonEmpty(line, "Reference")) {
        _divider(v);
        _row(v, IconId::hash, QStringLiteral("Référence externe"), *reference);
    }
    if (auto piece = nonEmpty(line, "NumPieceId")) _row(v, IconId::idCard, QStringLiteral("Pièce d'identité"), *piece);
    _divider(v);
    _row(v, IconId::person, QStringLiteral("Opérateur"), nonEmpty(line, "NomOperateur").value_or(dash));

    _printButton = makeButton(QStringLiteral("Imprimer le reçu"), ButtonKind::primaryCompact, QStringLiteral("brouillardPrint"),
                              body, IconId::print);
    // Owned by the button and not kept in a field: _render finds it again by its type.
    new Spinner(_printButton, 16, AppTheme::theme.colors.onPrimary);
    _downloadButton = makeButton(QStringLiteral("Télécharger le reçu en PDF"), ButtonKind::outlined,
                                 QStringLiteral("brouillardDownload"), body, IconId::download);
    connect(_printButton, &QPushButton::clicked, this, [this] { _printReceipt(false); });
    connect(_downloadButton, &QPushButton::clicked, this, [this] { _printReceipt(true); });
    v->addSpacing(8);
    v->addWidget(_printButton);
    v->addWidget(_downloadButton);
    // The scroll area takes ownership of the body and deletes the one it held, along with its
    // buttons. _printButton and _downloadButton already point to the new ones by then.
    _scroll->setWidget(body);
}

// One receipt at a time: the call does nothing without a line or while another is in progress.
// _printing is set before the wait and cleared on success and on failure alike, or the buttons
// would stay disabled.
QCoro::Task<> BrouillardDetailDialog::_printReceipt(bool download) {
    if (!_line || _printing) co_return;
    QPointer self(this);
    Container& container = _container;
    // Messages go to the page's window, which outlives the dialog.
    QPointer<QWidget> window(parentWidget());
    _printing = true;
    _render();
    try {
        // Worked out in full before the wait, so the delivery does not depend on _line or on the
        // dialog's life.
        JournalReceiptContent content = journalReceiptContent(*_line);
        auto& delivery = container.read(journalReceiptDeliveryProvider);
        // Calling an empty std::function would throw std::bad_function_call; this gives the user a
        // readable text through the handler below.
        if (!delivery.deliver) throw AppException(QStringLiteral("Aucune application PDF n’a pu ouvrir le reçu."));
        const bool saved = co_await delivery.deliver(container, this, std::move(content), download);
        // Printing shows no message on success, and neither does a save that produced no file.
        if (self && download && saved)
            showMessage(window, QStringLiteral("Reçu PDF enregistré."), MessageStyle(MessageColors::success, 4000));
    } catch (...) {
        if (self) {
            const QString prefix = download ? QStringLiteral("Impossible d’enregistrer le reçu PDF : ")
                                            : QStringLiteral("Impossible d’ouvrir le reçu : ");
            showMessage(window, prefix + errorText(std::current_exception()), MessageStyle(AppTheme::theme.colors.danger, 4000));
        }
    }
    if (self) {
        _printing = false;
        _render();
    }
}

// Covers the window and centres the card in it. Called after a state change and after a window
// resize; without a parent it leaves the geometry alone.
void BrouillardDetailDialog::_place() {
    if (!parentWidget()) return;
    setGeometry(parentWidget()->rect());
    // Leaves 24 pixels on each side, within 400 to 560: a window 1200 wide gives 560, one 500 wide
    // gives 452, and one 420 wide gives 400 rather than 372.
    const int width = std::clamp(parentWidget()->width() - 48, 400, 560);
    const int maxHeight = std::max(200, parentWidget()->height() - 64);
    int height = _state->currentWidget() ? _state->currentWidget()->sizeHint().height() : 120;
    // QScrollArea limits its own size hint, so the height is taken from the body instead, plus 4
    // pixels.
    if (_state->state() == StateView::State::content && _scroll->widget()) height = _scroll->widget()->sizeHint().height() + 4;
    // At least 120 high and at most the window less 64, whose own floor is 200. In a window 700
    // high, a body hint of 900 gives 636 and the content scrolls.
    height = std::min(std::max(height, 120), maxHeight);
    _card->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

bool BrouillardDetailDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only observes: the event goes on to the base class, so the window still handles its own
    // resize.
    if (watched == parentWidget() && event->type() == QEvent::Resize) _place();
    return QWidget::eventFilter(watched, event);
}

void BrouillardDetailDialog::mousePressEvent(QMouseEvent* event) {
    // A click outside the card closes the dialog.
    if (!_card->geometry().contains(event->position().toPoint())) {
        // Qt puts off the deletion asked for by WA_DeleteOnClose until control returns to the
        // event loop, so the dialog still exists when this handler returns.
        close();
        return;
    }
    QWidget::mousePressEvent(event);
}

}  // namespace veltra
