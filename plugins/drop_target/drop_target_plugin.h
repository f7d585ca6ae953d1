/* Drop-target plug-in: files dragged onto the window reach the application. */
#ifndef PLUGINS_DROP_TARGET_DROP_TARGET_PLUGIN_H_
#define PLUGINS_DROP_TARGET_DROP_TARGET_PLUGIN_H_

#include "engine/veltra_engine.h"
#include "plugins/veltra_plugin_export.h"

#if defined(__cplusplus)
extern "C" {
#endif

/* Registers the plug-in with the registrar that the engine gives under the name "DropTargetPlugin". */
VELTRA_PLUGIN_EXPORT void DropTargetPluginRegisterWithRegistrar(VeltraPluginRegistrarRef registrar);

#if defined(__cplusplus)
}
#endif

#endif /* PLUGINS_DROP_TARGET_DROP_TARGET_PLUGIN_H_ */
