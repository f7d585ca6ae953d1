#pragma once
#include "database/tables/compte_tables.h"
#include "models/compte.h"
#include "models/compte_mouvement.h"

namespace veltra::db {

// All 13 columns given, `sync_status` "synced"; `solde`, `titulaire` and `produit` are not stored.
ComptesCompanion compteToRow(const veltra::Compte& compte);
// `solde`, `titulaire` and `produit` come back none.
veltra::Compte compteFromRow(const Compte& row);
// All 11 columns given; `LibelleTypeOperation` is not stored.
CompteMouvementsCompanion mouvementToRow(const veltra::CompteMouvement& mouvement);
veltra::CompteMouvement mouvementFromRow(const CompteMouvement& row);

}  // namespace veltra::db
