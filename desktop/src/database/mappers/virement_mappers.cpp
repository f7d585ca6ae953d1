/*
 * Converts transfers to and from their table rows by expanding one list of ten field pairs in both
 * directions. The sync status is outside that list: it is written as a constant and is not copied
 * back into the record.
 */
#include "database/mappers/virement_mappers.h"

#include "database/mappers/mapping.h"

namespace veltra::db {

#define VELTRA_DB_VIREMENT_MAPPING(M)   \
    M(codeVirement, CodeVirement)       \
    M(dateSoumis, DateSoumis)           \
    M(operateurSoumis, OperateurSoumis) \
    M(compteSoumis, CompteSoumis)       \
    M(compteSrce, CompteSrce)           \
    M(compteDest, CompteDest)           \
    M(montant, Montant)                 \
    M(statut, Statut)                   \
    M(dateStatut, DateStatut)           \
    M(operateurStatut, OperateurStatut)

VirementsCompanion virementToRow(const veltra::Virement& record) {
    VirementsCompanion row;
    VELTRA_DB_VIREMENT_MAPPING(VELTRA_DB_MAP_TO_ROW_)
    row.syncStatus = QStringLiteral("synced");
    return row;
}

veltra::Virement virementFromRow(const Virement& row) {
    veltra::Virement record;
    VELTRA_DB_VIREMENT_MAPPING(VELTRA_DB_MAP_FROM_ROW_)
    return record;
}

}  // namespace veltra::db
