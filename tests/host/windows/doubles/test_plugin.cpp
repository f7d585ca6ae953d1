// One test plug-in; VELTRA_TEST_PLUGIN_HEADER, VELTRA_TEST_PLUGIN_REGISTER and VELTRA_TEST_PLUGIN_NAME
// pick which of the three.
#include VELTRA_TEST_PLUGIN_HEADER

#include "test_engine_recorder.h"

extern "C" void VELTRA_TEST_PLUGIN_REGISTER(VeltraPluginRegistrarRef registrar) {
    VeltraTestEngineRecordRegistration(VELTRA_TEST_PLUGIN_NAME, registrar);
}
