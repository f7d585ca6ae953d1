/*
 * Converts accounts and account movements between the application's models and the database rows,
 * each type through one field list used in both directions. Only accounts carry a sync status,
 * which is set on the way to the row and not read back.
 */
#include "database/mappers/compte_mappers.h"

#include "database/mappers/mapping.h"

namespace veltra::db {

// Twelve pairs; the row's thirteenth column, the sync status, is filled by compteToRow itself.
#define VELTRA_DB_COMPTE_MAPPING(M) \
    M(codeCompte, CodeCompte)       \
    M(codeProduit, CodeProduit)     \
    M(typeClient, TypeClient)       \
    M(dateOuverture, DateOuverture) \
    M(retraitMax, RetraitMax)       \
    M(depotMin, DepotMin)           \
    M(maxiDecouvert, MaxiDecouvert) \
    M(gsmCompte, GsmCompte)         \
    M(dateFermeture, DateFermeture) \
    M(dateSaisie, DateSaisie)       \
    M(dateModif, DateModif)         \
    M(operateur, Operateur)

// `Solde` is part of this list but not of the account list: a movement keeps its balance when
// stored, an account does not.
#define VELTRA_DB_MOUVEMENT_MAPPING(M)      \
    M(codeMouvement, CodeMouvement)         \
    M(codeBrouillard, CodeBrouillard)       \
    M(codeCompte, CodeCompte)               \
    M(dateSaisie, DateSaisie)               \
    M(codeTypeOperation, CodeTypeOperation) \
    M(reference, Reference)                 \
    M(debit, Debit)                         \
    M(credit, Credit)                       \
    M(solde, Solde)                         \
    M(nomOperateur, NomOperateur)           \
    M(guichet, Guichet)

// Every row made here is marked "synced", so a caller storing an account that has yet to be sent
// must change the status afterwards.
ComptesCompanion compteToRow(const veltra::Compte& record) {
    ComptesCompanion row;
    VELTRA_DB_COMPTE_MAPPING(VELTRA_DB_MAP_TO_ROW_)
    row.syncStatus = QStringLiteral("synced");
    return row;
}

// The unqualified `Compte` is the database row and `veltra::Compte` the model; the stored sync
// status is dropped here.
veltra::Compte compteFromRow(const Compte& row) {
    veltra::Compte record;
    VELTRA_DB_COMPTE_MAPPING(VELTRA_DB_MAP_FROM_ROW_)
    return record;
}

CompteMouvementsCompanion mouvementToRow(const veltra::CompteMouvement& record) {
    CompteMouvementsCompanion row;
    VELTRA_DB_MOUVEMENT_MAPPING(VELTRA_DB_MAP_TO_ROW_)
    return row;
}

veltra::CompteMouvement mouvementFromRow(const CompteMouvement& row) {
    veltra::CompteMouvement record;
    VELTRA_DB_MOUVEMENT_MAPPING(VELTRA_DB_MAP_FROM_ROW_)
    return record;
}

}  // namespace veltra::db
