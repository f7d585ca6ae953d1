/*
 * Defines the cheque record from one field list; it needs no reading step of its own, so the plain
 * record macro is enough.
 */
#pragma once
#include "models/record.h"

namespace veltra {

// Only NumCheque is not optional. The member `montant` is lower case while its JSON key is
// "Montant", so the two must not be mixed up.
#define VELTRA_CHEQUE_FIELDS(F)                                         \
    F(NumCheque, "NumCheque", ::veltra::rule::Text)                     \
    F(CodeChequier, "CodeChequier", ::veltra::rule::OptIntFromText)     \
    F(CodeBrouillard, "CodeBrouillard", ::veltra::rule::OptIntFromText) \
    F(Statut, "Statut", ::veltra::rule::OptText)                        \
    F(Observation, "Observation", ::veltra::rule::OptText)              \
    F(DateSaisie, "DateSaisie", ::veltra::rule::OptText)                \
    F(Operateur, "Operateur", ::veltra::rule::OptText)                  \
    F(montant, "Montant", ::veltra::rule::OptDecimalFromText)

// One cheque of a cheque book; `Statut` "EMIS" is an issued cheque.
struct Cheque {
    VELTRA_RECORD(Cheque, VELTRA_CHEQUE_FIELDS)
};

}  // namespace veltra
