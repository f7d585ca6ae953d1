#pragma once
// The eleven reference lists. Created with the schema; nothing in the program reads or writes them.
#include "database/tables/table.h"

namespace veltra::db {

#define VELTRA_DB_PAYS_COLUMNS(X)                 \
    X(codePays, "CodePays", Text, NotNull)        \
    X(libellePays, "LibellePays", Text, Nullable) \
    X(nationalite, "Nationalite", Text, Nullable)
VELTRA_DB_ROW(PaysTableData, VELTRA_DB_PAYS_COLUMNS)
class PaysTable final : public Table<PaysTableData> {
public:
    PaysTable() : Table("pays", {"CodePays"}) {}
};

#define VELTRA_DB_VILLES_COLUMNS(X)          \
    X(codeVille, "CodeVille", Text, NotNull) \
    X(codePays, "CodePays", Text, Nullable)  \
    X(libelleVille, "LibelleVille", Text, Nullable)
VELTRA_DB_ROW(VilleTableData, VELTRA_DB_VILLES_COLUMNS)
class VilleTable final : public Table<VilleTableData> {
public:
    VilleTable() : Table("villes", {"CodeVille"}) {}
};

#define VELTRA_DB_COMMUNES_COLUMNS(X)               \
    X(codeCommune, "CodeCommune", Integer, NotNull) \
    X(codeVille, "CodeVille", Text, Nullable)       \
    X(libelleCommune, "LibelleCommune", Text, Nullable)
VELTRA_DB_ROW(CommuneTableData, VELTRA_DB_COMMUNES_COLUMNS)
class CommuneTable final : public Table<CommuneTableData> {
public:
    CommuneTable() : Table("communes", {"CodeCommune"}) {}
};

#define VELTRA_DB_TYPE_PIECE_IDS_COLUMNS(X)             \
    X(codePieceId, "CodePieceId", Text, NotNull)        \
    X(libellePieceId, "LibellePieceId", Text, Nullable) \
    X(longNumId, "LongNumId", Text, Nullable)
VELTRA_DB_ROW(TypePieceId, VELTRA_DB_TYPE_PIECE_IDS_COLUMNS)
class TypePieceIds final : public Table<TypePieceId> {
public:
    TypePieceIds() : Table("type_piece_ids", {"CodePieceId"}) {}
};

#define VELTRA_DB_TYPE_OPERATIONS_COLUMNS(X)                        \
    X(codeTypeOperation, "CodeTypeOperation", Text, NotNull)        \
    X(libelleTypeOperation, "LibelleTypeOperation", Text, Nullable) \
    X(libelleAbrege, "LibelleAbrege", Text, Nullable)
VELTRA_DB_ROW(TypeOperation, VELTRA_DB_TYPE_OPERATIONS_COLUMNS)
class TypeOperations final : public Table<TypeOperation> {
public:
    TypeOperations() : Table("type_operations", {"CodeTypeOperation"}) {}
};

#define VELTRA_DB_LIEN_PARENTES_COLUMNS(X)       \
    X(codeParente, "CodeParente", Text, NotNull) \
    X(lienParente, "LienParente", Text, Nullable)
VELTRA_DB_ROW(LienParente, VELTRA_DB_LIEN_PARENTES_COLUMNS)
class LienParentes final : public Table<LienParente> {
public:
    LienParentes() : Table("lien_parentes", {"CodeParente"}) {}
};

#define VELTRA_DB_FORME_JURIDIQUES_COLUMNS(X)                  \
    X(codeFormeJuridique, "CodeFormeJuridique", Text, NotNull) \
    X(libelleFormeJuridique, "LibelleFormeJuridique", Text, Nullable)
VELTRA_DB_ROW(FormeJuridique, VELTRA_DB_FORME_JURIDIQUES_COLUMNS)
class FormeJuridiques final : public Table<FormeJuridique> {
public:
    FormeJuridiques() : Table("forme_juridiques", {"CodeFormeJuridique"}) {}
};

#define VELTRA_DB_BANQUES_COLUMNS(X)           \
    X(codeBanque, "CodeBanque", Text, NotNull) \
    X(nomBanque, "NomBanque", Text, Nullable)
VELTRA_DB_ROW(Banque, VELTRA_DB_BANQUES_COLUMNS)
class Banques final : public Table<Banque> {
public:
    Banques() : Table("banques", {"CodeBanque"}) {}
};

#define VELTRA_DB_MODE_FINANCEMENTS_COLUMNS(X)                   \
    X(codeModeFinancement, "CodeModeFinancement", Text, NotNull) \
    X(libelleModeFinancement, "LibelleModeFinancement", Text, Nullable)
VELTRA_DB_ROW(ModeFinancement, VELTRA_DB_MODE_FINANCEMENTS_COLUMNS)
class ModeFinancements final : public Table<ModeFinancement> {
public:
    ModeFinancements() : Table("mode_financements", {"CodeModeFinancement"}) {}
};

#define VELTRA_DB_PRODUITS_COLUMNS(X)                   \
    X(codeProduit, "CodeProduit", Text, NotNull)        \
    X(nomProduit, "NomProduit", Text, Nullable)         \
    X(retraits, "Retraits", Text, Nullable)             \
    X(freqRetraits, "FreqRetraits", Text, Nullable)     \
    X(retraitMax, "RetraitMax", Real, Nullable)         \
    X(depots, "Depots", Text, Nullable)                 \
    X(freqDepots, "FreqDepots", Text, Nullable)         \
    X(depotMin, "DepotMin", Real, Nullable)             \
    X(dureeProduit, "DureeProduit", Text, Nullable)     \
    X(eligibleCredit, "EligibleCredit", Text, Nullable) \
    X(decouvert, "Decouvert", Text, Nullable)           \
    X(tauxDecouvert, "TauxDecouvert", Real, Nullable)
VELTRA_DB_ROW(Produit, VELTRA_DB_PRODUITS_COLUMNS)
class Produits final : public Table<Produit> {
public:
    Produits() : Table("produits", {"CodeProduit"}) {}
};

#define VELTRA_DB_DROITS_FRAIS_COLUMNS(X) \
    X(code, "Code", Text, NotNull)        \
    X(libelle, "Libelle", Text, Nullable)
VELTRA_DB_ROW(DroitsFraisTableData, VELTRA_DB_DROITS_FRAIS_COLUMNS)
class DroitsFraisTable final : public Table<DroitsFraisTableData> {
public:
    DroitsFraisTable() : Table("droits_frais", {"Code"}) {}
};

}  // namespace veltra::db
