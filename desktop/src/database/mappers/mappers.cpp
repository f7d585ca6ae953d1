/*
 * Applies the generic mapping::toRow and mapping::fromRow to the pairs of record and row types.
 * The templates match a record field to a column by comparing the field's key with the column's
 * name, case included, so no field is listed here. Clients, accounts and transfers also get a sync
 * status on the way in. A matched pair whose types differ by more than a std::optional throws
 * std::logic_error when a conversion runs; it does not stop the build.
 */
#include "database/mappers/mappers.h"

namespace veltra::db {

namespace {
const QString synced = QStringLiteral("synced");
}

ClientsCompanion clientToRow(const veltra::Client& client) {
    auto row = mapping::toRow<ClientsCompanion>(client);
    // Set after the generic copy, so this value stands whatever the copy left in the column.
    row.syncStatus = synced;
    return row;
}
veltra::Client clientFromRow(const Client& row) { return mapping::fromRow<veltra::Client>(row); }

ComptesCompanion compteToRow(const veltra::Compte& compte) {
    auto row = mapping::toRow<ComptesCompanion>(compte);
    row.syncStatus = synced;
    return row;
}
veltra::Compte compteFromRow(const Compte& row) { return mapping::fromRow<veltra::Compte>(row); }

CompteMouvementsCompanion mouvementToRow(const veltra::CompteMouvement& mouvement) {
    return mapping::toRow<CompteMouvementsCompanion>(mouvement);
}
veltra::CompteMouvement mouvementFromRow(const CompteMouvement& row) {
    return mapping::fromRow<veltra::CompteMouvement>(row);
}

GuichetsCompanion guichetToRow(const veltra::Guichet& guichet) { return mapping::toRow<GuichetsCompanion>(guichet); }
veltra::Guichet guichetFromRow(const Guichet& row) { return mapping::fromRow<veltra::Guichet>(row); }

BrouillardsCompanion brouillardToRow(const veltra::Brouillard& brouillard) {
    return mapping::toRow<BrouillardsCompanion>(brouillard);
}
veltra::Brouillard brouillardFromRow(const Brouillard& row) { return mapping::fromRow<veltra::Brouillard>(row); }

VirementsCompanion virementToRow(const veltra::Virement& virement) {
    auto row = mapping::toRow<VirementsCompanion>(virement);
    row.syncStatus = synced;
    return row;
}
veltra::Virement virementFromRow(const Virement& row) { return mapping::fromRow<veltra::Virement>(row); }

ChequiersCompanion chequierToRow(const veltra::Chequier& chequier) {
    return mapping::toRow<ChequiersCompanion>(chequier);
}
veltra::Chequier chequierFromRow(const ChequierRow& row) { return mapping::fromRow<veltra::Chequier>(row); }

// The cheque's amount travels under "Montant", a key that no column of `cheques` has.
ChequesCompanion chequeToRow(const veltra::Cheque& cheque) { return mapping::toRow<ChequesCompanion>(cheque); }
// No column feeds the record's "Montant", so it keeps the value that `Rec record{}` gives it; a
// cheque written and read back loses its amount.
veltra::Cheque chequeFromRow(const ChequeRow& row) { return mapping::fromRow<veltra::Cheque>(row); }

CreditsCompanion creditToRow(const veltra::Credit& credit) { return mapping::toRow<CreditsCompanion>(credit); }
veltra::Credit creditFromRow(const Credit& row) { return mapping::fromRow<veltra::Credit>(row); }

DemandesCreditCompanion demandeCreditToRow(const veltra::DemandeCredit& demande) {
    return mapping::toRow<DemandesCreditCompanion>(demande);
}
veltra::DemandeCredit demandeCreditFromRow(const DemandeCreditRow& row) {
    return mapping::fromRow<veltra::DemandeCredit>(row);
}

}  // namespace veltra::db
