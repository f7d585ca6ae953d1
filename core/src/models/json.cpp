#include "models/json.h"

namespace veltra {

namespace {
std::string describe(JsonReadError::Kind kind, const std::string& key, const std::string& detail) {
    std::string text = kind == JsonReadError::Kind::type ? "type error" : "format error";
    if (!key.empty()) text += " at \"" + key + "\"";
    if (!detail.empty()) text += ": " + detail;
    return text;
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

const char* jsonKindName(const Json& v) {
    switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "object";
    case Json::value_t::array: return "list";
    case Json::value_t::string: return "text";
    case Json::value_t::boolean: return "truth value";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "integer";
    case Json::value_t::number_float: return "real";
    default: return "value";
    }
}

}  // namespace veltra
