#pragma once
// Teller-journal lines (`brouillards`) and teller desks (`guichets`).
#include "database/tables/table.h"

namespace veltra::db {

#define VELTRA_DB_BROUILLARDS_COLUMNS(X)                      \
    X(codeBrouillard, "CodeBrouillard", Integer, NotNull)     \
    X(guichet, "Guichet", Text, Nullable)                     \
    X(dateSaisie, "DateSaisie", Text, Nullable)               \
    X(codeCompte, "CodeCompte", Text, Nullable)               \
    X(codeTypeOperation, "CodeTypeOperation", Text, Nullable) \
    X(libelleOperation, "LibelleOperation", Text, Nullable)   \
    X(debit, "Debit", Real, Nullable)                         \
    X(credit, "Credit", Real, Nullable)                       \
    X(nomOperateur, "NomOperateur", Text, Nullable)

VELTRA_DB_ROW(Brouillard, VELTRA_DB_BROUILLARDS_COLUMNS)
VELTRA_DB_COMPANION(BrouillardsCompanion, Brouillard, VELTRA_DB_BROUILLARDS_COLUMNS)

class Brouillards final : public Table<Brouillard, BrouillardsCompanion> {
public:
    Brouillards() : Table("brouillards", {"CodeBrouillard"}) {}
};

#define VELTRA_DB_GUICHETS_COLUMNS(X)                                                       \
    X(indexGuichet, "IndexGuichet", Integer, NotNull, nullptr, "PRIMARY KEY AUTOINCREMENT") \
    X(loginOp, "LoginOp", Text, Nullable)                                                   \
    X(dateOuverture, "DateOuverture", Text, Nullable)                                       \
    X(soldeOuverture, "SoldeOuverture", Real, Nullable)                                     \
    X(dateFermeture, "DateFermeture", Text, Nullable)                                       \
    X(soldeFermeture, "SoldeFermeture", Real, Nullable)                                     \
    X(soldePhysique, "SoldePhysique", Real, Nullable)                                       \
    X(montantVerse, "MontantVerse", Real, Nullable)

VELTRA_DB_ROW(Guichet, VELTRA_DB_GUICHETS_COLUMNS)
VELTRA_DB_COMPANION(GuichetsCompanion, Guichet, VELTRA_DB_GUICHETS_COLUMNS)

class Guichets final : public Table<Guichet, GuichetsCompanion> {
public:
    Guichets() : Table("guichets", {"IndexGuichet"}) {}
};

}  // namespace veltra::db
