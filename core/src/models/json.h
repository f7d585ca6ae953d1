#pragma once
#include <nlohmann/json.hpp>

namespace veltra {
// Keys keep their order, integers and reals stay apart: the server's exact JSON forms.
using Json = nlohmann::ordered_json;
}  // namespace veltra
