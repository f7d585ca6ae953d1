/*
 * Reads a journal line, passing Debit and Credit through the decimal pre-read on a copy first.
 */
#include "models/brouillard.h"

namespace veltra {

Brouillard Brouillard::fromJson(const Json& j) {
    if (!j.is_object()) throwTypeError(recordName, "object");
    Json copy = j;
    decimalPreRead(copy, "Debit");
    decimalPreRead(copy, "Credit");
    return readFields(copy);
}

}  // namespace veltra
