#pragma once
// Json, the reading rules of record fields and the one number grammar.
#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace veltra {
// Keys keep their order, integers and reals stay apart: the server's exact JSON forms.
using Json = nlohmann::ordered_json;

// A record or envelope that cannot be read. Type: a value of the wrong kind (or missing);
// format: a text that does not read as the number it must hold. `key` names the field, or is empty.
class JsonReadError : public std::runtime_error {
public:
    enum class Kind { type, format };
    JsonReadError(Kind kind, std::string key, const std::string& detail);
    Kind kind() const { return _kind; }
    const std::string& key() const { return _key; }

private:
    Kind _kind;
    std::string _key;
};

[[noreturn]] void throwTypeError(std::string_view key, std::string_view expected);
[[noreturn]] void throwFormatError(std::string_view key, std::string_view detail);

// --- Number grammar -------------------------------------------------------------------------
// Number literal: optional white space, sign, digits with an optional fraction (or a fraction
// alone), optional exponent, optional white space. Finite values only: no NaN, no infinities,
// no locale separators, nothing out of a double's range.
std::optional<double> parseNumberLiteral(std::string_view text);
// Integer text: optional white space, sign, decimal digits or 0x/0X and hex digits, white space;
// must fit a signed 64-bit integer.
std::optional<qint64> parseIntegerText(std::string_view text);
// Truncation toward zero; none when the value is not finite or outside the 64-bit range.
std::optional<qint64> truncateToInt64(double value);

// A JSON number as a decimal, a numeric text read as one, anything else none.
std::optional<double> parseJsonDouble(const Json& value);
inline std::optional<double> parseJsonDouble(const Json* value) { return value ? parseJsonDouble(*value) : std::nullopt; }

// The pre-reads: values replaced in a copy of the object before the field reader runs.
// The key is written even when it was missing.
void decimalPreRead(Json& object, std::string_view key);
void integerPreRead(Json& object, std::string_view key, std::optional<qint64> fallback = std::nullopt);

// JSON text helpers.
inline Json toJson(const QString& s) { return Json(s.toStdString()); }
inline QString toQString(const Json& v) { return QString::fromStdString(v.get_ref<const std::string&>()); }

// --- Reading rules ---------------------------------------------------------------------------
// Each rule reads the value under a field's key; `v` is null for a missing key or JSON null.
namespace rule {

struct Text {
    using type = QString;
    static type read(const Json* v, std::string_view key);
};
struct OptText {
    using type = std::optional<QString>;
    static type read(const Json* v, std::string_view key);
};
struct NumAsInt {
    using type = qint64;
    static type read(const Json* v, std::string_view key);
};
struct OptNumAsInt {
    using type = std::optional<qint64>;
    static type read(const Json* v, std::string_view key);
};
struct IntFromText {
    using type = qint64;
    static type read(const Json* v, std::string_view key);
};
struct OptIntFromText {
    using type = std::optional<qint64>;
    static type read(const Json* v, std::string_view key);
};
// Required decimal: a JSON number or numeric text; anything else fails.
struct DecimalFromText {
    using type = double;
    static type read(const Json* v, std::string_view key);
};
struct OptDecimalFromText {
    using type = std::optional<double>;
    static type read(const Json* v, std::string_view key);
};
// Optional JSON number read as a decimal (a text fails).
struct OptNumber {
    using type = std::optional<double>;
    static type read(const Json* v, std::string_view key);
};
template <bool Default>
struct BoolWithDefault {
    using type = bool;
    static type read(const Json* v, std::string_view key) {
        if (!v) return Default;
        if (!v->is_boolean()) throwTypeError(key, "truth value");
        return v->get<bool>();
    }
};
struct OptBool {
    using type = std::optional<bool>;
    static type read(const Json* v, std::string_view key);
};
// Same reading as R; the field is left out of the record's text form.
template <class R>
struct Secret : R {
    static constexpr bool secret = true;
};

template <class R>
struct Nested {
    using type = R;
    static type read(const Json* v, std::string_view key) {
        if (!v || !v->is_object()) throwTypeError(key, "object");
        return R::fromJson(*v);
    }
};
template <class R>
struct OptNested {
    using type = std::optional<R>;
    static type read(const Json* v, std::string_view key) {
        if (!v) return std::nullopt;
        if (!v->is_object()) throwTypeError(key, "object");
        return R::fromJson(*v);
    }
};
template <class R>
struct ListOf {
    using type = QList<R>;
    static type read(const Json* v, std::string_view key) {
        if (!v || !v->is_array()) throwTypeError(key, "list");
        type out;
        out.reserve(qsizetype(v->size()));
        for (const auto& e : *v) {
            if (!e.is_object()) throwTypeError(key, "list of objects");
            out.push_back(R::fromJson(e));
        }
        return out;
    }
};
template <class R>
struct OptListOf {
    using type = std::optional<QList<R>>;
    static type read(const Json* v, std::string_view key) {
        if (!v) return std::nullopt;
        return ListOf<R>::read(v, key);
    }
};
struct TextList {
    using type = QStringList;
    static type read(const Json* v, std::string_view key);
};
// A JSON object kept whole, or none; any other value fails.
struct OptObject {
    using type = std::optional<Json>;
    static type read(const Json* v, std::string_view key);
};
// Any JSON value kept as received (null when missing).
struct AnyJson {
    using type = Json;
    static type read(const Json* v, std::string_view key) { return v ? *v : Json(); }
};

}  // namespace rule
}  // namespace veltra
