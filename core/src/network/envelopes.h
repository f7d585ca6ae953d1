#pragma once
#include "models/json.h"

#include <QList>

namespace veltra {

// A single record: the object under "data" when there is one, else the body when it is an object.
// Anything else fails with a type error.
Json unwrapData(const Json& body);

// A list: the list under "data", else the body when it is a list, else an empty list.
Json unwrapDataList(const Json& body);

// The rows of a list answer: the entries of the list under "data"; none when "data" is absent or
// null. A body that is not an object, or a "data" that is not a list, fails with a type error.
QList<Json> dataRows(const Json& body);

// A "bare" answer: the body itself, which must be an object (type error otherwise).
Json requireObject(const Json& body);

}  // namespace veltra
