#include "models/virement.h"

namespace veltra {

Virement Virement::fromJson(const Json& j) {
    if (!j.is_object()) throwTypeError(recordName, "object");
    Json copy = j;
    decimalPreRead(copy, "Montant");
    return readFields(copy);
}

}  // namespace veltra
