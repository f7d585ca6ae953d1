#pragma once
#include "models/record.h"

namespace veltra {

#define VELTRA_VILLE_FIELDS(F)                       \
    F(CodeVille, "CodeVille", ::veltra::rule::Text)  \
    F(CodePays, "CodePays", ::veltra::rule::OptText) \
    F(LibelleVille, "LibelleVille", ::veltra::rule::OptText)

// A city with its country.
struct Ville {
    VELTRA_RECORD(Ville, VELTRA_VILLE_FIELDS)
};

}  // namespace veltra
