// A test plug-in: records its registration. Built once per plug-in with VELTRA_TEST_PLUGIN_HEADER,
// VELTRA_TEST_PLUGIN_FUNCTION and VELTRA_TEST_PLUGIN_NAME set.
#include <string>

#include "tests/host/windows/test_probe.h"
#include VELTRA_TEST_PLUGIN_HEADER

void VELTRA_TEST_PLUGIN_FUNCTION(VeltraPluginRegistrarRef registrar) {
    std::string line = std::string("plug-in ") + VELTRA_TEST_PLUGIN_NAME + " registered with the registrar of " +
                       (registrar != nullptr ? VeltraTestRegistrarName(registrar) : "nothing");
    VeltraTestLog(line.c_str());
}
