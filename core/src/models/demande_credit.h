/*
 * Defines a credit request as a field list and the way it is read from a JSON object. Each entry
 * gives a member, its JSON key and the rule that reads it. The custom fromJson copies the incoming
 * object, normalises the two amounts in the copy and hands it to readFields, so the amounts must
 * be rewritten before the fields are read.
 */
#pragma once
#include "models/record.h"

namespace veltra {

// MontantDemande and MontantGlobal go through the decimal pre-read.
#define VELTRA_DEMANDE_CREDIT_FIELDS(F)                                                \
    F(id, "id", ::veltra::rule::IntFromText)                                           \
    F(CodeCompte, "CodeCompte", ::veltra::rule::Text)                                  \
    F(TypeDemandeur, "TypeDemandeur", ::veltra::rule::OptText)                         \
    F(MontantDemande, "MontantDemande", ::veltra::rule::OptNumber)                     \
    F(DureeMois, "DureeMois", ::veltra::rule::OptIntFromText)                          \
    F(Motif, "Motif", ::veltra::rule::OptText)                                         \
    F(Statut, "Statut", ::veltra::rule::OptText)                                       \
    F(Progression, "Progression", ::veltra::rule::OptIntFromText)                      \
    F(DateDemande, "DateDemande", ::veltra::rule::OptText)                             \
    F(DateTraitement, "DateTraitement", ::veltra::rule::OptText)                       \
    F(ObservationsOp, "ObservationsOp", ::veltra::rule::OptText)                       \
    F(SituationPro, "SituationPro", ::veltra::rule::OptText)                           \
    F(SituationMatrimoniale, "SituationMatrimoniale", ::veltra::rule::OptText)         \
    F(Age, "Age", ::veltra::rule::OptIntFromText)                                      \
    F(NomProjet, "NomProjet", ::veltra::rule::OptText)                                 \
    F(SecteurActivite, "SecteurActivite", ::veltra::rule::OptText)                     \
    F(StatutProjet, "StatutProjet", ::veltra::rule::OptText)                           \
    F(Region, "Region", ::veltra::rule::OptText)                                       \
    F(PresentationPorteurProjet, "PresentationPorteurProjet", ::veltra::rule::OptText) \
    F(Produits, "Produits", ::veltra::rule::OptText)                                   \
    F(ClientCible, "ClientCible", ::veltra::rule::OptText)                             \
    F(MontantGlobal, "MontantGlobal", ::veltra::rule::OptNumber)

// A customer's credit request on one of the customer's accounts.
struct DemandeCredit {
    VELTRA_RECORD_CUSTOM_READ(DemandeCredit, VELTRA_DEMANDE_CREDIT_FIELDS)
};

// OptNumber takes a JSON number or null and raises a type error on a text, so an amount sent as
// "2500.50" would fail without the pre-read; with it the rule sees 2500.5. An amount that does not
// read, such as "abc", becomes null and then none instead of an error.
inline DemandeCredit DemandeCredit::fromJson(const Json& j) {
    if (!j.is_object()) throwTypeError(recordName, "object");
    // The pre-reads write into the object they are given, and j is const, so they work on a copy.
    Json copy = j;
    decimalPreRead(copy, "MontantDemande");
    decimalPreRead(copy, "MontantGlobal");
    return readFields(copy);
}

}  // namespace veltra
