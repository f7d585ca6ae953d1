#include "providers/container.h"
