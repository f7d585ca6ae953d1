#include "network/envelopes.h"

namespace veltra {

Json unwrapData(const Json& body) {
    if (body.is_object()) {
        const auto it = body.find("data");
        if (it != body.end() && it->is_object()) return *it;
        return body;
    }
    throwTypeError("", "object");
}

Json unwrapDataList(const Json& body) {
    if (body.is_object()) {
        const auto it = body.find("data");
        if (it != body.end() && it->is_array()) return *it;
        return Json::array();
    }
    if (body.is_array()) return body;
    return Json::array();
}

Json requireObject(const Json& body) {
    if (!body.is_object()) throwTypeError("", "object");
    return body;
}

}  // namespace veltra
