/* Embedding interface of the Veltra UI engine.
 *
 * A host program creates a view controller for an engine project at a size in physical pixels;
 * the controller owns the engine, which loads the application module, and its view, a native
 * window that the host embeds. Native handles are opaque here (HWND / HMONITOR on Windows) so that
 * this header builds on every platform. Every function runs on the thread that owns the view. */
#ifndef VELTRA_ENGINE_H_
#define VELTRA_ENGINE_H_

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(VELTRA_ENGINE_IMPL)
#define VELTRA_ENGINE_EXPORT __declspec(dllexport)
#else
#define VELTRA_ENGINE_EXPORT __declspec(dllimport)
#endif
#else
#define VELTRA_ENGINE_EXPORT __attribute__((visibility("default")))
#endif

#if defined(__cplusplus)
extern "C" {
#endif

typedef struct VeltraViewController* VeltraViewControllerRef;
typedef struct VeltraEngine* VeltraEngineRef;
typedef struct VeltraView* VeltraViewRef;
typedef struct VeltraPluginRegistrar* VeltraPluginRegistrarRef;

/* A native window (HWND on Windows) and a monitor (HMONITOR on Windows). The Qt implementation
 * on Linux gives the view's QWidget* as its native window and takes a QScreen* as a monitor. */
typedef void* VeltraNativeWindow;
typedef void* VeltraNativeMonitor;

typedef void (*VeltraNextFrameCallback)(void* user_data);

/* An engine project. Paths are UTF-8 and may be relative: the engine resolves them against the
 * folder of the running program. */
typedef struct {
    const char* data_path;       /* the data folder, "data" */
    const char* app_module_path; /* the application module, "data/app.so" */
    const char* assets_path;     /* the asset folder, "data/assets" */
    const char* icu_data_path;   /* the ICU data file, "data/icudtl.dat" */
    const char* entrypoint;      /* NULL: the module's default entry point */
    size_t entrypoint_argc;
    const char* const* entrypoint_argv; /* UTF-8 texts, handed to the entry point */
} VeltraEngineProject;

/* Creates and runs an engine for the project and its view at width x height physical pixels.
 * Returns NULL when nothing could be created; the engine or the view may still be missing. */
VELTRA_ENGINE_EXPORT VeltraViewControllerRef VeltraViewControllerCreate(int width, int height,
                                                                        const VeltraEngineProject* project);

/* Destroys the view controller, its view and its engine. */
VELTRA_ENGINE_EXPORT void VeltraViewControllerDestroy(VeltraViewControllerRef controller);

/* The controller's engine and view, or NULL when either could not be created. */
VELTRA_ENGINE_EXPORT VeltraEngineRef VeltraViewControllerGetEngine(VeltraViewControllerRef controller);
VELTRA_ENGINE_EXPORT VeltraViewRef VeltraViewControllerGetView(VeltraViewControllerRef controller);

/* Asks for a new frame now. */
VELTRA_ENGINE_EXPORT void VeltraViewControllerForceRedraw(VeltraViewControllerRef controller);

/* Offers a message of the top-level window that holds the view to the engine. Returns true when
 * the engine handled it, with the message's result in *result; false leaves it to the host. */
VELTRA_ENGINE_EXPORT bool VeltraViewControllerHandleTopLevelWindowMessage(VeltraViewControllerRef controller,
                                                                          VeltraNativeWindow window, uint32_t message,
                                                                          uintptr_t wparam, intptr_t lparam, intptr_t* result);

/* The view's native window. */
VELTRA_ENGINE_EXPORT VeltraNativeWindow VeltraViewGetNativeWindow(VeltraViewRef view);

/* Reloads the system's fonts after they changed. */
VELTRA_ENGINE_EXPORT void VeltraEngineReloadSystemFonts(VeltraEngineRef engine);

/* The registrar through which the plug-in of that name registers itself. */
VELTRA_ENGINE_EXPORT VeltraPluginRegistrarRef VeltraEngineGetPluginRegistrar(VeltraEngineRef engine, const char* plugin_name);

/* Calls callback(user_data) once, when the next frame has been rendered. */
VELTRA_ENGINE_EXPORT void VeltraEngineSetNextFrameCallback(VeltraEngineRef engine, VeltraNextFrameCallback callback,
                                                           void* user_data);

/* The DPI of a monitor (96 when unknown). Needs no engine. */
VELTRA_ENGINE_EXPORT unsigned int VeltraGetDpiForMonitor(VeltraNativeMonitor monitor);

/* Re-binds the engine's own output streams to the process's standard output and error, after the
 * host re-opened them (for example on a console). Needs no engine. */
VELTRA_ENGINE_EXPORT void VeltraResyncOutputStreams(void);

/* ---- Plug-in registrars ----
 * A plug-in registers method handlers on named channels of its registrar; the application module
 * calls them through the engine (AppHost::invokeMethod) with JSON texts. */

typedef struct VeltraMethodResult* VeltraMethodResultRef;

/* Answers one call: method name and arguments as UTF-8 JSON text. A handler that leaves result
 * untouched answers "not_implemented". Runs on the view's thread. */
typedef void (*VeltraMethodHandler)(const char* method, const char* arguments_json, VeltraMethodResultRef result,
                                    void* user_data);

/* Sets (or, with a NULL handler, removes) the handler of a channel. */
VELTRA_ENGINE_EXPORT void VeltraPluginRegistrarSetMethodHandler(VeltraPluginRegistrarRef registrar, const char* channel,
                                                                VeltraMethodHandler handler, void* user_data);

/* Completes a call with a JSON result ("null" when result_json is NULL) or with an error. */
VELTRA_ENGINE_EXPORT void VeltraMethodResultSuccess(VeltraMethodResultRef result, const char* result_json);
VELTRA_ENGINE_EXPORT void VeltraMethodResultError(VeltraMethodResultRef result, const char* code, const char* message);

/* The view of the engine that gave the registrar (NULL when there is none). */
VELTRA_ENGINE_EXPORT VeltraViewRef VeltraPluginRegistrarGetView(VeltraPluginRegistrarRef registrar);

/* Hands the paths (UTF-8) of files dropped on the view to the application module. */
VELTRA_ENGINE_EXPORT void VeltraPluginRegistrarNotifyFilesDropped(VeltraPluginRegistrarRef registrar, const char* const* paths,
                                                                  size_t count);

#if defined(__cplusplus)
}
#endif

#endif /* VELTRA_ENGINE_H_ */
