/*
 * Converts Guichet and Brouillard records to and from their table rows. Two lists of field pairs
 * drive the work: a function expands its list with the to-row or the from-row macro, which turns a
 * pair into one assignment between the locals `row` and `record`. One list serves both directions,
 * so adding or removing a pair changes reading and writing together.
 */
#include "database/mappers/guichet_mappers.h"

#include "database/mappers/mapping.h"

namespace veltra::db {

#define VELTRA_DB_GUICHET_MAPPING(M)  \
    M(indexGuichet, IndexGuichet)     \
    M(loginOp, LoginOp)               \
    M(dateOuverture, DateOuverture)   \
    M(soldeOuverture, SoldeOuverture) \
    M(dateFermeture, DateFermeture)   \
    M(soldeFermeture, SoldeFermeture) \
    M(soldePhysique, SoldePhysique)   \
    M(montantVerse, MontantVerse)

#define VELTRA_DB_BROUILLARD_MAPPING(M)     \
    M(codeBrouillard, CodeBrouillard)       \
    M(guichet, Guichet)                     \
    M(dateSaisie, DateSaisie)               \
    M(codeCompte, CodeCompte)               \
    M(codeTypeOperation, CodeTypeOperation) \
    M(libelleOperation, LibelleOperation)   \
    M(debit, Debit)                         \
    M(credit, Credit)                       \
    M(nomOperateur, NomOperateur)

GuichetsCompanion guichetToRow(const veltra::Guichet& record) {
    GuichetsCompanion row;
    // Expands to eight assignments, the first being `row.indexGuichet = record.IndexGuichet;`, so
    // the two locals must keep these names.
    VELTRA_DB_GUICHET_MAPPING(VELTRA_DB_MAP_TO_ROW_)
    return row;
}

veltra::Guichet guichetFromRow(const Guichet& row) {
    veltra::Guichet record;
    VELTRA_DB_GUICHET_MAPPING(VELTRA_DB_MAP_FROM_ROW_)
    return record;
}

BrouillardsCompanion brouillardToRow(const veltra::Brouillard& record) {
    BrouillardsCompanion row;
    VELTRA_DB_BROUILLARD_MAPPING(VELTRA_DB_MAP_TO_ROW_)
    return row;
}

veltra::Brouillard brouillardFromRow(const Brouillard& row) {
    veltra::Brouillard record;
    VELTRA_DB_BROUILLARD_MAPPING(VELTRA_DB_MAP_FROM_ROW_)
    return record;
}

}  // namespace veltra::db
