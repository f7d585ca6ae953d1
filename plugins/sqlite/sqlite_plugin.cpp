// Carries the SQLite library: linking it loads the library before the application module, which
// opens its database through it.
#define VELTRA_PLUGIN_IMPL
#include "plugins/sqlite/sqlite_plugin.h"

#include <sqlite3.h>

#include <cstring>
#include <string>

namespace {

void handle(const char* method, const char*, VeltraMethodResultRef result, void*) {
    if (std::strcmp(method, "libraryVersion") != 0) return;  // not implemented
    const std::string json = std::string("\"") + sqlite3_libversion() + "\"";
    VeltraMethodResultSuccess(result, json.c_str());
}

}  // namespace

void SqlitePluginRegisterWithRegistrar(VeltraPluginRegistrarRef registrar) {
    VeltraPluginRegistrarSetMethodHandler(registrar, VELTRA_SQLITE_CHANNEL, handle, nullptr);
}
