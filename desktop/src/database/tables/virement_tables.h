#pragma once
// Transfers (`virements`).
#include "database/tables/table.h"

namespace veltra::db {

// `CompteSoumis` came with schema version 4: in files created before it, it stands last.
#define VELTRA_DB_VIREMENTS_COLUMNS(X)                    \
    X(codeVirement, "CodeVirement", Integer, NotNull)     \
    X(dateSoumis, "DateSoumis", Text, Nullable)           \
    X(operateurSoumis, "OperateurSoumis", Text, Nullable) \
    X(compteSoumis, "CompteSoumis", Text, Nullable)       \
    X(compteSrce, "CompteSrce", Text, Nullable)           \
    X(compteDest, "CompteDest", Text, Nullable)           \
    X(montant, "Montant", Real, Nullable)                 \
    X(statut, "Statut", Text, Nullable)                   \
    X(dateStatut, "DateStatut", Text, Nullable)           \
    X(operateurStatut, "OperateurStatut", Text, Nullable) \
    X(syncStatus, "sync_status", Text, NotNull, "'synced'")

VELTRA_DB_ROW(Virement, VELTRA_DB_VIREMENTS_COLUMNS)
VELTRA_DB_COMPANION(
    VirementsCompanion, Virement, VELTRA_DB_VIREMENTS_COLUMNS,
    // No column is required: each may be given on the result.
    static VirementsCompanion insert() { return {}; })

class Virements final : public Table<Virement, VirementsCompanion> {
public:
    Virements() : Table("virements", {"CodeVirement"}) {}
};

}  // namespace veltra::db
