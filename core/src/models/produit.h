/*
 * Describes an account product record as a field list, read through a custom fromJson.
 */
#pragma once
#include "models/record.h"

namespace veltra {

// Only CodeProduit is required. RetraitMax, DepotMin and TauxDecouvert are pre-read, so "2.5"
// gives 2.5 and "n/a" gives none. A new decimal field needs its key in that pre-read too, or its
// rule would also accept hex text.
#define VELTRA_PRODUIT_FIELDS(F)                                    \
    F(CodeProduit, "CodeProduit", ::veltra::rule::Text)             \
    F(NomProduit, "NomProduit", ::veltra::rule::OptText)            \
    F(Retraits, "Retraits", ::veltra::rule::OptText)                \
    F(FreqRetraits, "FreqRetraits", ::veltra::rule::OptText)        \
    F(RetraitMax, "RetraitMax", ::veltra::rule::OptDecimalFromText) \
    F(Depots, "Depots", ::veltra::rule::OptText)                    \
    F(FreqDepots, "FreqDepots", ::veltra::rule::OptText)            \
    F(DepotMin, "DepotMin", ::veltra::rule::OptDecimalFromText)     \
    F(DureeProduit, "DureeProduit", ::veltra::rule::OptText)        \
    F(EligibleCredit, "EligibleCredit", ::veltra::rule::OptText)    \
    F(Decouvert, "Decouvert", ::veltra::rule::OptText)              \
    F(TauxDecouvert, "TauxDecouvert", ::veltra::rule::OptDecimalFromText)

// An account product with its withdrawal, deposit, overdraft and credit rules.
struct Produit {
    VELTRA_RECORD_CUSTOM_READ(Produit, VELTRA_PRODUIT_FIELDS)
};

}  // namespace veltra
