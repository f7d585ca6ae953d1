/*
 * Prepares the integer fields on a copy, because the pre-reads change their argument and the input
 * is const.
 */
#include "models/client.h"

namespace veltra {

Client Client::fromJson(const Json& j) {
    if (!j.is_object()) throwTypeError(recordName, "object");
    Json copy = j;
    integerPreRead(copy, "CodeClient", 0);
    integerPreRead(copy, "NbEnfant");
    integerPreRead(copy, "CodeCommune");
    return readFields(copy);
}

}  // namespace veltra
