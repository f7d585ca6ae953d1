/*
 * Defines the account record from one field list, with the product nested inside it. Reading takes
 * two steps: `fromJson` in compte.cpp prepares the four amounts, then the rules below read the
 * fields.
 */
#pragma once
#include "models/produit.h"

namespace veltra {

// CodeCompte is the only field that is not optional. CodeProduit and `produit` are read
// independently, so an account may have the code without the nested product. A new amount that
// needs the same preparation must also be added to the key list in compte.cpp, spelled exactly as
// its JSON key.
#define VELTRA_COMPTE_FIELDS(F)                                           \
    F(CodeCompte, "CodeCompte", ::veltra::rule::Text)                     \
    F(CodeProduit, "CodeProduit", ::veltra::rule::OptText)                \
    F(TypeClient, "TypeClient", ::veltra::rule::OptText)                  \
    F(DateOuverture, "DateOuverture", ::veltra::rule::OptText)            \
    F(RetraitMax, "RetraitMax", ::veltra::rule::OptDecimalFromText)       \
    F(DepotMin, "DepotMin", ::veltra::rule::OptDecimalFromText)           \
    F(MaxiDecouvert, "MaxiDecouvert", ::veltra::rule::OptDecimalFromText) \
    F(GsmCompte, "GsmCompte", ::veltra::rule::OptText)                    \
    F(DateFermeture, "DateFermeture", ::veltra::rule::OptText)            \
    F(DateSaisie, "DateSaisie", ::veltra::rule::OptText)                  \
    F(DateModif, "DateModif", ::veltra::rule::OptText)                    \
    F(Operateur, "Operateur", ::veltra::rule::OptText)                    \
    F(solde, "solde", ::veltra::rule::OptDecimalFromText)                 \
    F(titulaire, "titulaire", ::veltra::rule::OptText)                    \
    F(produit, "produit", ::veltra::rule::OptNested<::veltra::Produit>)

// A customer account, with the balance, holder name and product that the server sends with it.
struct Compte {
    VELTRA_RECORD_CUSTOM_READ(Compte, VELTRA_COMPTE_FIELDS)
};

}  // namespace veltra
