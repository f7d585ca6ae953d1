#pragma once
#include "database/tables/cheque_tables.h"
#include "models/cheque.h"
#include "models/chequier.h"

namespace veltra::db {

// The six stored columns given; `cheques`, `nomTitulaire`, `nomProduit` and `solde` are not stored.
ChequiersCompanion chequierToRow(const veltra::Chequier& chequier);
veltra::Chequier chequierFromRow(const ChequierRow& row);
// The seven stored columns given; `montant` is not stored.
ChequesCompanion chequeToRow(const veltra::Cheque& cheque);
veltra::Cheque chequeFromRow(const ChequeRow& row);

}  // namespace veltra::db
