/*
 * Fetches the engine's registrar for each native plug-in by name and passes it to that plug-in's
 * register function, so the engine must already exist.
 */
#include "native_plugins.h"

#include "plugins/drop_target/drop_target_plugin.h"
#include "plugins/sqlite/sqlite_plugin.h"
#include "plugins/url_launcher/url_launcher_plugin.h"

void RegisterNativePlugins(VeltraEngineRef engine) {
  DropTargetPluginRegisterWithRegistrar(
      VeltraEngineGetPluginRegistrar(engine, "DropTargetPlugin"));
  SqlitePluginRegisterWithRegistrar(
      VeltraEngineGetPluginRegistrar(engine, "SqlitePlugin"));
  UrlLauncherPluginRegisterWithRegistrar(
      VeltraEngineGetPluginRegistrar(engine, "UrlLauncherPlugin"));
}
