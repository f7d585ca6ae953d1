/*
 * Reads a desk from a copy of the object whose four amounts were first turned into numbers or
 * null.
 */
#include "models/guichet.h"

namespace veltra {

Guichet Guichet::fromJson(const Json& j) {
    if (!j.is_object()) throwTypeError(recordName, "object");
    Json copy = j;
    for (const char* key : {"SoldeOuverture", "SoldeFermeture", "SoldePhysique", "MontantVerse"}) decimalPreRead(copy, key);
    return readFields(copy);
}

}  // namespace veltra
