/*
 * Defines the customer record from one field list, read in two steps. `fromJson` in client.cpp
 * first runs the integer fields through a pre-read and then applies the rules listed here. The two
 * places have to agree: an integer field added here with the same tolerance also needs its
 * pre-read line there.
 */
#pragma once
#include "models/record.h"

namespace veltra {

// CodeClient and Nom are the only fields that are not optional. An unusable CodeClient such as
// "abc" becomes 0, so 0 can mean "not readable" and should not be taken as proof of a real code.
// CodeCommune is an integer while CodeVille is a text. Contacts, door and identity numbers are
// texts too, which keeps leading zeros: "07" stays "07".
#define VELTRA_CLIENT_FIELDS(F)                                      \
    F(CodeClient, "CodeClient", ::veltra::rule::NumAsInt)            \
    F(Sexe, "Sexe", ::veltra::rule::OptText)                         \
    F(Civilite, "Civilite", ::veltra::rule::OptText)                 \
    F(Nom, "Nom", ::veltra::rule::Text)                              \
    F(Prenoms, "Prenoms", ::veltra::rule::OptText)                   \
    F(DateNais, "DateNais", ::veltra::rule::OptText)                 \
    F(LieuNais, "LieuNais", ::veltra::rule::OptText)                 \
    F(NomPere, "NomPere", ::veltra::rule::OptText)                   \
    F(NomMere, "NomMere", ::veltra::rule::OptText)                   \
    F(SituationMatri, "SituationMatri", ::veltra::rule::OptText)     \
    F(NbEnfant, "NbEnfant", ::veltra::rule::OptNumAsInt)             \
    F(CodePieceId, "CodePieceId", ::veltra::rule::OptText)           \
    F(PrecisionPieceId, "PrecisionPieceId", ::veltra::rule::OptText) \
    F(NumPieceId, "NumPieceId", ::veltra::rule::OptText)             \
    F(CodePays, "CodePays", ::veltra::rule::OptText)                 \
    F(Profession, "Profession", ::veltra::rule::OptText)             \
    F(CodeVille, "CodeVille", ::veltra::rule::OptText)               \
    F(CodeCommune, "CodeCommune", ::veltra::rule::OptNumAsInt)       \
    F(Quartier, "Quartier", ::veltra::rule::OptText)                 \
    F(Rue, "Rue", ::veltra::rule::OptText)                           \
    F(NumPorte, "NumPorte", ::veltra::rule::OptText)                 \
    F(Indicatif, "Indicatif", ::veltra::rule::OptText)               \
    F(Contact1, "Contact1", ::veltra::rule::OptText)                 \
    F(Contact2, "Contact2", ::veltra::rule::OptText)                 \
    F(Email, "Email", ::veltra::rule::OptText)                       \
    F(DateSaisie, "DateSaisie", ::veltra::rule::OptText)             \
    F(DateModif, "DateModif", ::veltra::rule::OptText)               \
    F(Operateur, "Operateur", ::veltra::rule::OptText)

// A customer (natural person). `CodeClient` reads as 0 when it is not an integer or integer text;
// `NbEnfant` and `CodeCommune` as none.
struct Client {
    VELTRA_RECORD_CUSTOM_READ(Client, VELTRA_CLIENT_FIELDS)
};

}  // namespace veltra
