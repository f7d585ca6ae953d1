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

// How forms read an amount or any other decimal field: spaces (U+00A0 and U+202F included)
// dropped, the decimal comma read as the point; none for a blank or unreadable text.
std::optional<double> parseAmountInput(const std::optional<QString>& text);

}  // namespace veltra
