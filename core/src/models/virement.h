#pragma once
#include "models/record.h"

namespace veltra {

#define VELTRA_VIREMENT_FIELDS(F)                                  \
    F(CodeVirement, "CodeVirement", ::veltra::rule::IntFromText)   \
    F(DateSoumis, "DateSoumis", ::veltra::rule::OptText)           \
    F(OperateurSoumis, "OperateurSoumis", ::veltra::rule::OptText) \
    F(CompteSoumis, "CompteSoumis", ::veltra::rule::OptText)       \
    F(CompteSrce, "CompteSrce", ::veltra::rule::OptText)           \
    F(CompteDest, "CompteDest", ::veltra::rule::OptText)           \
    F(Montant, "Montant", ::veltra::rule::OptDecimalFromText)      \
    F(Statut, "Statut", ::veltra::rule::OptText)                   \
    F(DateStatut, "DateStatut", ::veltra::rule::OptText)           \
    F(OperateurStatut, "OperateurStatut", ::veltra::rule::OptText)

// A transfer between two accounts.
struct Virement {
    VELTRA_RECORD_CUSTOM_READ(Virement, VELTRA_VIREMENT_FIELDS)
};

}  // namespace veltra
