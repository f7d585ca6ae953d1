#pragma once
// Customers (`clients`) and the links between accounts and their holders (`compte_operateurs`).
#include "database/tables/table.h"

namespace veltra::db {

#define VELTRA_DB_CLIENTS_COLUMNS(X)                    \
    X(codeClient, "CodeClient", Integer, NotNull)       \
    X(sexe, "Sexe", Text, Nullable)                     \
    X(civilite, "Civilite", Text, Nullable)             \
    X(nom, "Nom", Text, NotNull)                        \
    X(prenoms, "Prenoms", Text, Nullable)               \
    X(dateNais, "DateNais", Text, Nullable)             \
    X(lieuNais, "LieuNais", Text, Nullable)             \
    X(nomPere, "NomPere", Text, Nullable)               \
    X(nomMere, "NomMere", Text, Nullable)               \
    X(situationMatri, "SituationMatri", Text, Nullable) \
    X(nbEnfant, "NbEnfant", Integer, Nullable)          \
    X(codePieceId, "CodePieceId", Text, Nullable)       \
    X(numPieceId, "NumPieceId", Text, Nullable)         \
    X(codePays, "CodePays", Text, Nullable)             \
    X(profession, "Profession", Text, Nullable)         \
    X(codeVille, "CodeVille", Text, Nullable)           \
    X(codeCommune, "CodeCommune", Integer, Nullable)    \
    X(quartier, "Quartier", Text, Nullable)             \
    X(rue, "Rue", Text, Nullable)                       \
    X(numPorte, "NumPorte", Text, Nullable)             \
    X(indicatif, "Indicatif", Text, Nullable)           \
    X(contact1, "Contact1", Text, Nullable)             \
    X(contact2, "Contact2", Text, Nullable)             \
    X(dateSaisie, "DateSaisie", Text, Nullable)         \
    X(dateModif, "DateModif", Text, Nullable)           \
    X(operateur, "Operateur", Text, Nullable)           \
    X(syncStatus, "sync_status", Text, NotNull, "'synced'")

VELTRA_DB_ROW(Client, VELTRA_DB_CLIENTS_COLUMNS)
VELTRA_DB_COMPANION(
    ClientsCompanion, Client, VELTRA_DB_CLIENTS_COLUMNS,
    // Only the name is required; every other column may be set on the result.
    static ClientsCompanion insert(QString nom) {
        ClientsCompanion c;
        c.nom = std::move(nom);
        return c;
    })

class Clients final : public Table<Client, ClientsCompanion> {
public:
    // The search reads these columns (and the code, which every index holds) from the index alone.
    Clients() : Table("clients", {"CodeClient"}) { addIndex("clients_search", {"Nom", "Prenoms"}); }
};

#define VELTRA_DB_COMPTE_OPERATEURS_COLUMNS(X)             \
    X(codeCompte, "CodeCompte", Text, NotNull)             \
    X(codeClient, "CodeClient", Integer, Nullable)         \
    X(codeGroupe, "CodeGroupe", Integer, Nullable)         \
    X(codeEntreprise, "CodeEntreprise", Integer, Nullable) \
    X(typeOperateur, "TypeOperateur", Text, Nullable)      \
    X(dateSaisie, "DateSaisie", Text, Nullable)            \
    X(operateur, "Operateur", Text, Nullable)

VELTRA_DB_ROW(CompteOperateur, VELTRA_DB_COMPTE_OPERATEURS_COLUMNS)

class CompteOperateurs final : public Table<CompteOperateur> {
public:
    CompteOperateurs() : Table("compte_operateurs", {"CodeCompte", "CodeClient"}) {}
};

}  // namespace veltra::db
