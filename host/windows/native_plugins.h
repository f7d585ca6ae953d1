#ifndef HOST_WINDOWS_NATIVE_PLUGINS_H_
#define HOST_WINDOWS_NATIVE_PLUGINS_H_

#include "engine/veltra_engine.h"

// Registers the drop-target, SQLite and URL-launcher plug-ins with the engine,
// in that order.
void RegisterNativePlugins(VeltraEngineRef engine);

#endif  // HOST_WINDOWS_NATIVE_PLUGINS_H_
