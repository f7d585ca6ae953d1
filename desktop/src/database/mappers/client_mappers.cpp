/*
 * Converts customers between the application's model and the database row. One field list drives
 * both directions; the sync status exists only on the row side and is set apart from the list.
 */
#include "database/mappers/client_mappers.h"

#include "database/mappers/mapping.h"

namespace veltra::db {

// These 26 pairs are the whole of what survives a round trip through the database; a model field
// missing here is lost when the record is stored.
#define VELTRA_DB_CLIENT_MAPPING(M)   \
    M(codeClient, CodeClient)         \
    M(sexe, Sexe)                     \
    M(civilite, Civilite)             \
    M(nom, Nom)                       \
    M(prenoms, Prenoms)               \
    M(dateNais, DateNais)             \
    M(lieuNais, LieuNais)             \
    M(nomPere, NomPere)               \
    M(nomMere, NomMere)               \
    M(situationMatri, SituationMatri) \
    M(nbEnfant, NbEnfant)             \
    M(codePieceId, CodePieceId)       \
    M(numPieceId, NumPieceId)         \
    M(codePays, CodePays)             \
    M(profession, Profession)         \
    M(codeVille, CodeVille)           \
    M(codeCommune, CodeCommune)       \
    M(quartier, Quartier)             \
    M(rue, Rue)                       \
    M(numPorte, NumPorte)             \
    M(indicatif, Indicatif)           \
    M(contact1, Contact1)             \
    M(contact2, Contact2)             \
    M(dateSaisie, DateSaisie)         \
    M(dateModif, DateModif)           \
    M(operateur, Operateur)

// The sync status is outside the list because the model has no such field to copy, so every row
// made here is marked "synced", whatever the stored row held before.
ClientsCompanion clientToRow(const veltra::Client& record) {
    ClientsCompanion row;
    VELTRA_DB_CLIENT_MAPPING(VELTRA_DB_MAP_TO_ROW_)
    row.syncStatus = QStringLiteral("synced");
    return row;
}

// Two types share a name: plain `Client` is the database row of this namespace, `veltra::Client`
// the model, so the qualifier must stay.
veltra::Client clientFromRow(const Client& row) {
    veltra::Client record;
    VELTRA_DB_CLIENT_MAPPING(VELTRA_DB_MAP_FROM_ROW_)
    return record;
}

}  // namespace veltra::db
