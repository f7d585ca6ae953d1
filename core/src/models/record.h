#pragma once
/* One declaration per record gives its fields, its JSON reader and writer, equality, hash and
 * text form:
 *
 *   #define VELTRA_VILLE_FIELDS(F)                         \
 *       F(CodeVille, "CodeVille", ::veltra::rule::Text)    \
 *       F(LibelleVille, "LibelleVille", ::veltra::rule::OptText)
 *   struct Ville { VELTRA_RECORD(Ville, VELTRA_VILLE_FIELDS) };
 *
 * VELTRA_RECORD_CUSTOM_READ declares the same but leaves `fromJson` to the record, which runs its
 * pre-reads on a copy and then calls `readFields`. */
#include "models/json.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cmath>
#include <optional>
#include <tuple>
#include <type_traits>

namespace veltra {

template <class T>
concept Record = requires(const T& r) {
    { r.toJson() } -> std::same_as<Json>;
    { r.toString() } -> std::same_as<QString>;
};

// --- JSON writing ------------------------------------------------------------------------
inline Json writeValue(const QString& v) { return toJson(v); }
inline Json writeValue(qint64 v) { return Json(v); }
inline Json writeValue(double v) { return Json(v); }
inline Json writeValue(bool v) { return Json(v); }
inline Json writeValue(const Json& v) { return v; }
template <Record R>
Json writeValue(const R& r) {
    return r.toJson();
}
template <class T>
Json writeValue(const std::optional<T>& v) {
    return v ? writeValue(*v) : Json();
}
template <class T>
Json writeValue(const QList<T>& list) {
    Json out = Json::array();
    for (const auto& e : list) out.push_back(writeValue(e));
    return out;
}

// --- Text forms ----------------------------------------------------------------------------
QString textOf(const QString& v);
QString textOf(qint64 v);
QString textOf(double v);  // always with a decimal point: 1500 prints 1500.0
QString textOf(bool v);
QString textOf(const Json& v);
template <Record R>
QString textOf(const R& r) {
    return r.toString();
}
template <class T>
QString textOf(const std::optional<T>& v) {
    return v ? textOf(*v) : QStringLiteral("null");
}
template <class T>
QString textOf(const QList<T>& list) {
    QString out = QStringLiteral("[");
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i) out += QStringLiteral(", ");
        out += textOf(list[i]);
    }
    return out + QStringLiteral("]");
}

// --- Hashes ----------------------------------------------------------------------------------
inline size_t hashCombine(size_t seed, size_t h) { return seed ^ (h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)); }
inline size_t hashOf(const QString& v) { return qHash(v); }
inline size_t hashOf(qint64 v) { return qHash(v); }
size_t hashOf(double v);
inline size_t hashOf(bool v) { return qHash(int(v)); }
size_t hashOf(const Json& v);  // equal values (1 and 1.0 alike) hash alike
template <Record R>
size_t hashOf(const R& r) {
    return r.hashValue();
}
template <class T>
size_t hashOf(const std::optional<T>& v) {
    return v ? hashCombine(1, hashOf(*v)) : 0;
}
template <class T>
size_t hashOf(const QList<T>& list) {
    size_t h = 0x51ed27;
    for (const auto& e : list) h = hashCombine(h, hashOf(e));
    return h;
}

namespace record {

template <class Rec, class Rule>
struct Field {
    using Type = typename Rule::type;
    const char* key;
    const char* name;
    Type Rec::*member;
};

struct Start {};
template <class... F>
constexpr auto makeFields(Start, F... fields) {
    return std::tuple<F...>(fields...);
}

inline const Json* lookup(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

template <class Rec>
Rec read(const Json& object) {
    if (!object.is_object()) throwTypeError(Rec::recordName, "object");
    Rec r{};
    std::apply(
        [&](const auto&... f) {
            ((r.*(f.member) = std::decay_t<decltype(f)>::RuleType::read(lookup(object, f.key), f.key)), ...);
        },
        Rec::fields());
    return r;
}

template <class Rec>
Json write(const Rec& r) {
    Json out = Json::object();
    std::apply([&](const auto&... f) { ((out[f.key] = writeValue(r.*(f.member))), ...); }, Rec::fields());
    return out;
}

template <class F>
constexpr bool isSecret = requires {
    std::decay_t<F>::RuleType::secret;
};

// Secret fields (passwords, tokens) never appear in the text form.
template <class Rec>
QString text(const Rec& r) {
    QString out = QString::fromLatin1(Rec::recordName) + QLatin1Char('(');
    bool first = true;
    auto one = [&](const auto& f) {
        if constexpr (!isSecret<decltype(f)>) {
            if (!first) out += QStringLiteral(", ");
            out += QString::fromLatin1(f.name) + QStringLiteral(": ") + textOf(r.*(f.member));
            first = false;
        }
    };
    std::apply([&](const auto&... f) { (one(f), ...); }, Rec::fields());
    return out + QLatin1Char(')');
}

template <class Rec>
size_t hash(const Rec& r) {
    size_t h = qHash(QLatin1String(Rec::recordName));
    std::apply([&](const auto&... f) { ((h = hashCombine(h, hashOf(r.*(f.member)))), ...); }, Rec::fields());
    return h;
}

template <class Rec, class Rule>
struct RuledField : Field<Rec, Rule> {
    using RuleType = Rule;
};

}  // namespace record
}  // namespace veltra

#define VELTRA_RECORD_MEMBER_(name, key, ...) __VA_ARGS__::type name{};
#define VELTRA_RECORD_DESC_(name, key, ...)             \
    , ::veltra::record::RuledField<Self, __VA_ARGS__> { \
        { key, #name, &Self::name }                     \
    }

#define VELTRA_RECORD_COMMON_(Type, FIELDS)                                                          \
    FIELDS(VELTRA_RECORD_MEMBER_)                                                                    \
    using Self = Type;                                                                               \
    static constexpr const char* recordName = #Type;                                                 \
    static auto fields() {                                                                           \
        return ::veltra::record::makeFields(::veltra::record::Start {} FIELDS(VELTRA_RECORD_DESC_)); \
    }                                                                                                \
    static Type readFields(const ::veltra::Json& j) { return ::veltra::record::read<Type>(j); }      \
    ::veltra::Json toJson() const { return ::veltra::record::write(*this); }                         \
    QString toString() const { return ::veltra::record::text(*this); }                               \
    size_t hashValue() const { return ::veltra::record::hash(*this); }                               \
    bool operator==(const Type&) const = default;                                                    \
    friend size_t qHash(const Type& r, size_t seed = 0) { return ::veltra::hashCombine(seed, r.hashValue()); }

#define VELTRA_RECORD(Type, FIELDS)     \
    VELTRA_RECORD_COMMON_(Type, FIELDS) \
    static Type fromJson(const ::veltra::Json& j) { return readFields(j); }

#define VELTRA_RECORD_CUSTOM_READ(Type, FIELDS) \
    VELTRA_RECORD_COMMON_(Type, FIELDS)         \
    static Type fromJson(const ::veltra::Json& j);
