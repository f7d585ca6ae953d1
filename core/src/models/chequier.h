/*
 * Defines the cheque book record, which can carry its cheques as nested records along with holder,
 * product and balance details.
 */
#pragma once
#include "models/cheque.h"

namespace veltra {

// NumDebut and NumFin are texts: compared as such, "99" sorts after "100", so a range test needs
// numbers. `cheques` is optional, so a book may come without its list.
#define VELTRA_CHEQUIER_FIELDS(F)                                      \
    F(CodeChequier, "CodeChequier", ::veltra::rule::IntFromText)       \
    F(CodeCompte, "CodeCompte", ::veltra::rule::OptText)               \
    F(NumDebut, "NumDebut", ::veltra::rule::OptText)                   \
    F(NumFin, "NumFin", ::veltra::rule::OptText)                       \
    F(DateSaisie, "DateSaisie", ::veltra::rule::OptText)               \
    F(Operateur, "Operateur", ::veltra::rule::OptText)                 \
    F(cheques, "cheques", ::veltra::rule::OptListOf<::veltra::Cheque>) \
    F(nomTitulaire, "nomTitulaire", ::veltra::rule::OptText)           \
    F(nomProduit, "nomProduit", ::veltra::rule::OptText)               \
    F(solde, "solde", ::veltra::rule::OptDecimalFromText)

// A cheque book issued on an account, covering the numbers NumDebut to NumFin.
struct Chequier {
    VELTRA_RECORD(Chequier, VELTRA_CHEQUIER_FIELDS)
};

}  // namespace veltra
