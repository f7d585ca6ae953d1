#pragma once
// Credit products (`credits`), their account products (`credit_comptes`, unused) and credit
// requests (`demandes_credit`; `Progression`, the workflow step, came with version 7 and stands last).
#include "database/tables/table.h"

namespace veltra::db {

#define VELTRA_DB_CREDITS_COLUMNS(X)                              \
    X(codeCredit, "CodeCredit", Text, NotNull)                    \
    X(libelleCredit, "LibelleCredit", Text, Nullable)             \
    X(codeModeFinancement, "CodeModeFinancement", Text, Nullable) \
    X(tauxInteret, "TauxInteret", Real, Nullable)                 \
    X(periodeInteret, "PeriodeInteret", Text, Nullable)           \
    X(montantMaximum, "MontantMaximum", Real, Nullable)           \
    X(dureePret, "DureePret", Integer, Nullable)                  \
    X(differeMaximum, "DiffereMaximum", Integer, Nullable)        \
    X(dateSaisie, "DateSaisie", Text, Nullable)                   \
    X(dateModif, "DateModif", Text, Nullable)                     \
    X(operateur, "Operateur", Text, Nullable)

VELTRA_DB_ROW(Credit, VELTRA_DB_CREDITS_COLUMNS)
VELTRA_DB_COMPANION(
    CreditsCompanion, Credit, VELTRA_DB_CREDITS_COLUMNS,
    // Only the code is required; every other column may be set on the result.
    static CreditsCompanion insert(QString codeCredit) {
        CreditsCompanion c;
        c.codeCredit = std::move(codeCredit);
        return c;
    })

class Credits final : public Table<Credit, CreditsCompanion> {
public:
    Credits() : Table("credits", {"CodeCredit"}) {}
};

#define VELTRA_DB_CREDIT_COMPTES_COLUMNS(X)                             \
    X(id, "id", Integer, NotNull, nullptr, "PRIMARY KEY AUTOINCREMENT") \
    X(codeCredit, "CodeCredit", Text, Nullable)                         \
    X(codeProduit, "CodeProduit", Text, Nullable)                       \
    X(soldeMinimum, "SoldeMinimum", Real, Nullable)

VELTRA_DB_ROW(CreditCompte, VELTRA_DB_CREDIT_COMPTES_COLUMNS)

class CreditComptes final : public Table<CreditCompte> {
public:
    CreditComptes() : Table("credit_comptes", {"id"}) {}
};

#define VELTRA_DB_DEMANDES_CREDIT_COLUMNS(X)            \
    X(id, "id", Integer, NotNull)                       \
    X(codeCompte, "CodeCompte", Text, Nullable)         \
    X(montantDemande, "MontantDemande", Real, Nullable) \
    X(dureeMois, "DureeMois", Integer, Nullable)        \
    X(motif, "Motif", Text, Nullable)                   \
    X(statut, "Statut", Text, Nullable)                 \
    X(dateDemande, "DateDemande", Text, Nullable)       \
    X(dateTraitement, "DateTraitement", Text, Nullable) \
    X(observationsOp, "ObservationsOp", Text, Nullable) \
    X(progression, "Progression", Integer, Nullable)

VELTRA_DB_ROW(DemandeCreditRow, VELTRA_DB_DEMANDES_CREDIT_COLUMNS)
VELTRA_DB_COMPANION(DemandesCreditCompanion, DemandeCreditRow, VELTRA_DB_DEMANDES_CREDIT_COLUMNS)

class DemandesCredit final : public Table<DemandeCreditRow, DemandesCreditCompanion> {
public:
    DemandesCredit() : Table("demandes_credit", {"id"}) {}
};

}  // namespace veltra::db
