/*
 * Gives values a text form and a hash, through overloads for single types and recursive versions
 * for Json. The Json versions switch on the stored kind, reuse the double overloads for reals and
 * walk lists and objects entry by entry.
 */
#include "models/record.h"

#include <QLocale>

namespace veltra {

QString textOf(const QString& v) { return v; }
QString textOf(qint64 v) { return QString::number(v); }
QString textOf(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

QString textOf(double v) {
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Whole values below 1e21 are written in full with ".0", so the real 12.0 reads "12.0" and
    // stays distinct from the integer 12. Other values take the shortest form that reads back the
    // same.
    if (v == std::trunc(v) && std::fabs(v) < 1e21) return QString::number(v, 'f', 0) + QStringLiteral(".0");
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// Texts inside lists and objects get no quotes: {"a":[1,"b"]} reads {a: [1, b]}, which is not JSON
// and cannot be parsed back.
QString textOf(const Json& v) {
    switch (v.type()) {
    case Json::value_t::null: return QStringLiteral("null");
    case Json::value_t::string: return toQString(v);
    case Json::value_t::boolean: return textOf(v.get<bool>());
    case Json::value_t::number_integer: return QString::number(v.get<qint64>());
    // Read as unsigned so that values from 2^63 up do not print as negatives.
    case Json::value_t::number_unsigned: return QString::number(v.get<quint64>());
    case Json::value_t::number_float: return textOf(v.get<double>());
    case Json::value_t::array: {
        QString out = QStringLiteral("[");
        bool first = true;
        for (const auto& e : v) {
            if (!first) out += QStringLiteral(", ");
            out += textOf(e);
            first = false;
        }
        return out + QStringLiteral("]");
    }
    case Json::value_t::object: {
        QString out = QStringLiteral("{");
        bool first = true;
        for (const auto& [k, e] : v.items()) {
            if (!first) out += QStringLiteral(", ");
            out += QString::fromStdString(k) + QStringLiteral(": ") + textOf(e);
            first = false;
        }
        return out + QStringLiteral("}");
    }
    default: return QString();
    }
}

size_t hashOf(double v) {
    if (v == 0) v = 0;  // -0.0 equals 0.0
    return qHash(v);
}

size_t hashOf(const Json& v) {
    switch (v.type()) {
    case Json::value_t::null: return 0x6e756c6c;
    case Json::value_t::string: return qHash(QByteArrayView(v.get_ref<const std::string&>()));
    case Json::value_t::boolean: return v.get<bool>() ? 0x74 : 0x66;
    // Json compares 5 and 5.0 as equal, so the three number kinds must share one hash through
    // double. Large integers that round to the same double merely collide.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return hashOf(v.get<double>());
    case Json::value_t::array: {
        size_t h = 0x617272;
        for (const auto& e : v) h = hashCombine(h, hashOf(e));
        return h;
    }
    case Json::value_t::object: {
        // The starting value differs from the one for lists, so {} and [] hash differently.
        size_t h = 0x6f626a;
        for (const auto& [k, e] : v.items()) h = hashCombine(hashCombine(h, qHash(QByteArrayView(k))), hashOf(e));
        return h;
    }
    default: return 0;
    }
}

}  // namespace veltra
