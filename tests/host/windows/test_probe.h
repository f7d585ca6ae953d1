// What the test engine offers the test plug-ins besides the engine interface.
#ifndef TESTS_HOST_WINDOWS_TEST_PROBE_H_
#define TESTS_HOST_WINDOWS_TEST_PROBE_H_

#include "engine/veltra_engine.h"

#if defined(__cplusplus)
extern "C" {
#endif

// Appends a line to the log file named by VELTRA_TEST_LOG.
VELTRA_ENGINE_EXPORT void VeltraTestLog(const char* line);

// The plug-in name a registrar was asked for, or "unknown registrar".
VELTRA_ENGINE_EXPORT const char* VeltraTestRegistrarName(VeltraPluginRegistrarRef registrar);

#if defined(__cplusplus)
}
#endif

#endif  // TESTS_HOST_WINDOWS_TEST_PROBE_H_
