#pragma once
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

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

// Short name of a JSON value's kind, for messages ("object", "list", "text", ...).
const char* jsonKindName(const Json& v);
}  // namespace veltra
