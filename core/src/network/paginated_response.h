/*
 * Reads one page of records from a JSON object and gives it equality, hashing and a text form. The
 * records are read from the object's "data", one by one through a reader, while the four counters
 * go through pagingNumber, which falls back to a default or throws. T needs its own fromJson for
 * the short overload and a recordName for toString.
 */
#pragma once
// A page of records, from the server or from the local store.
#include "models/record.h"

#include <functional>
#include <limits>

namespace veltra {

template <class T>
struct PaginatedResponse {
    QList<T> data;
    qint64 current_page = 1;
    qint64 last_page = 1;
    qint64 per_page = 20;
    qint64 total = 0;

    // Paging keys come from "meta" when it is an object, else from the object itself.
    static PaginatedResponse fromJson(const Json& object, const std::function<T(const Json&)>& readItem) {
        if (!object.is_object()) throwTypeError("", "object");
        // Points at the object holding the counters: {"data": [], "total": 3} is read from the
        // root, {"data": [], "meta": {"total": 3}} from "meta". The two are not mixed: once "meta"
        // is an object, a counter missing there takes its default even if the root has it.
        const Json* paging = &object;
        if (auto meta = object.find("meta"); meta != object.end() && !meta->is_null()) {
            if (!meta->is_object()) throwTypeError("meta", "object or null");
            paging = &*meta;
        }
        PaginatedResponse page;
        // A missing "data", or one that is not a list, gives an empty page, whereas a "meta" of
        // the wrong type throws.
        if (auto d = object.find("data"); d != object.end() && d->is_array()) {
            page.data.reserve(qsizetype(d->size()));
            for (const auto& e : *d) page.data.push_back(readItem(e));
        }
        page.current_page = pagingNumber(*paging, "current_page", 1);
        page.last_page = pagingNumber(*paging, "last_page", 1);
        page.per_page = pagingNumber(*paging, "per_page", 20);
        page.total = pagingNumber(*paging, "total", 0);
        return page;
    }

    // The usual item reader: each element must be an object read by T::fromJson.
    static PaginatedResponse fromJson(const Json& object) {
        return fromJson(object, [](const Json& e) {
            if (!e.is_object()) throwTypeError("data", "list of objects");
            return T::fromJson(e);
        });
    }

    bool operator==(const PaginatedResponse&) const = default;

    // Covers the same five fields as operator==, so equal pages hash alike; a field added to the
    // struct must be added here too.
    size_t hashValue() const {
        size_t h = qHash(QLatin1String("PaginatedResponse"));
        h = hashCombine(h, hashOf(data));
        for (qint64 n : {current_page, last_page, per_page, total}) h = hashCombine(h, hashOf(n));
        return h;
    }
    friend size_t qHash(const PaginatedResponse& p, size_t seed = 0) { return hashCombine(seed, p.hashValue()); }

    QString toString() const {
        return QStringLiteral("PaginatedResponse<") + QString::fromLatin1(T::recordName) + QStringLiteral(">(data: ") +
               textOf(data) + QStringLiteral(", current_page: ") + QString::number(current_page) +
               QStringLiteral(", last_page: ") + QString::number(last_page) + QStringLiteral(", per_page: ") +
               QString::number(per_page) + QStringLiteral(", total: ") + QString::number(total) + QLatin1Char(')');
    }

private:
    static qint64 pagingNumber(const Json& paging, const char* key, qint64 fallback) {
        const Json* v = record::lookup(paging, key);
        // An absent counter takes the default, but one of another type, such as "20" in quotes,
        // throws.
        if (!v) return fallback;
        if (!v->is_number()) throwTypeError(key, "number or null");
        // Unsigned first: the parser keeps non-negative integers unsigned, and 2^63 must not wrap.
        if (v->is_number_unsigned() && v->get<quint64>() <= quint64(std::numeric_limits<qint64>::max()))
            return qint64(v->get<quint64>());
        if (v->is_number_integer() && !v->is_number_unsigned()) return v->get<qint64>();
        // Fractions arrive here, and so do unsigned values above the qint64 maximum: 2^63 fails
        // the first test, is kept out of the second, and is judged as a double. No result from the
        // conversion means a format error, not a default.
        auto t = truncateToInt64(v->get<double>());
        if (!t) throwFormatError(key, "number out of range");
        return *t;
    }
};

}  // namespace veltra
