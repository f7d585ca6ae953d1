/* Export marker of the registration function of a native plug-in library. */
#ifndef VELTRA_PLUGIN_EXPORT_H_
#define VELTRA_PLUGIN_EXPORT_H_

#if defined(_WIN32)
#if defined(VELTRA_PLUGIN_IMPL)
#define VELTRA_PLUGIN_EXPORT __declspec(dllexport)
#else
#define VELTRA_PLUGIN_EXPORT __declspec(dllimport)
#endif
#else
#define VELTRA_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

#endif /* VELTRA_PLUGIN_EXPORT_H_ */
