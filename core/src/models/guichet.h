/*
 * Describes a teller desk record as a field list, read through a custom fromJson.
 */
#pragma once
#include "models/record.h"

namespace veltra {

// Only IndexGuichet is required. The four amounts are pre-read, so their rule meets a number or
// null: the text "0x10", which OptDecimalFromText alone would read as 16, ends as none.
#define VELTRA_GUICHET_FIELDS(F)                                            \
    F(IndexGuichet, "IndexGuichet", ::veltra::rule::IntFromText)            \
    F(LoginOp, "LoginOp", ::veltra::rule::OptText)                          \
    F(DateOuverture, "DateOuverture", ::veltra::rule::OptText)              \
    F(SoldeOuverture, "SoldeOuverture", ::veltra::rule::OptDecimalFromText) \
    F(DateFermeture, "DateFermeture", ::veltra::rule::OptText)              \
    F(SoldeFermeture, "SoldeFermeture", ::veltra::rule::OptDecimalFromText) \
    F(SoldePhysique, "SoldePhysique", ::veltra::rule::OptDecimalFromText)   \
    F(MontantVerse, "MontantVerse", ::veltra::rule::OptDecimalFromText)

// A teller desk from its opening to its closing; open while `DateFermeture` is none.
struct Guichet {
    VELTRA_RECORD_CUSTOM_READ(Guichet, VELTRA_GUICHET_FIELDS)
};

}  // namespace veltra
