/*
 * Runs the account's amounts through the decimal pre-read on a copy, then reads the fields.
 */
#include "models/compte.h"

namespace veltra {

Compte Compte::fromJson(const Json& j) {
    if (!j.is_object()) throwTypeError(recordName, "object");
    Json copy = j;
    for (const char* key : {"RetraitMax", "DepotMin", "MaxiDecouvert", "solde"}) decimalPreRead(copy, key);
    return readFields(copy);
}

}  // namespace veltra
