/*
 * Looks values up in JSON kept as received and converts them, giving an absent result when a value
 * does not fit. Lookups rest on member, which folds a missing key, a null and a non-object into
 * one null pointer, and the keyed overloads pass that pointer to the converting ones. Returned
 * pointers and references lead into the caller's object or to a shared static value, so the object
 * must outlive them.
 */
#include "models/json_reader.h"

#include "models/record.h"

#include <limits>

namespace veltra::json {

const Json* member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

// The static null keeps chained reads going: if the first key is missing, the next lookup meets a
// null, which is not an object, and is absent too.
const Json& value(const Json& object, const char* key) {
    static const Json none;
    const Json* v = member(object, key);
    return v ? *v : none;
}

std::optional<QString> text(const Json* value) {
    if (!value || value->is_null()) return std::nullopt;
    if (value->is_string()) return toQString(*value);
    // dump keeps the quotes of inner texts, so a list holding a reads ["a"], where textOf would
    // write [a].
    if (value->is_array() || value->is_object()) return QString::fromStdString(value->dump());
    return textOf(*value);
}

std::optional<QString> text(const Json& object, const char* key) { return text(member(object, key)); }

QString textOr(const Json& object, const char* key, const QString& fallback) {
    return text(member(object, key)).value_or(fallback);
}

std::optional<double> number(const Json* value) { return value ? parseJsonDouble(*value) : std::nullopt; }

std::optional<double> number(const Json& object, const char* key) { return number(member(object, key)); }

// Stricter on texts than the IntFromText rule: "3.5" gives none here and 3 there, though the JSON
// real 3.5 gives 3 in both.
std::optional<qint64> integer(const Json* value) {
    if (!value) return std::nullopt;
    // The parser keeps non-negative integers unsigned: 2^63 and beyond must not wrap to negatives.
    if (value->is_number_unsigned()) {
        const auto u = value->get<quint64>();
        if (u > quint64(std::numeric_limits<qint64>::max())) return std::nullopt;
        return qint64(u);
    }
    if (value->is_number_integer()) return value->get<qint64>();
    if (value->is_number()) return truncateToInt64(value->get<double>());
    if (value->is_string()) return parseIntegerText(value->get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<qint64> integer(const Json& object, const char* key) { return integer(member(object, key)); }

std::optional<bool> boolean(const Json& object, const char* key) {
    const Json* v = member(object, key);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

const Json* object(const Json& object, const char* key) {
    const Json* v = member(object, key);
    return v && v->is_object() ? v : nullptr;
}

// The shared empty list outlives the call, so looping over the result is valid when the key is
// absent.
const Json& list(const Json& object, const char* key) {
    static const Json empty = Json::array();
    const Json* v = member(object, key);
    return v && v->is_array() ? *v : empty;
}

QStringList textList(const Json& object, const char* key) {
    QStringList out;
    for (const Json& e : list(object, key)) {
        if (e.is_string()) out << toQString(e);
    }
    return out;
}

}  // namespace veltra::json
