/*
 * Turns JSON values into typed field values, or into a JsonReadError that names the field. Two
 * text parsers hold the number grammar, one for integers and one for decimals. Small helpers
 * combine them with the JSON number kinds, and the rule readers at the end decide whether an
 * unusable value raises an error or becomes none. The pre-reads use the same parsers to rewrite a
 * value inside an object, and have to run before the rules look at it.
 */
#include "models/json.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace veltra {

namespace {
std::string describe(JsonReadError::Kind kind, const std::string& key, const std::string& detail) {
    std::string text = kind == JsonReadError::Kind::type ? "type error" : "format error";
    if (!key.empty()) text += " at \"" + key + "\"";
    if (!detail.empty()) text += ": " + detail;
    return text;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the caller's characters and must not outlive them; a blank text gives
// an empty view.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A JSON value read as a number for the rules that read "from text": numbers as they are,
// texts through the number grammar (integer text first, so hex reads too), the rest none.
std::optional<double> numberFromText(const Json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        // "0x1F" gives 31.0 here, while parseNumberLiteral would refuse it at the x. A whole
        // number too large for 64 bits still reads, as a double, through the literal.
        if (auto i = parseIntegerText(s)) return double(*i);
        return parseNumberLiteral(s);
    }
    return std::nullopt;
}

// A JSON integer that fits a signed 64-bit integer. The parser keeps non-negative integers
// unsigned, so the unsigned case is tested first: 2^63 and beyond must not wrap to negatives.
std::optional<qint64> jsonInteger(const Json& v) {
    if (v.is_number_unsigned()) {
        auto u = v.get<quint64>();
        if (u > quint64(std::numeric_limits<qint64>::max())) return std::nullopt;
        return qint64(u);
    }
    if (v.is_number_integer()) return v.get<qint64>();
    return std::nullopt;
}

// Tries the exact paths before the one through double, which would round 9223372036854775807 up to
// 2^63 and have it refused. What is left is truncated: "3.9" gives 3, "1e3" gives 1000, and a
// truth value or a list gives none.
std::optional<qint64> integerFromText(const Json& v) {
    if (v.is_number_integer()) {
        if (auto i = jsonInteger(v)) return i;
    }
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (auto i = parseIntegerText(s)) return i;
    }
    auto d = numberFromText(v);
    return d ? truncateToInt64(*d) : std::nullopt;
}

// The caller must have checked that v is a number, since get<double> throws on other kinds.
// is_number_integer is true for unsigned values too, so jsonInteger range-checks both.
std::optional<qint64> jsonNumberAsInt(const Json& v) {
    if (v.is_number_integer()) return jsonInteger(v);
    return truncateToInt64(v.get<double>());
}
}  // namespace

JsonReadError::JsonReadError(Kind kind, std::string key, const std::string& detail)
    : std::runtime_error(describe(kind, key, detail)), _kind(kind), _key(std::move(key)) {}

void throwTypeError(std::string_view key, std::string_view expected) {
    throw JsonReadError(JsonReadError::Kind::type, std::string(key), "expected " + std::string(expected));
}

void throwFormatError(std::string_view key, std::string_view detail) {
    throw JsonReadError(JsonReadError::Kind::format, std::string(key), std::string(detail));
}

// Accepts "5.", ".5" and "-2.5e3" (-2500); refuses ".", "1e", "1,5" and "0x10".
std::optional<double> parseNumberLiteral(std::string_view text) {
    std::string_view s = trim(text);
    if (s.empty()) return std::nullopt;
    bool negative = false;
    // from_chars does not accept a leading plus, so the sign is taken off here and applied to the
    // result.
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Validate the shape ourselves: from_chars would also take "inf", "nan" and hex floats.
    std::size_t i = 0, intDigits = 0, fracDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++intDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++fracDigits;
    }
    if (intDigits + fracDigits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    // Leftover characters refuse the whole text, so "12kg" gives none and not 12.
    if (i != s.size()) return std::nullopt;
    std::string body(s);
    if (body.front() == '.') body.insert(body.begin(), '0');  // from_chars needs a leading digit
    double value = 0;
    auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    // A magnitude beyond a double, such as "1e999", comes back as an error code and gives none.
    if (ec != std::errc() || ptr != body.data() + body.size() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

// Parses an unsigned magnitude and applies the sign last. "-0x10" gives -16, "010" gives 10
// because a leading zero does not mean octal, and "12.0" gives none because parsing stops at the
// point.
std::optional<qint64> parseIntegerText(std::string_view text) {
    std::string_view s = trim(text);
    if (s.empty()) return std::nullopt;
    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    // from_chars does not take the 0x prefix, so it is removed. A bare "0x" stays in base 10 and
    // fails at the x.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
    quint64 magnitude = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    constexpr quint64 maxPositive = quint64(std::numeric_limits<qint64>::max());
    if (negative) {
        if (magnitude > maxPositive + 1) return std::nullopt;
        // 2^63 has no positive qint64 to negate, so that one magnitude maps directly to the
        // minimum.
        return magnitude == maxPositive + 1 ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
    }
    if (magnitude > maxPositive) return std::nullopt;
    return qint64(magnitude);
}

std::optional<qint64> truncateToInt64(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    double t = std::trunc(value);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (t >= 9223372036854775808.0 || t < -9223372036854775808.0) return std::nullopt;
    // The range test must come first: converting a double that does not fit into an integer is
    // undefined behaviour.
    return qint64(t);
}

// Unlike numberFromText, this does not try integer text, so "0x10" gives none here and 16 there.
std::optional<double> parseJsonDouble(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return parseNumberLiteral(value.get_ref<const std::string&>());
    return std::nullopt;
}

// A value of the wrong kind or an unreadable text such as "12,5" ends as null, which an optional
// rule then takes as none. Callers must check for an object first, since writing by key throws on
// a list or a text.
void decimalPreRead(Json& object, std::string_view key) {
    const std::string k(key);
    auto it = object.find(k);
    std::optional<double> d = it == object.end() ? std::nullopt : parseJsonDouble(*it);
    object[k] = d ? Json(*d) : Json();
}

// "0x10" is stored as 16, while 3.0, "3.5" and a missing key store the fallback, or null when
// there is none.
void integerPreRead(Json& object, std::string_view key, std::optional<qint64> fallback) {
    const std::string k(key);
    auto it = object.find(k);
    std::optional<qint64> value;
    if (it != object.end()) {
        if (it->is_number_integer())
            value = jsonInteger(*it);
        else if (it->is_string())
            value = parseIntegerText(it->get_ref<const std::string&>());
        // reals, truth values, null and the rest do not read as integer texts
    }
    if (!value) value = fallback;
    object[k] = value ? Json(*value) : Json();
}

namespace rule {

QString Text::read(const Json* v, std::string_view key) {
    if (!v || !v->is_string()) throwTypeError(key, "text");
    return toQString(*v);
}

std::optional<QString> OptText::read(const Json* v, std::string_view key) {
    if (!v) return std::nullopt;
    if (!v->is_string()) throwTypeError(key, "text or null");
    return toQString(*v);
}

// Takes JSON numbers only: 12.9 gives 12, while the text "12" is a type error. A number outside 64
// bits is a format error, where OptNumAsInt gives none.
qint64 NumAsInt::read(const Json* v, std::string_view key) {
    if (!v || !v->is_number()) throwTypeError(key, "number");
    auto i = jsonNumberAsInt(*v);
    if (!i) throwFormatError(key, "number out of range");
    return *i;
}

std::optional<qint64> OptNumAsInt::read(const Json* v, std::string_view key) {
    if (!v) return std::nullopt;
    if (!v->is_number()) throwTypeError(key, "number or null");
    return jsonNumberAsInt(*v);
}

// A missing key, null and a wrong kind such as true are all format errors here, not type errors.
qint64 IntFromText::read(const Json* v, std::string_view key) {
    if (!v) throwFormatError(key, "missing number");
    auto i = integerFromText(*v);
    if (!i) throwFormatError(key, "not a number");
    return *i;
}

// An unreadable value such as "abc" or a list gives none instead of an error, so the key is not
// needed.
std::optional<qint64> OptIntFromText::read(const Json* v, std::string_view) { return v ? integerFromText(*v) : std::nullopt; }

double DecimalFromText::read(const Json* v, std::string_view key) {
    if (!v) throwFormatError(key, "missing number");
    auto d = numberFromText(*v);
    if (!d) throwFormatError(key, "not a number");
    return *d;
}

std::optional<double> OptDecimalFromText::read(const Json* v, std::string_view) { return v ? numberFromText(*v) : std::nullopt; }

// Stricter than OptDecimalFromText: the text "12.5" is a type error unless a pre-read has already
// made it a number.
std::optional<double> OptNumber::read(const Json* v, std::string_view key) {
    if (!v) return std::nullopt;
    if (!v->is_number()) throwTypeError(key, "number or null");
    return v->get<double>();
}

std::optional<bool> OptBool::read(const Json* v, std::string_view key) {
    if (!v) return std::nullopt;
    if (!v->is_boolean()) throwTypeError(key, "truth value or null");
    return v->get<bool>();
}

// One entry that is not a text fails the whole list. An empty list is valid, a missing one is not.
QStringList TextList::read(const Json* v, std::string_view key) {
    if (!v || !v->is_array()) throwTypeError(key, "list");
    QStringList out;
    out.reserve(qsizetype(v->size()));
    for (const auto& e : *v) {
        if (!e.is_string()) throwTypeError(key, "list of texts");
        out.push_back(toQString(e));
    }
    return out;
}

std::optional<Json> OptObject::read(const Json* v, std::string_view key) {
    if (!v) return std::nullopt;
    if (!v->is_object()) throwTypeError(key, "object or null");
    return *v;
}

}  // namespace rule
}  // namespace veltra
