#pragma once
#include "models/record.h"

namespace veltra {

#define VELTRA_DEPOT_REQUEST_FIELDS(F)                     \
    F(CodeCompte, "CodeCompte", ::veltra::rule::Text)      \
    F(Montant, "Montant", ::veltra::rule::DecimalFromText) \
    F(NomOperateur, "NomOperateur", ::veltra::rule::Text)  \
    F(CodePieceId, "CodePieceId", ::veltra::rule::OptText) \
    F(NumPieceId, "NumPieceId", ::veltra::rule::OptText)   \
    F(Motif, "Motif", ::veltra::rule::OptText)

// A cash deposit as sent to the server; all six keys travel, absent ones as null.
struct DepotRequest {
    VELTRA_RECORD(DepotRequest, VELTRA_DEPOT_REQUEST_FIELDS)
};

}  // namespace veltra
