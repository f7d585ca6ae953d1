#pragma once
// Reading rules of the synchronisation records.
#include "models/json.h"

namespace veltra::rule {

// A required JSON object kept whole.
struct Object {
    using type = Json;
    static type read(const Json* v, std::string_view key) {
        if (!v || !v->is_object()) throwTypeError(key, "object");
        return *v;
    }
};

// A required JSON object whose every value is a list; the elements are kept as received and the
// keys keep the answer's order.
struct ObjectOfLists {
    using type = Json;
    static type read(const Json* v, std::string_view key) {
        if (!v || !v->is_object()) throwTypeError(key, "object");
        for (const auto& [name, list] : v->items())
            if (!list.is_array()) throwTypeError(std::string(key) + "." + name, "list");
        return *v;
    }
};

}  // namespace veltra::rule
