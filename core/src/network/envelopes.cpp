/*
 * Takes the payload out of decoded server answers, with one function for each degree of
 * strictness, from falling back to an empty list to throwing a type error.
 */
#include "network/envelopes.h"

#include "models/json_reader.h"

namespace veltra {

Json unwrapData(const Json& body) {
    if (body.is_object()) {
        const auto it = body.find("data");
        // A "data" that is null, a list or a scalar does not count as a record: the whole body is
        // returned, envelope included.
        if (it != body.end() && it->is_object()) return *it;
        return body;
    }
    throwTypeError("", "object");
}

Json unwrapDataList(const Json& body) {
    if (body.is_object()) {
        const auto it = body.find("data");
        if (it != body.end() && it->is_array()) return *it;
        // An object without a list under "data" yields an empty list, where dataRows throws if
        // "data" has another type.
        return Json::array();
    }
    if (body.is_array()) return body;
    return Json::array();
}

QList<Json> dataRows(const Json& body) {
    if (!body.is_object()) throwTypeError("", "object");
    QList<Json> rows;
    const Json* data = json::member(body, "data");
    // No "data" member means zero rows, not an error.
    if (!data) return rows;
    if (!data->is_array()) throwTypeError("data", "list");
    rows.reserve(qsizetype(data->size()));
    for (const Json& row : *data) rows.push_back(row);
    return rows;
}

Json requireObject(const Json& body) {
    if (!body.is_object()) throwTypeError("", "object");
    return body;
}

}  // namespace veltra
