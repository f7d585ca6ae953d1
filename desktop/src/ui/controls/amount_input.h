#pragma once
// Amount entry: digits grouped by three while typing, read back as a number.
#include <QString>

#include <optional>

class QLineEdit;

namespace veltra {

struct TextEditingValue {
    QString text;
    int caret = 0;
};

class ThousandsSeparatorInputFormatter {
public:
    // The value to show for the edited value `newValue` (the old value is not used): digits, one
    // "." with at most two decimals, a space before every group of three integer digits.
    static TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue);
    // Formats the field's text after every edit by the user.
    static void attach(QLineEdit* field);
};

// The largest amount the store and the JSON body carry to the franc: 2^53 - 1. Beyond it a double
// no longer holds every whole number and the body would carry it in exponent form.
inline constexpr double maxExactAmount = 9007199254740991.0;

// How forms read an amount or any other decimal field: spaces (U+00A0 and U+202F included)
// dropped, the decimal comma read as the point; none for a blank or unreadable text and for a
// number beyond maxExactAmount either way.
std::optional<double> parseAmountInput(const std::optional<QString>& text);

// The message for a text that reads as a number beyond maxExactAmount; none otherwise.
std::optional<QString> amountTooLargeError(const std::optional<QString>& text);

}  // namespace veltra
