/*
 * Runs the movement's three amounts through the decimal pre-read on a copy, then reads the fields.
 */
#include "models/compte_mouvement.h"

namespace veltra {

CompteMouvement CompteMouvement::fromJson(const Json& j) {
    if (!j.is_object()) throwTypeError(recordName, "object");
    Json copy = j;
    for (const char* key : {"Debit", "Credit", "Solde"}) decimalPreRead(copy, key);
    return readFields(copy);
}

}  // namespace veltra
