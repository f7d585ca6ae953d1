/*
 * Converts credit products and credit requests between the application's models and the database
 * rows. Each type has one field list, and the functions of a pair expand it with opposite copy
 * macros, so a field cannot be stored without also being read back.
 */
#include "database/mappers/credit_mappers.h"

#include "database/mappers/mapping.h"

namespace veltra::db {

// Eleven pairs, passed to whichever macro is given as `M`; the list itself does not fix the
// direction of the copy.
#define VELTRA_DB_CREDIT_MAPPING(M)             \
    M(codeCredit, CodeCredit)                   \
    M(libelleCredit, LibelleCredit)             \
    M(codeModeFinancement, CodeModeFinancement) \
    M(tauxInteret, TauxInteret)                 \
    M(periodeInteret, PeriodeInteret)           \
    M(montantMaximum, MontantMaximum)           \
    M(dureePret, DureePret)                     \
    M(differeMaximum, DiffereMaximum)           \
    M(dateSaisie, DateSaisie)                   \
    M(dateModif, DateModif)                     \
    M(operateur, Operateur)

// `id` is spelled the same on both sides, unlike the other pairs, which differ in the case of the
// first letter. It is copied too, so a stored request keeps the number from its model and
// getDemandeById can find it.
#define VELTRA_DB_DEMANDE_CREDIT_MAPPING(M) \
    M(id, id)                               \
    M(codeCompte, CodeCompte)               \
    M(montantDemande, MontantDemande)       \
    M(dureeMois, DureeMois)                 \
    M(motif, Motif)                         \
    M(statut, Statut)                       \
    M(dateDemande, DateDemande)             \
    M(dateTraitement, DateTraitement)       \
    M(observationsOp, ObservationsOp)       \
    M(progression, Progression)

// No sync status is set here or for requests, unlike the customer and account mappers.
CreditsCompanion creditToRow(const veltra::Credit& record) {
    CreditsCompanion row;
    VELTRA_DB_CREDIT_MAPPING(VELTRA_DB_MAP_TO_ROW_)
    return row;
}

veltra::Credit creditFromRow(const Credit& row) {
    veltra::Credit record;
    VELTRA_DB_CREDIT_MAPPING(VELTRA_DB_MAP_FROM_ROW_)
    return record;
}

DemandesCreditCompanion demandeCreditToRow(const veltra::DemandeCredit& record) {
    DemandesCreditCompanion row;
    VELTRA_DB_DEMANDE_CREDIT_MAPPING(VELTRA_DB_MAP_TO_ROW_)
    return row;
}

// Starts from a newly made record and fills in the ten listed fields.
veltra::DemandeCredit demandeCreditFromRow(const DemandeCreditRow& row) {
    veltra::DemandeCredit record;
    VELTRA_DB_DEMANDE_CREDIT_MAPPING(VELTRA_DB_MAP_FROM_ROW_)
    return record;
}

}  // namespace veltra::db
