#pragma once
#include "database/tables/credit_tables.h"
#include "models/credit.h"
#include "models/demande_credit.h"

namespace veltra::db {

// All 11 columns given; `mode_financement` and `credit_comptes` are not stored.
CreditsCompanion creditToRow(const veltra::Credit& credit);
veltra::Credit creditFromRow(const Credit& row);
// All 9 columns given; the 13 request fields without a column are not stored.
DemandesCreditCompanion demandeCreditToRow(const veltra::DemandeCredit& demande);
// A NULL `CodeCompte` reads as the empty text.
veltra::DemandeCredit demandeCreditFromRow(const DemandeCreditRow& row);

}  // namespace veltra::db
