/* URL-launcher plug-in: opens files and addresses with the system. */
#ifndef PLUGINS_URL_LAUNCHER_URL_LAUNCHER_PLUGIN_H_
#define PLUGINS_URL_LAUNCHER_URL_LAUNCHER_PLUGIN_H_

#include "engine/veltra_engine.h"
#include "plugins/veltra_plugin_export.h"

#if defined(__cplusplus)
extern "C" {
#endif

/* Registers the plug-in with the registrar that the engine gives under the name "UrlLauncherPlugin". */
VELTRA_PLUGIN_EXPORT void UrlLauncherPluginRegisterWithRegistrar(VeltraPluginRegistrarRef registrar);

#if defined(__cplusplus)
}
#endif

#endif /* PLUGINS_URL_LAUNCHER_URL_LAUNCHER_PLUGIN_H_ */
