/*
 * Reads a product from a copy whose three decimal fields were first turned into numbers or null.
 */
#include "models/produit.h"

namespace veltra {

Produit Produit::fromJson(const Json& j) {
    if (!j.is_object()) throwTypeError(recordName, "object");
    Json copy = j;
    for (const char* key : {"RetraitMax", "DepotMin", "TauxDecouvert"}) decimalPreRead(copy, key);
    return readFields(copy);
}

}  // namespace veltra
