/*
 * Builds the parts that teller operation pages share, from the page frame and entry form to the
 * success dialog and the receipt. A page gets its frame first, adds a form whose widget pointers
 * come back in a struct, and fills the document type box from the list fetched through the API.
 * After an operation, the success dialog is awaited and its button choice comes back as an enum
 * value; receipt delivery then builds the PDF and saves or prints it. The functions keep no state
 * of their own: widgets belong to their Qt parents, and the pages hold what is returned.
 */
#include "ui/pages/teller/teller_common.h"

#include "models/json_reader.h"
#include "network/api_client.h"
#include "network/api_endpoints.h"
#include "network/envelopes.h"
#include "ui/controls/amount_input.h"
#include "ui/controls/compte_search_field.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/labels.h"
#include "ui/controls/spinner.h"
#include "ui/theme/keyboard_focus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoroSignal>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace veltra {

// Gives the family name alone, and the login only when that name is absent. A name that is present
// but empty is returned as it is, unlike in operatorDisplayName.
QString operatorRequestName(const std::optional<Operateur>& op) {
    if (!op) return QString();
    if (op->NomOperateur) return *op->NomOperateur;
    return op->LoginOp;
}

// Blank names count as missing here: the joined text is trimmed before the test, so two empty
// names give " ", then "", and the login is used. With only one name present, the join adds no
// stray space.
QString operatorDisplayName(const std::optional<Operateur>& op) {
    if (!op) return QString();
    QStringList parts;
    if (op->PrenOperateur) parts << *op->PrenOperateur;
    if (op->NomOperateur) parts << *op->NomOperateur;
    const QString joined = parts.join(QLatin1Char(' ')).trimmed();
    if (!joined.isEmpty()) return joined;
    return op->LoginOp;
}

// The task keeps a reference to the client across the suspension, so the client must outlive it. A
// failure of the request surfaces where the caller awaits the task.
QCoro::Task<QList<Json>> fetchPieceTypes(ApiClient& api) {
    auto response = co_await api.httpClient.get(ApiEndpoints::referenceTypePieceIds);
    co_return dataRows(response.data);
}

// Case matters in the pattern: MM is the month and mm the minutes. The time is the local time of
// the workstation.
QString receiptDateNow() { return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")); }

OperationSuccessDialog::OperationSuccessDialog(const QString& title, const std::vector<std::pair<QString, QString>>& rows,
                                               QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("operationSuccessDialog"));
    setWindowTitle(title);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(12);
    auto* head = new QHBoxLayout;
    auto* check = makeIconLabel(IconId::check, AppTheme::theme.colors.success, 30, this);
    auto* heading = makeLabel(title, this, {.title = "h4"});
    heading->setObjectName(QStringLiteral("successTitle"));
    head->addWidget(check);
    head->addWidget(heading, 1);
    layout->addLayout(head);
    auto* grid = new QGridLayout;
    // The width adds up from the layout: margins of 24 on both sides, 140 for labels, the spacing
    // of 12 that the grid takes from its parent layout, and 220 for values give 420.
    grid->setColumnMinimumWidth(0, 140);
    // At least 420 wide, and as wide as its buttons: the layout, not a fixed least width, sets it.
    grid->setColumnMinimumWidth(1, 220);
    int r = 0;
    for (const auto& [label, value] : rows) {
        auto* l = makeLabel(label + QStringLiteral(" :"), this, {.emphasis = "semibold"});
        l->setFixedWidth(140);
        auto* v = new QLabel(value, this);
        // The name comes from the row's label, so rows can be looked up one by one only while
        // their labels differ.
        v->setObjectName(QStringLiteral("successRow_") + label);
        v->setWordWrap(true);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(l, r, 0, Qt::AlignTop);
        grid->addWidget(v, r, 1);
        ++r;
    }
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    auto* printButton = new QPushButton(QStringLiteral("Imprimer le recu"), this);
    printButton->setObjectName(QStringLiteral("printReceiptButton"));
    auto* downloadButton = new QPushButton(QStringLiteral("Télécharger le reçu PDF"), this);
    downloadButton->setObjectName(QStringLiteral("downloadReceiptButton"));
    auto* closeButton = new QPushButton(QStringLiteral("Fermer"), this);
    closeButton->setObjectName(QStringLiteral("closeSuccessButton"));
    closeButton->setProperty("secondaryButton", true);
    buttons->addWidget(printButton);
    buttons->addWidget(downloadButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    // Each button ends the dialog with its enum value as the result code, which
    // askOperationSuccess casts back. Escape ends it with QDialog::Rejected, which is 0, so that
    // value goes through the same cast.
    connect(printButton, &QPushButton::clicked, this, [this] { done(print); });
    connect(downloadButton, &QPushButton::clicked, this, [this] { done(download); });
    connect(closeButton, &QPushButton::clicked, this, [this] { done(closed); });
}

// Title and rows are taken by value so that the coroutine frame owns them. The page pointer is
// used only before the wait, to find the parent window, and may be null.
QCoro::Task<OperationSuccessDialog::Choice> askOperationSuccess(QWidget* page, QString title,
                                                                std::vector<std::pair<QString, QString>> rows) {
    // The dialog is a child of the window and can be destroyed along with it during the wait. The
    // guarded pointer then reads null, and deleteLater is not called on a dead object.
    QPointer<OperationSuccessDialog> dialog = new OperationSuccessDialog(title, rows, page ? page->window() : nullptr);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog) dialog->deleteLater();
    co_return static_cast<OperationSuccessDialog::Choice>(result);
}

void deliverOperationReceipt(QWidget* page, Container& container, ReceiptKind kind, const OperationReceipt& receipt,
                             bool download) {
    // The page may be gone by the time an error has to be shown, so it is watched from the start
    // and tested again in the handler.
    QPointer<QWidget> self(page);
    ReceiptService& service = container.read(receiptServiceProvider);
    const std::optional<QImage> logo = service.logo();
    if (!logo) return;
    const ReceiptKindTexts& texts = receiptKindTexts(kind);
    // Building, naming and delivering share one handler, so a failure in any of them is reported
    // with the prefix of the chosen action. The new exception carries the finished message as a
    // QString, the form in which showError receives it.
    try {
        const QByteArray bytes = buildReceiptPdf(operationReceiptDocument(kind, receipt), *logo, service.assetsDir());
        const QString fileName = receiptFileName(texts.filePrefix, receipt.operationNumber, service.nowMs());
        if (download) {
            service.save(self, texts.saveDialogTitle, fileName, bytes);
        } else {
            service.print(fileName, bytes);
        }
    } catch (...) {
        if (!self) return;
        const QString prefix =
            download ? QStringLiteral("Impossible de télécharger le reçu : ") : QStringLiteral("Impossible d'ouvrir le recu : ");
        showError(self, std::make_exception_ptr(prefix + errorText(std::current_exception())));
    }
}

// Without an object name the value label is named after its caption: "Solde" gives "info_Solde".
// The value takes the remaining width and wraps there, aligned to the right.
QWidget* makeInfoRow(const QString& label, const QString& value, QWidget* parent, std::optional<Tone> valueTone,
                     const QString& objectName) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    auto* l = makeLabel(label, row, {.tone = Tone::muted});
    auto* v = makeLabel(value, row, {.emphasis = "semibold", .tone = valueTone});
    v->setObjectName(objectName.isEmpty() ? QStringLiteral("info_") + label : objectName);
    v->setWordWrap(true);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(l);
    layout->addWidget(v, 1);
    return row;
}

// Only appends to the layout; whatever the panel showed before has to be removed by the caller.
void addEmptyAccountPanel(QVBoxLayout* layout, QWidget* panel, const QString& text, const QString& objectName) {
    layout->addWidget(makeIconLabel(IconId::wallet, AppTheme::theme.colors.disabledText, 40, panel), 0, Qt::AlignHCenter);
    auto* hint = makeLabel(text, panel, {.tone = Tone::neutral});
    hint->setObjectName(objectName);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignCenter);
    // The whole width: a wrapped label aligned in its layout gets the height of its text at the
    // layout's width, and its lines beyond are cut.
    layout->addWidget(hint);
}

// Rewrites the text after each user edit: "loyer. mars" becomes "Loyer. Mars". Spaces keep a
// pending sentence start, while any other character ends it, so in "3.5 kg" the 5 after the point
// leaves "kg" in lower case. The handler cannot trigger itself, because textEdited is not emitted
// by setText.
void capitalizeSentences(QLineEdit* field) {
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
        QString out = text;
        bool start = true;
        for (qsizetype i = 0; i < out.size(); ++i) {
            const QChar c = out[i];
            if (start && c.isLetter()) {
                out[i] = c.toUpper();
                start = false;
            } else if (c == u'.' || c == u'!' || c == u'?') {
                start = true;
            } else if (!c.isSpace()) {
                start = false;
            }
        }
        if (out != text) {
            // setText moves the caret to the end, which would disturb typing in the middle of the
            // text. The old position still fits because letters are replaced one for one and the
            // length stays the same.
            const int caret = field->cursorPosition();
            field->setText(out);
            field->setCursorPosition(caret);
        }
    });
}

// The button needs its object name before this call, since the spinner's name is derived from it,
// and it must not have a layout yet. The spinner starts stopped.
Spinner* addButtonSpinner(QPushButton* button) {
    auto* layout = new QHBoxLayout(button);
    layout->setContentsMargins(10, 0, 10, 0);
    auto* spinner = new Spinner(button, 16, AppTheme::theme.colors.onPrimary);
    spinner->setObjectName(button->objectName() + QStringLiteral("Spinner"));
    layout->addWidget(spinner, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addStretch();
    spinner->setRunning(false);
    return spinner;
}

// The page must not have a layout yet. Callers parent their widgets to the returned content and
// add them to the returned columns; the stretch below keeps everything at the top when the window
// is taller than the form.
OperationPageFrame addOperationPageFrame(QWidget* page, const QString& titleText) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    auto* title = makeLabel(titleText, content, {.title = "h1"});
    column->addWidget(title);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(20);
    column->addLayout(columns);
    column->addStretch();
    return {content, columns};
}

QLabel* makeFieldCaption(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setProperty("fieldLabel", true);
    return l;
}

// The form owns the widgets, and the returned struct only points to them. The callback is moved
// into the search field and runs later, so what it captures must live as long as the field. The
// prefix keeps object names distinct between pages: "retrait" gives "retraitMontant". The button
// text and the subtitle are left empty for the page to set.
OperationFormFields addOperationFormFields(QVBoxLayout* f, QWidget* form, Container& container,
                                           std::function<void(const Json&)> onCompteSelected, const QString& prefix,
                                           const QString& motifPlaceholder) {
    OperationFormFields w;
    w.compteSearch =
        new CompteSearchField(container.read(desktopApiClientProvider), std::move(onCompteSelected), {}, std::nullopt, form);
    w.compteSearch->setObjectName(prefix + QStringLiteral("CompteSearch"));
    f->addWidget(w.compteSearch);

    f->addWidget(makeFieldCaption(QStringLiteral("Montant *"), form));
    auto* amountRow = new QHBoxLayout;
    w.montant = new QLineEdit(form);
    w.montant->setObjectName(prefix + QStringLiteral("Montant"));
    w.montant->setPlaceholderText(QStringLiteral("Ex: 50000"));
    w.montant->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    ThousandsSeparatorInputFormatter::attach(w.montant);
    amountRow->addWidget(w.montant, 1);
    amountRow->addWidget(new QLabel(QStringLiteral("FCFA"), form));
    f->addLayout(amountRow);
    w.montantError = new QLabel(form);
    w.montantError->setObjectName(prefix + QStringLiteral("MontantError"));
    w.montantError->setProperty("fieldError", true);
    w.montantError->hide();
    f->addWidget(w.montantError);

    f->addWidget(makeFieldCaption(QStringLiteral("Motif"), form));
    w.motif = new QLineEdit(form);
    w.motif->setObjectName(prefix + QStringLiteral("Motif"));
    w.motif->setPlaceholderText(motifPlaceholder);
    capitalizeSentences(w.motif);
    f->addWidget(w.motif);

    w.tiersSwitch = new QCheckBox(QStringLiteral("Operateur tiers"), form);
    w.tiersSwitch->setObjectName(prefix + QStringLiteral("TiersSwitch"));
    w.tiersSubtitle = new QLabel(form);
    w.tiersSubtitle->setObjectName(prefix + QStringLiteral("TiersSubtitle"));
    w.tiersSubtitle->setProperty("helpText", true);
    f->addWidget(w.tiersSwitch);
    f->addWidget(w.tiersSubtitle);

    // The third-party inputs share one container, so a page can show or hide them together with a
    // single call. It is not hidden here.
    w.tiersFields = new QWidget(form);
    auto* t = new QVBoxLayout(w.tiersFields);
    t->setContentsMargins(0, 0, 0, 0);
    t->addWidget(makeFieldCaption(QStringLiteral("Nom du tiers *"), w.tiersFields));
    w.tiersNom = new QLineEdit(w.tiersFields);
    w.tiersNom->setObjectName(prefix + QStringLiteral("TiersNom"));
    t->addWidget(w.tiersNom);
    t->addWidget(makeFieldCaption(QStringLiteral("Type piece *"), w.tiersFields));
    w.pieceType = new QComboBox(w.tiersFields);
    w.pieceType->setObjectName(prefix + QStringLiteral("PieceType"));
    t->addWidget(w.pieceType);
    t->addWidget(makeFieldCaption(QStringLiteral("Numero piece *"), w.tiersFields));
    w.numeroPiece = new QLineEdit(w.tiersFields);
    w.numeroPiece->setObjectName(prefix + QStringLiteral("NumeroPiece"));
    t->addWidget(w.numeroPiece);
    f->addWidget(w.tiersFields);

    w.submit = new QPushButton(form);
    w.submit->setObjectName(prefix + QStringLiteral("Submit"));
    w.submitSpinner = addButtonSpinner(w.submit);
    f->addWidget(w.submit);
    setFormSubmit(form, w.submit);
    return w;
}

// Replaces the whole list, so it can be called again after a reload. An entry without a code is
// skipped, as it would have nothing to send; one without a label stays, with an empty text. The
// code is stored as item data.
void fillPieceTypeBox(QComboBox* box, const QList<Json>& types) {
    box->clear();
    for (const Json& type : types) {
        const auto code = json::text(type, "CodePieceId");
        if (!code) continue;
        box->addItem(json::text(type, "LibellePieceId").value_or(QString()), *code);
    }
    // A combo box selects its first item by itself when it is filled. Clearing the selection makes
    // the operator choose, and currentData stays invalid until then.
    box->setCurrentIndex(-1);
}

// Returns the first message that applies, or nothing when the amount can be used. Blank text is
// tested first so that it reads as missing rather than invalid; text that does not parse, zero and
// negative amounts share the last message.
std::optional<QString> amountInputError(const QString& text) {
    if (text.trimmed().isEmpty()) return QStringLiteral("Le montant est obligatoire.");
    if (auto tooLarge = amountTooLargeError(text)) return tooLarge;
    const std::optional<double> amount = parseAmountInput(text);
    if (!amount || *amount <= 0) return QStringLiteral("Montant invalide.");
    return std::nullopt;
}

}  // namespace veltra
