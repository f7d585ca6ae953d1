/*
 * Holds one value on its way to or from SQLite, with the variant's alternative as its type.
 */
#pragma once
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

namespace veltra::db {

// One SQLite value: NULL, a 64-bit integer, a real or a text.
class SqlValue {
public:
    using Variant = std::variant<std::monostate, qint64, double, QString>;

    SqlValue() = default;
    SqlValue(std::nullopt_t) {}
    // Widened to qint64; without this overload an int would be ambiguous between qint64 and
    // double.
    SqlValue(int v) : _v(qint64(v)) {}
    SqlValue(qint64 v) : _v(v) {}
    SqlValue(double v) : _v(v) {}
    SqlValue(QString v) : _v(std::move(v)) {}
    SqlValue(const char* utf8) : _v(QString::fromUtf8(utf8)) {}
    template <class T>
    SqlValue(const std::optional<T>& v) {
        // An empty optional leaves the value NULL.
        if (v) *this = SqlValue(*v);
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(_v); }
    // The getters do not convert: asking for a type other than the one held throws
    // std::bad_variant_access.
    qint64 toInteger() const { return std::get<qint64>(_v); }
    double toReal() const { return std::get<double>(_v); }
    const QString& toText() const { return std::get<QString>(_v); }
    const Variant& variant() const { return _v; }

    // Compares type before content: integer 1 differs from real 1.0, and NULL equals NULL, unlike
    // in SQL.
    bool operator==(const SqlValue&) const = default;

private:
    Variant _v;
};

}  // namespace veltra::db
