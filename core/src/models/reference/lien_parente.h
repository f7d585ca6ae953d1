#pragma once
#include "models/record.h"

namespace veltra {

// The label travels under the key "LienParente".
#define VELTRA_LIEN_PARENTE_FIELDS(F)                   \
    F(CodeParente, "CodeParente", ::veltra::rule::Text) \
    F(libelleLienParente, "LienParente", ::veltra::rule::OptText)

// A kind of family or personal relationship.
struct LienParente {
    VELTRA_RECORD(LienParente, VELTRA_LIEN_PARENTE_FIELDS)
};

}  // namespace veltra
