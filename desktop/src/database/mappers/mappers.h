#pragma once
// Conversions between the domain records and the rows of the local store. A column takes the
// record's field of the same key; record fields without a column are dropped on the way in and
// come back empty on the way out.
#include "database/tables/cheque_tables.h"
#include "database/tables/client_tables.h"
#include "database/tables/compte_tables.h"
#include "database/tables/credit_tables.h"
#include "database/tables/guichet_tables.h"
#include "database/tables/virement_tables.h"
#include "models/brouillard.h"
#include "models/cheque.h"
#include "models/chequier.h"
#include "models/client.h"
#include "models/compte.h"
#include "models/compte_mouvement.h"
#include "models/credit.h"
#include "models/demande_credit.h"
#include "models/guichet.h"
#include "models/virement.h"

#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>

namespace veltra::db {

namespace mapping {

// True when O is std::optional<T>.
template <class O, class T>
struct IsOptionalOf : std::false_type {};
template <class T>
struct IsOptionalOf<std::optional<T>, T> : std::true_type {};

// Copies a value between a field and a column of the same name; false when their types differ.
template <class To, class From>
bool copyValue(To& to, const From& from) {
    if constexpr (std::is_same_v<To, From>) {
        to = from;
        return true;
    } else if constexpr (IsOptionalOf<To, From>::value) {
        to = from;
        return true;
    } else if constexpr (IsOptionalOf<From, To>::value) {
        to = from.value_or(To{});
        return true;
    } else {
        return false;
    }
}

[[noreturn]] inline void mismatch(const char* name) {
    throw std::logic_error(std::string("record field and column differ in type: ") + name);
}

// Every column whose name is a key of the record is present, with the field's value (none as
// NULL); the other columns stay absent.
template <class Companion, class Rec>
Companion toRow(const Rec& record) {
    Companion row;
    size_t i = 0;
    const auto fields = Rec::fields();
    row.visit([&](auto& column) {
        const char* name = Companion::RowType::columns[i++].name;
        std::apply(
            [&](const auto&... f) {
                (void)((std::strcmp(f.key, name) == 0 &&
                        [&] {
                            using V = std::remove_cvref_t<decltype(column.value())>;
                            V value{};
                            if (!copyValue(value, record.*(f.member))) mismatch(name);
                            column = std::move(value);
                            return true;
                        }()) ||
                       ...);
            },
            fields);
    });
    return row;
}

// Every field whose key names a column takes that column's value; the others keep their empty value.
template <class Rec, class Row>
Rec fromRow(const Row& row) {
    Rec record{};
    size_t i = 0;
    const auto fields = Rec::fields();
    row.visit([&](const auto& value) {
        const char* name = Row::columns[i++].name;
        std::apply(
            [&](const auto&... f) {
                (void)((std::strcmp(f.key, name) == 0 &&
                        [&] {
                            if (!copyValue(record.*(f.member), value)) mismatch(name);
                            return true;
                        }()) ||
                       ...);
            },
            fields);
    });
    return record;
}

}  // namespace mapping

// Customers: `PrecisionPieceId` and `Email` are not stored; `sync_status` is written "synced".
ClientsCompanion clientToRow(const veltra::Client& client);
veltra::Client clientFromRow(const Client& row);

// Accounts: `solde`, `titulaire` and `produit` are not stored; `sync_status` is written "synced".
ComptesCompanion compteToRow(const veltra::Compte& compte);
veltra::Compte compteFromRow(const Compte& row);

// Movements: `LibelleTypeOperation` is not stored.
CompteMouvementsCompanion mouvementToRow(const veltra::CompteMouvement& mouvement);
veltra::CompteMouvement mouvementFromRow(const CompteMouvement& row);

GuichetsCompanion guichetToRow(const veltra::Guichet& guichet);
veltra::Guichet guichetFromRow(const Guichet& row);

BrouillardsCompanion brouillardToRow(const veltra::Brouillard& brouillard);
veltra::Brouillard brouillardFromRow(const Brouillard& row);

// Transfers: `sync_status` is written "synced".
VirementsCompanion virementToRow(const veltra::Virement& virement);
veltra::Virement virementFromRow(const Virement& row);

// Cheque books: the nested cheques, holder and product names and the balance are not stored.
ChequiersCompanion chequierToRow(const veltra::Chequier& chequier);
veltra::Chequier chequierFromRow(const ChequierRow& row);

// Cheques: the amount is not stored.
ChequesCompanion chequeToRow(const veltra::Cheque& cheque);
veltra::Cheque chequeFromRow(const ChequeRow& row);

// Credit products: the financing mode and the product links are not stored.
CreditsCompanion creditToRow(const veltra::Credit& credit);
veltra::Credit creditFromRow(const Credit& row);

// Credit requests: the nine stored fields; a NULL `CodeCompte` comes back as the empty text.
DemandesCreditCompanion demandeCreditToRow(const veltra::DemandeCredit& demande);
veltra::DemandeCredit demandeCreditFromRow(const DemandeCreditRow& row);

}  // namespace veltra::db
