/*
 * Reformats an amount on each user edit and reads such text back as a number. formatEditUpdate
 * works on plain text and a caret index; attach feeds it from a line edit and writes the result
 * back. On the reading side parseAmountInput and amountTooLargeError share readAmount, so a text
 * refused for its size is exactly one that gets the message.
 */
#include "ui/controls/amount_input.h"

#include "models/json.h"

#include <QLineEdit>

#include <cmath>

namespace veltra {
namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isSeparator(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(','); }

}  // namespace

TextEditingValue ThousandsSeparatorInputFormatter::formatEditUpdate(const TextEditingValue&, const TextEditingValue& newValue) {
    const QString& t = newValue.text;
    const int caret = std::clamp(newValue.caret, 0, int(t.size()));
    const QString before = t.left(caret);

    // The caret is remembered as digits to its left, since spaces come and go. With "1234" and the
    // caret at 4, the four digits put it at 5 in "1 234".
    int intDigitsBefore = 0;
    int decDigitsBefore = 0;
    bool separatorBefore = false;
    for (QChar c : before) {
        if (isSeparator(c)) {
            separatorBefore = true;
        } else if (isDigit(c)) {
            ++(separatorBefore ? decDigitsBefore : intDigitsBefore);
        }
    }

    QString cleaned;
    for (QChar c : t) {
        if (isDigit(c) || isSeparator(c)) cleaned += c;
    }
    QString integer = cleaned;
    QString decimals;
    bool hasSeparator = false;
    for (qsizetype i = 0; i < cleaned.size(); ++i) {
        if (isSeparator(cleaned[i])) {
            hasSeparator = true;
            integer = cleaned.left(i);
            for (QChar c : cleaned.mid(i + 1)) {
                if (!isSeparator(c)) decimals += c;
            }
            // Extra decimals are cut, not rounded: "12.349" gives "12.34".
            decimals.truncate(2);
            break;
        }
    }

    QString grouped;
    for (qsizetype i = 0; i < integer.size(); ++i) {
        // A space goes in where the digits left are a multiple of three: for "1234567" at i = 1 (6
        // left) and i = 4 (3 left), giving "1 234 567".
        if (i > 0 && (integer.size() - i) % 3 == 0) grouped += QLatin1Char(' ');
        grouped += integer[i];
    }
    QString text = grouped;
    if (hasSeparator) text += QLatin1Char('.') + decimals;

    int newCaret = 0;
    if (separatorBefore) {
        // The cap matters when decimals were cut: "12.345" with the caret at the end gives 2 + 1 +
        // 2 = 5, the end of "12.34".
        newCaret = int(grouped.size()) + 1 + std::min(int(decimals.size()), decDigitsBefore);
    } else if (intDigitsBefore > 0) {
        int seen = 0;
        newCaret = int(grouped.size());
        for (qsizetype i = 0; i < grouped.size(); ++i) {
            if (isDigit(grouped[i]) && ++seen == intDigitsBefore) {
                newCaret = int(i) + 1;
                break;
            }
        }
    }
    return {text, std::clamp(newCaret, 0, int(text.size()))};
}

void ThousandsSeparatorInputFormatter::attach(QLineEdit* field) {
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
        const auto formatted = formatEditUpdate({}, {text, field->cursorPosition()});
        // Unchanged text must not go through setText, which clears the undo history. setText does
        // not emit textEdited, so there is no loop, but it moves the cursor to the end, hence the
        // setCursorPosition after it.
        if (formatted.text == text && formatted.caret == field->cursorPosition()) return;
        field->setText(formatted.text);
        field->setCursorPosition(formatted.caret);
    });
}

namespace {

std::optional<double> readAmount(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    QString s;
    for (QChar c : *text) {
        if (c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F)) continue;
        // "1 234,50" becomes "1234.50" before parsing.
        s += c == QLatin1Char(',') ? QLatin1Char('.') : c;
    }
    return parseNumberLiteral(s.toStdString());
}

}  // namespace

// Any whole number beyond 2^53 - 1 reads as a double of at least 2^53, so comparing the double
// catches every such text.
std::optional<double> parseAmountInput(const std::optional<QString>& text) {
    const std::optional<double> value = readAmount(text);
    if (value && std::fabs(*value) > maxExactAmount) return std::nullopt;
    return value;
}

std::optional<QString> amountTooLargeError(const std::optional<QString>& text) {
    const std::optional<double> value = readAmount(text);
    if (!value || std::fabs(*value) <= maxExactAmount) return std::nullopt;
    return QStringLiteral("Montant trop élevé : au plus 9 007 199 254 740 991 FCFA.");
}

}  // namespace veltra
