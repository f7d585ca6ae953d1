/*
 * Builds a column of two amount fields and a phone field with its error label, and regroups the
 * digits of an amount at each user edit. Both amounts share one formatter; amountOf goes the other
 * way and strips the separators again, so the grouping on screen has no effect on the number read.
 * Edits of the phone field are only passed on through gsmEdited, and its error label is left for
 * the owner to fill.
 */
#include "ui/pages/accounts/compte_form_settings_step.h"

#include "ui/controls/amount_input.h"
#include "ui/controls/card.h"
#include "ui/controls/labels.h"
#include "ui/pages/accounts/compte_form_page.h"
#include "ui/pages/accounts/compte_form_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace veltra {

namespace {

// Groups the digits while typing and keeps the caret after the same digit.
void groupDigitsWhileTyping(QLineEdit* field) {
    // textEdited reports user edits and not setText, so writing the formatted text back does not
    // run this handler again.
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
        const int caret = field->cursorPosition();
        int digitsBefore = 0;
        for (int i = 0; i < caret && i < text.size(); ++i) {
            if (text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) ++digitsBefore;
        }
        const QString formatted = CompteFormPage::_formatAmount(text);
        int position = 0;
        // The caret is placed by counting digits, as separators may come or go. If "1234" becomes
        // "1 234" with the caret at the end, four digits precede it; the fourth sits at index 4,
        // so the caret goes to 5.
        if (digitsBefore > 0) {
            int seen = 0;
            for (int i = 0; i < formatted.size(); ++i) {
                if (formatted[i].isDigit()) ++seen;
                if (seen == digitsBefore) {
                    position = i + 1;
                    break;
                }
            }
            // Formatting left fewer digits than stood before the caret: go to the end.
            if (seen < digitsBefore) position = int(formatted.size());
        }
        if (formatted != text) field->setText(formatted);
        field->setCursorPosition(position);
    });
}

}  // namespace

std::optional<double> CompteSettingsStep::amountOf(const QLineEdit* field) {
    QString digits;
    for (QChar c : field->text()) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    }
    // An empty field gives no value, which callers can tell apart from a typed 0.
    if (digits.isEmpty()) return std::nullopt;
    return parseAmountInput(digits);
}

CompteSettingsStep::CompteSettingsStep(QWidget* parent) : QWidget(parent) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    l->addWidget(makeLabel(QStringLiteral("Paramètres financiers"), this, {.title = "h5"}));
    l->addWidget(makeDivider(this));
    l->addWidget(formFieldLabel(QStringLiteral("Retrait max (FCFA)"), this));
    retraitMax = formLineEdit(QStringLiteral("compteFormRetraitMax"), this);
    retraitMax->setInputMethodHints(Qt::ImhDigitsOnly);
    groupDigitsWhileTyping(retraitMax);
    l->addWidget(retraitMax);
    l->addWidget(formFieldLabel(QStringLiteral("Dépôt min (FCFA)"), this));
    depotMin = formLineEdit(QStringLiteral("compteFormDepotMin"), this);
    depotMin->setInputMethodHints(Qt::ImhDigitsOnly);
    groupDigitsWhileTyping(depotMin);
    l->addWidget(depotMin);
    l->addWidget(formFieldLabel(QStringLiteral("GSM du compte"), this));
    gsm = formLineEdit(QStringLiteral("compteFormGsm"), this);
    gsm->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    connect(gsm, &QLineEdit::textEdited, this, &CompteSettingsStep::gsmEdited);
    l->addWidget(gsm);
    gsmError = makeFieldErrorLabel(QStringLiteral("compteFormGsmError"), this);
    l->addWidget(gsmError);
    l->addStretch();
}

}  // namespace veltra
