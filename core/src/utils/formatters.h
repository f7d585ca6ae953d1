#pragma once
// Display formatters used wherever an amount or a date is shown.
#include <QString>

#include <concepts>
#include <optional>

namespace veltra {

// Rounded to a whole number (half away from zero), digits grouped by three with U+202F, " FCFA".
QString formatMoney(std::optional<double> amount);
template <std::integral I>
QString formatMoney(I amount) {
    return formatMoney(std::optional<double>(double(amount)));
}
template <std::integral I>
QString formatMoney(std::optional<I> amount) {
    return amount ? formatMoney(*amount) : formatMoney(std::optional<double>());
}
inline QString formatMoney(double amount) { return formatMoney(std::optional<double>(amount)); }

// ISO-8601 text to "dd/MM/yyyy" / "dd/MM/yyyy HH:mm" from the text's own fields (an offset is
// converted to UTC, nothing to local time); none or "" gives "", unreadable text comes back unchanged.
QString formatDate(const std::optional<QString>& text);
QString formatDateTime(const std::optional<QString>& text);

}  // namespace veltra
