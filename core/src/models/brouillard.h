/*
 * Defines the journal line record from a single field list. The struct macro leaves `fromJson` to
 * brouillard.cpp, which prepares the two amounts before the field rules run.
 */
#pragma once
#include "models/record.h"

namespace veltra {

// Each entry gives the member, its JSON key and its reading rule. CodeBrouillard alone has a rule
// that is not optional.
#define VELTRA_BROUILLARD_FIELDS(F)                                    \
    F(CodeBrouillard, "CodeBrouillard", ::veltra::rule::IntFromText)   \
    F(Guichet, "Guichet", ::veltra::rule::OptText)                     \
    F(DateSaisie, "DateSaisie", ::veltra::rule::OptText)               \
    F(CodeCompte, "CodeCompte", ::veltra::rule::OptText)               \
    F(CodeTypeOperation, "CodeTypeOperation", ::veltra::rule::OptText) \
    F(LibelleOperation, "LibelleOperation", ::veltra::rule::OptText)   \
    F(Debit, "Debit", ::veltra::rule::OptDecimalFromText)              \
    F(Credit, "Credit", ::veltra::rule::OptDecimalFromText)            \
    F(NomOperateur, "NomOperateur", ::veltra::rule::OptText)

// A line of the teller journal. `Guichet` is the desk as a text.
struct Brouillard {
    VELTRA_RECORD_CUSTOM_READ(Brouillard, VELTRA_BROUILLARD_FIELDS)
};

}  // namespace veltra
