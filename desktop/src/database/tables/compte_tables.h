#pragma once
// Accounts (`comptes`) and their movements (`compte_mouvements`).
#include "database/tables/table.h"

namespace veltra::db {

#define VELTRA_DB_COMPTES_COLUMNS(X)                  \
    X(codeCompte, "CodeCompte", Text, NotNull)        \
    X(codeProduit, "CodeProduit", Text, Nullable)     \
    X(typeClient, "TypeClient", Text, Nullable)       \
    X(dateOuverture, "DateOuverture", Text, Nullable) \
    X(retraitMax, "RetraitMax", Real, Nullable)       \
    X(depotMin, "DepotMin", Real, Nullable)           \
    X(maxiDecouvert, "MaxiDecouvert", Real, Nullable) \
    X(gsmCompte, "GsmCompte", Text, Nullable)         \
    X(dateFermeture, "DateFermeture", Text, Nullable) \
    X(dateSaisie, "DateSaisie", Text, Nullable)       \
    X(dateModif, "DateModif", Text, Nullable)         \
    X(operateur, "Operateur", Text, Nullable)         \
    X(syncStatus, "sync_status", Text, NotNull, "'synced'")

VELTRA_DB_ROW(Compte, VELTRA_DB_COMPTES_COLUMNS)
VELTRA_DB_COMPANION(
    ComptesCompanion, Compte, VELTRA_DB_COMPTES_COLUMNS,
    // Only the code is required; `sync_status` stays absent and takes its default.
    static ComptesCompanion insert(QString codeCompte) {
        ComptesCompanion c;
        c.codeCompte = std::move(codeCompte);
        return c;
    })

class Comptes final : public Table<Compte, ComptesCompanion> {
public:
    Comptes() : Table("comptes", {"CodeCompte"}) {}
};

#define VELTRA_DB_COMPTE_MOUVEMENTS_COLUMNS(X)                \
    X(codeMouvement, "CodeMouvement", Integer, NotNull)       \
    X(codeBrouillard, "CodeBrouillard", Integer, Nullable)    \
    X(codeCompte, "CodeCompte", Text, Nullable)               \
    X(dateSaisie, "DateSaisie", Text, Nullable)               \
    X(codeTypeOperation, "CodeTypeOperation", Text, Nullable) \
    X(reference, "Reference", Text, Nullable)                 \
    X(debit, "Debit", Real, Nullable)                         \
    X(credit, "Credit", Real, Nullable)                       \
    X(solde, "Solde", Real, Nullable)                         \
    X(nomOperateur, "NomOperateur", Text, Nullable)           \
    X(guichet, "Guichet", Text, Nullable)

VELTRA_DB_ROW(CompteMouvement, VELTRA_DB_COMPTE_MOUVEMENTS_COLUMNS)
VELTRA_DB_COMPANION(CompteMouvementsCompanion, CompteMouvement, VELTRA_DB_COMPTE_MOUVEMENTS_COLUMNS)

class CompteMouvements final : public Table<CompteMouvement, CompteMouvementsCompanion> {
public:
    CompteMouvements() : Table("compte_mouvements", {"CodeMouvement"}) {}
};

}  // namespace veltra::db
