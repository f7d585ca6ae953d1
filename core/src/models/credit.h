/*
 * Defines the credit product as a small tree: a product holds one optional financing mode and an
 * optional list of links, and each link may hold the account product it points to. The two
 * innermost records are read by the plain macro. The link and the product have their own
 * `fromJson`, which prepares numeric fields on a copy before the field rules run. The structs are
 * declared from the inside out because the outer field lists name the inner types.
 */
#pragma once
// Credit products: the product, its financing mode and the account products allowed for it.
#include "models/record.h"

namespace veltra {

#define VELTRA_MODE_FINANCEMENT_INFO_FIELDS(F)                          \
    F(CodeModeFinancement, "CodeModeFinancement", ::veltra::rule::Text) \
    F(LibelleModeFinancement, "LibelleModeFinancement", ::veltra::rule::OptText)

// How a credit product is financed: a mandatory code and an optional label.
struct ModeFinancementInfo {
    VELTRA_RECORD(ModeFinancementInfo, VELTRA_MODE_FINANCEMENT_INFO_FIELDS)
};

#define VELTRA_PRODUIT_COMPTE_INFO_FIELDS(F)            \
    F(CodeProduit, "CodeProduit", ::veltra::rule::Text) \
    F(NomProduit, "NomProduit", ::veltra::rule::OptText)

// A short form of an account product, with its code and optional name only.
struct ProduitCompteInfo {
    VELTRA_RECORD(ProduitCompteInfo, VELTRA_PRODUIT_COMPTE_INFO_FIELDS)
};

// SoldeMinimum goes through the decimal pre-read.
#define VELTRA_CREDIT_COMPTE_FIELDS(F)                         \
    F(id, "id", ::veltra::rule::OptIntFromText)                \
    F(CodeCredit, "CodeCredit", ::veltra::rule::OptText)       \
    F(CodeProduit, "CodeProduit", ::veltra::rule::OptText)     \
    F(SoldeMinimum, "SoldeMinimum", ::veltra::rule::OptNumber) \
    F(produit, "produit", ::veltra::rule::OptNested<::veltra::ProduitCompteInfo>)

// One account product whose holders may take the credit product.
struct CreditCompte {
    // Declares `fromJson` without a body; the definition follows below.
    VELTRA_RECORD_CUSTOM_READ(CreditCompte, VELTRA_CREDIT_COMPTE_FIELDS)
};

// `inline` is needed because the body sits in a header that several sources may include; without
// it the linker would find duplicate definitions.
inline CreditCompte CreditCompte::fromJson(const Json& j) {
    if (!j.is_object()) throwTypeError(recordName, "object");
    // The pre-read changes the entry in place, so it works on a copy and the caller's JSON stays
    // as it was.
    Json copy = j;
    decimalPreRead(copy, "SoldeMinimum");
    return readFields(copy);
}

// TauxInteret and MontantMaximum go through the decimal pre-read, DureePret and DiffereMaximum
// through the integer pre-read.
#define VELTRA_CREDIT_FIELDS(F)                                                                       \
    F(CodeCredit, "CodeCredit", ::veltra::rule::Text)                                                 \
    F(LibelleCredit, "LibelleCredit", ::veltra::rule::OptText)                                        \
    F(CodeModeFinancement, "CodeModeFinancement", ::veltra::rule::OptText)                            \
    F(TauxInteret, "TauxInteret", ::veltra::rule::OptNumber)                                          \
    F(PeriodeInteret, "PeriodeInteret", ::veltra::rule::OptText)                                      \
    F(MontantMaximum, "MontantMaximum", ::veltra::rule::OptNumber)                                    \
    F(DureePret, "DureePret", ::veltra::rule::OptNumAsInt)                                            \
    F(DiffereMaximum, "DiffereMaximum", ::veltra::rule::OptNumAsInt)                                  \
    F(DateSaisie, "DateSaisie", ::veltra::rule::OptText)                                              \
    F(DateModif, "DateModif", ::veltra::rule::OptText)                                                \
    F(Operateur, "Operateur", ::veltra::rule::OptText)                                                \
    F(mode_financement, "mode_financement", ::veltra::rule::OptNested<::veltra::ModeFinancementInfo>) \
    F(credit_comptes, "credit_comptes", ::veltra::rule::OptListOf<::veltra::CreditCompte>)

// A credit product offered to customers.
struct Credit {
    // Only CodeCredit is not optional, so code that uses the rate, the maximum amount or the
    // duration has to handle none.
    VELTRA_RECORD_CUSTOM_READ(Credit, VELTRA_CREDIT_FIELDS)
};

// Checks the shape first, so that a wrong one is reported under this record's name, then prepares
// the numbers and reads the fields.
inline Credit Credit::fromJson(const Json& j) {
    if (!j.is_object()) throwTypeError(recordName, "object");
    Json copy = j;
    // The rate and the amount may have a fraction, hence the decimal pre-read.
    decimalPreRead(copy, "TauxInteret");
    decimalPreRead(copy, "MontantMaximum");
    // No fallback is given, unlike for CodeClient in client.cpp, which passes 0.
    integerPreRead(copy, "DureePret");
    integerPreRead(copy, "DiffereMaximum");
    // Has to come last: the rules must see the prepared values, and reading from `j` instead would
    // lose them.
    return readFields(copy);
}

}  // namespace veltra
