/* Test-only export of the test engine: the test plug-ins report their registration through it. */
#ifndef TESTS_HOST_WINDOWS_DOUBLES_TEST_ENGINE_RECORDER_H_
#define TESTS_HOST_WINDOWS_DOUBLES_TEST_ENGINE_RECORDER_H_

#include "engine/veltra_engine.h"

#if defined(__cplusplus)
extern "C" {
#endif

/* Records that the plug-in `plugin` registered itself with `registrar`. */
VELTRA_ENGINE_EXPORT void VeltraTestEngineRecordRegistration(const char* plugin, VeltraPluginRegistrarRef registrar);

#if defined(__cplusplus)
}
#endif

#endif /* TESTS_HOST_WINDOWS_DOUBLES_TEST_ENGINE_RECORDER_H_ */
