#pragma once
// The module's bindings: the abstract entries of the shared core given the desktop graph's objects.
#include "providers/container.h"

namespace veltra {

void installAppBindings(Container& container);

}  // namespace veltra
