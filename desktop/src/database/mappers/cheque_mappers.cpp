/*
 * Converts cheque books and cheques between the application's models and the database rows. Each
 * type has one field list, expanded once per direction, so both directions copy the same fields.
 */
#include "database/mappers/cheque_mappers.h"

#include "database/mappers/mapping.h"

namespace veltra::db {

// A field added here is copied both ways, and one left out is copied neither way.
#define VELTRA_DB_CHEQUIER_MAPPING(M) \
    M(codeChequier, CodeChequier)     \
    M(codeCompte, CodeCompte)         \
    M(numDebut, NumDebut)             \
    M(numFin, NumFin)                 \
    M(dateSaisie, DateSaisie)         \
    M(operateur, Operateur)

#define VELTRA_DB_CHEQUE_MAPPING(M)   \
    M(numCheque, NumCheque)           \
    M(codeChequier, CodeChequier)     \
    M(codeBrouillard, CodeBrouillard) \
    M(statut, Statut)                 \
    M(observation, Observation)       \
    M(dateSaisie, DateSaisie)         \
    M(operateur, Operateur)

ChequiersCompanion chequierToRow(const veltra::Chequier& record) {
    ChequiersCompanion row;
    // No semicolon follows, so the macro passed in must expand to a whole statement for each
    // field.
    VELTRA_DB_CHEQUIER_MAPPING(VELTRA_DB_MAP_TO_ROW_)
    return row;
}

veltra::Chequier chequierFromRow(const ChequierRow& row) {
    veltra::Chequier record;
    VELTRA_DB_CHEQUIER_MAPPING(VELTRA_DB_MAP_FROM_ROW_)
    return record;
}

ChequesCompanion chequeToRow(const veltra::Cheque& record) {
    ChequesCompanion row;
    VELTRA_DB_CHEQUE_MAPPING(VELTRA_DB_MAP_TO_ROW_)
    return row;
}

veltra::Cheque chequeFromRow(const ChequeRow& row) {
    // Model fields absent from the list keep the value they have in a newly made record.
    veltra::Cheque record;
    VELTRA_DB_CHEQUE_MAPPING(VELTRA_DB_MAP_FROM_ROW_)
    return record;
}

}  // namespace veltra::db
