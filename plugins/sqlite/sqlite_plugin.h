/* SQLite plug-in: carries the SQLite library that the application module opens. */
#ifndef PLUGINS_SQLITE_SQLITE_PLUGIN_H_
#define PLUGINS_SQLITE_SQLITE_PLUGIN_H_

#include "engine/veltra_engine.h"
#include "plugins/veltra_plugin_export.h"

/* Channel of the plug-in's method "libraryVersion" {} -> the version text of the SQLite library it
 * carries. */
#define VELTRA_SQLITE_CHANNEL "veltra/sqlite"

#if defined(__cplusplus)
extern "C" {
#endif

/* Registers the plug-in with the registrar that the engine gives under the name "SqlitePlugin". */
VELTRA_PLUGIN_EXPORT void SqlitePluginRegisterWithRegistrar(VeltraPluginRegistrarRef registrar);

#if defined(__cplusplus)
}
#endif

#endif /* PLUGINS_SQLITE_SQLITE_PLUGIN_H_ */
