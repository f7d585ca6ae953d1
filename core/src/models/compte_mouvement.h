/*
 * Defines the account movement record from one field list; `fromJson` in compte_mouvement.cpp
 * prepares its amounts before the rules below apply.
 */
#pragma once
#include "models/record.h"

namespace veltra {

// CodeMouvement is the only field that is not optional; CodeBrouillard may be none. Debit, Credit
// and Solde are optional as well, so code that adds them up has to handle none. Those three keys
// are repeated in compte_mouvement.cpp and must match.
#define VELTRA_COMPTE_MOUVEMENT_FIELDS(F)                               \
    F(CodeMouvement, "CodeMouvement", ::veltra::rule::IntFromText)      \
    F(CodeBrouillard, "CodeBrouillard", ::veltra::rule::OptIntFromText) \
    F(CodeCompte, "CodeCompte", ::veltra::rule::OptText)                \
    F(DateSaisie, "DateSaisie", ::veltra::rule::OptText)                \
    F(CodeTypeOperation, "CodeTypeOperation", ::veltra::rule::OptText)  \
    F(Reference, "Reference", ::veltra::rule::OptText)                  \
    F(Debit, "Debit", ::veltra::rule::OptDecimalFromText)               \
    F(Credit, "Credit", ::veltra::rule::OptDecimalFromText)             \
    F(Solde, "Solde", ::veltra::rule::OptDecimalFromText)               \
    F(NomOperateur, "NomOperateur", ::veltra::rule::OptText)            \
    F(Guichet, "Guichet", ::veltra::rule::OptText)                      \
    F(LibelleTypeOperation, "LibelleTypeOperation", ::veltra::rule::OptText)

// One debit or credit on an account, with the balance after it.
struct CompteMouvement {
    VELTRA_RECORD_CUSTOM_READ(CompteMouvement, VELTRA_COMPTE_MOUVEMENT_FIELDS)
};

}  // namespace veltra
