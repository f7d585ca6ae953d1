#pragma once
// Cheque books (`chequiers`) and cheques (`cheques`).
#include "database/tables/table.h"

namespace veltra::db {

#define VELTRA_DB_CHEQUIERS_COLUMNS(X)                \
    X(codeChequier, "CodeChequier", Integer, NotNull) \
    X(codeCompte, "CodeCompte", Text, Nullable)       \
    X(numDebut, "NumDebut", Text, Nullable)           \
    X(numFin, "NumFin", Text, Nullable)               \
    X(dateSaisie, "DateSaisie", Text, Nullable)       \
    X(operateur, "Operateur", Text, Nullable)

VELTRA_DB_ROW(ChequierRow, VELTRA_DB_CHEQUIERS_COLUMNS)
VELTRA_DB_COMPANION(ChequiersCompanion, ChequierRow, VELTRA_DB_CHEQUIERS_COLUMNS)

class Chequiers final : public Table<ChequierRow, ChequiersCompanion> {
public:
    Chequiers() : Table("chequiers", {"CodeChequier"}) {}
};

#define VELTRA_DB_CHEQUES_COLUMNS(X)                       \
    X(numCheque, "NumCheque", Text, NotNull)               \
    X(codeChequier, "CodeChequier", Integer, Nullable)     \
    X(codeBrouillard, "CodeBrouillard", Integer, Nullable) \
    X(statut, "Statut", Text, Nullable)                    \
    X(observation, "Observation", Text, Nullable)          \
    X(dateSaisie, "DateSaisie", Text, Nullable)            \
    X(operateur, "Operateur", Text, Nullable)

VELTRA_DB_ROW(ChequeRow, VELTRA_DB_CHEQUES_COLUMNS)
VELTRA_DB_COMPANION(
    ChequesCompanion, ChequeRow, VELTRA_DB_CHEQUES_COLUMNS,
    // Only the number is required; every other column may be set on the result.
    static ChequesCompanion insert(QString numCheque) {
        ChequesCompanion c;
        c.numCheque = std::move(numCheque);
        return c;
    })

class Cheques final : public Table<ChequeRow, ChequesCompanion> {
public:
    Cheques() : Table("cheques", {"NumCheque"}) {}
};

}  // namespace veltra::db
