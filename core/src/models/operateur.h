/*
 * Describes a staff member's record as a field list that VELTRA_RECORD expands, with no custom
 * pre-read of values.
 */
#pragma once
#include "models/record.h"

namespace veltra {

// LoginOp is the only required field: a missing or null one raises a type error. The others may be
// absent, but their kind is still checked, so a TelOperateur sent as the number 77001122 fails.
// groupe keeps its JSON object whole, and a text there is a type error too.
#define VELTRA_OPERATEUR_FIELDS(F)                                   \
    F(LoginOp, "LoginOp", ::veltra::rule::Text)                      \
    F(CodeGroupe, "CodeGroupe", ::veltra::rule::OptText)             \
    F(NomOperateur, "NomOperateur", ::veltra::rule::OptText)         \
    F(PrenOperateur, "PrenOperateur", ::veltra::rule::OptText)       \
    F(FonctOperateur, "FonctOperateur", ::veltra::rule::OptText)     \
    F(TitreOperateur, "TitreOperateur", ::veltra::rule::OptText)     \
    F(DateNaisOp, "DateNaisOp", ::veltra::rule::OptText)             \
    F(LieuNaisOp, "LieuNaisOp", ::veltra::rule::OptText)             \
    F(RespoCoffre, "RespoCoffre", ::veltra::rule::OptText)           \
    F(RespoMobileMoney, "RespoMobileMoney", ::veltra::rule::OptText) \
    F(Indicatif, "Indicatif", ::veltra::rule::OptText)               \
    F(TelOperateur, "TelOperateur", ::veltra::rule::OptText)         \
    F(DernAuthentif, "DernAuthentif", ::veltra::rule::OptText)       \
    F(DernPoste, "DernPoste", ::veltra::rule::OptText)               \
    F(DateSaisie, "DateSaisie", ::veltra::rule::OptText)             \
    F(DateModif, "DateModif", ::veltra::rule::OptText)               \
    F(groupe, "groupe", ::veltra::rule::OptObject)

// A member of staff who signs in.
struct Operateur {
    VELTRA_RECORD(Operateur, VELTRA_OPERATEUR_FIELDS)
};

}  // namespace veltra
