#pragma once
#include "models/record.h"

namespace veltra {

// The district's number must be a JSON number: a numeric text fails.
#define VELTRA_COMMUNE_FIELDS(F)                            \
    F(CodeCommune, "CodeCommune", ::veltra::rule::NumAsInt) \
    F(CodeVille, "CodeVille", ::veltra::rule::OptText)      \
    F(LibelleCommune, "LibelleCommune", ::veltra::rule::OptText)

// A district of a city.
struct Commune {
    VELTRA_RECORD(Commune, VELTRA_COMMUNE_FIELDS)
};

}  // namespace veltra
