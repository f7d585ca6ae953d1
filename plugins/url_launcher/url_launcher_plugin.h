/* URL-launcher plug-in: opens files and addresses with the system. */
#ifndef PLUGINS_URL_LAUNCHER_URL_LAUNCHER_PLUGIN_H_
#define PLUGINS_URL_LAUNCHER_URL_LAUNCHER_PLUGIN_H_

#include "engine/veltra_engine.h"
#include "plugins/veltra_plugin_export.h"

/* Channel of the plug-in's method "launch" {"url": "<address>"}: opens an https address (http only
 * to this machine) with the system, a "file:" address inside the program's receipts or exports
 * folder with the system's viewer. Answers true, or the error "not_found" (no such file),
 * "bad_arguments" (any other address) or "launch_failed". */
#define VELTRA_URL_LAUNCHER_CHANNEL "veltra/url_launcher"

#if defined(__cplusplus)
extern "C" {
#endif

/* Registers the plug-in with the registrar that the engine gives under the name "UrlLauncherPlugin". */
VELTRA_PLUGIN_EXPORT void UrlLauncherPluginRegisterWithRegistrar(VeltraPluginRegistrarRef registrar);

#if defined(__cplusplus)
}
#endif

#endif /* PLUGINS_URL_LAUNCHER_URL_LAUNCHER_PLUGIN_H_ */
