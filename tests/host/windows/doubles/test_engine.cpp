// Test engine: implements the engine's embedding interface for the Windows host's tests. It records
// what the host hands it into the file named by VELTRA_TEST_ENGINE_LOG, one event a line, and
// behaves as the test asks through these variables:
//   VELTRA_TEST_ENGINE_MODE     no-controller | no-engine | no-view | (empty: a working engine)
//   VELTRA_TEST_DPI             the DPI it gives for every monitor (96 when unset)
//   VELTRA_TEST_LIGHT_THEME     0 | 1 | absent | text: the AppsUseLightTheme value it stores before
//                               the host's window exists (left alone when unset)
//   VELTRA_TEST_ENGINE_CLAIM    messages (hex) that it handles itself, each the first time only
//   VELTRA_TEST_ENGINE_ACTIONS  what it does, in order, after the first frame (default "close"):
//                               print, read-console, fontchange, dark, light, absent, dpi144, close
#include <windows.h>

#include <io.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/veltra_engine.h"
#include "test_engine_recorder.h"

struct VeltraPluginRegistrar {
    std::string name;
};

struct VeltraEngine {
    std::vector<VeltraPluginRegistrar*> registrars;
    VeltraNextFrameCallback next_frame = nullptr;
    void* next_frame_data = nullptr;
};

struct VeltraView {
    HWND window = nullptr;
};

struct VeltraViewController {
    VeltraEngine* engine = nullptr;
    VeltraView* view = nullptr;
};

namespace {

constexpr UINT kFrameMessage = WM_APP + 1;
constexpr UINT kActionMessage = WM_APP + 2;
constexpr wchar_t kViewClass[] = L"VELTRA_TEST_ENGINE_VIEW";
constexpr wchar_t kThemeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

int g_controllers = 0;
VeltraViewController* g_controller = nullptr;
std::vector<std::string> g_actions;
std::vector<UINT> g_claims;

std::string Env(const char* name) {
    char buffer[4096];
    DWORD length = GetEnvironmentVariableA(name, buffer, sizeof(buffer));
    if (length == 0 || length >= sizeof(buffer)) return {};
    return std::string(buffer, length);
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Written with the Win32 file functions, so that the log takes none of the C runtime's descriptors.
void Record(const char* format, ...) {
    static HANDLE log = INVALID_HANDLE_VALUE;
    if (log == INVALID_HANDLE_VALUE) {
        std::string path = Env("VELTRA_TEST_ENGINE_LOG");
        if (path.empty()) return;
        log = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (log == INVALID_HANDLE_VALUE) return;
    }
    char line[2048];
    va_list arguments;
    va_start(arguments, format);
    int length = std::vsnprintf(line, sizeof(line) - 1, format, arguments);
    va_end(arguments);
    if (length < 0) return;
    if (length > static_cast<int>(sizeof(line)) - 2) length = sizeof(line) - 2;
    line[length++] = '\n';
    DWORD written = 0;
    WriteFile(log, line, length, &written, nullptr);
}

std::string Hex(const char* text) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
        hex += digits[*c >> 4];
        hex += digits[*c & 15];
    }
    return hex;
}

std::string Utf8(const wchar_t* text) {
    int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string utf8(length - 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

HWND TopLevel() {
    if (g_controller == nullptr || g_controller->view == nullptr) return nullptr;
    return GetAncestor(g_controller->view->window, GA_ROOT);
}

void RecordWindow(const char* event) {
    HWND top = TopLevel();
    if (top == nullptr) {
        Record("%s top=none", event);
        return;
    }
    wchar_t class_name[256] = {};
    GetClassNameW(top, class_name, 256);
    wchar_t title[256] = {};
    GetWindowTextW(top, title, 256);
    RECT frame{}, client{}, view{};
    GetWindowRect(top, &frame);
    GetClientRect(top, &client);
    GetWindowRect(g_controller->view->window, &view);
    MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&view), 2);
    Record(
        "%s visible=%d class=%s title=%s rect=%ld,%ld,%ld,%ld client=%ld,%ld view=%ld,%ld,%ld,%ld "
        "view-parent-is-top=%d focus-on-view=%d style=0x%08lx exstyle=0x%08lx",
        event, IsWindowVisible(top) ? 1 : 0, Utf8(class_name).c_str(), Utf8(title).c_str(), frame.left, frame.top,
        frame.right - frame.left, frame.bottom - frame.top, client.right, client.bottom, view.left, view.top,
        view.right - view.left, view.bottom - view.top, GetAncestor(g_controller->view->window, GA_PARENT) == top ? 1 : 0,
        GetFocus() == g_controller->view->window ? 1 : 0, static_cast<unsigned long>(GetWindowLongW(top, GWL_STYLE)),
        static_cast<unsigned long>(GetWindowLongW(top, GWL_EXSTYLE)));
}

void StoreLightTheme(const std::string& value) {
    if (value.empty()) return;
    if (value == "absent") {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kThemeKey, L"AppsUseLightTheme");
    } else if (value == "text") {
        const wchar_t text[] = L"0";
        RegSetKeyValueW(HKEY_CURRENT_USER, kThemeKey, L"AppsUseLightTheme", REG_SZ, text, sizeof(text));
    } else {
        DWORD number = std::strtoul(value.c_str(), nullptr, 10);
        RegSetKeyValueW(HKEY_CURRENT_USER, kThemeKey, L"AppsUseLightTheme", REG_DWORD, &number, sizeof(number));
    }
}

// The host's calls of DwmSetWindowAttribute, seen by replacing its import.
using DwmSetWindowAttributeProc = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
DwmSetWindowAttributeProc g_real_dwm_set_window_attribute = nullptr;

HRESULT WINAPI RecordingDwmSetWindowAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
    wchar_t class_name[256] = {};
    GetClassNameW(window, class_name, 256);
    int number = (value != nullptr && size == sizeof(BOOL)) ? *static_cast<const BOOL*>(value) : -1;
    Record("dwm-attribute attribute=%lu value=%d class=%s", static_cast<unsigned long>(attribute), number,
           Utf8(class_name).c_str());
    return g_real_dwm_set_window_attribute(window, attribute, value, size);
}

bool ReplaceHostImport(const char* dll, const char* function, void* replacement, void** original) {
    auto base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    auto dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0) return false;
    for (auto import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress); import->Name; ++import) {
        if (_stricmp(reinterpret_cast<const char*>(base + import->Name), dll) != 0) continue;
        auto names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->OriginalFirstThunk);
        auto slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            auto by_name = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(by_name->Name), function) != 0) continue;
            DWORD protection = 0;
            VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), PAGE_READWRITE, &protection);
            *original = reinterpret_cast<void*>(slots->u1.Function);
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), protection, &protection);
            return true;
        }
    }
    return false;
}

// Runs once, at the host's first call (the DPI query, before its window exists).
void PrepareOnce() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    StoreLightTheme(Env("VELTRA_TEST_LIGHT_THEME"));
    void* original = nullptr;
    if (ReplaceHostImport("dwmapi.dll", "DwmSetWindowAttribute", reinterpret_cast<void*>(&RecordingDwmSetWindowAttribute),
                          &original)) {
        g_real_dwm_set_window_attribute = reinterpret_cast<DwmSetWindowAttributeProc>(original);
    } else {
        Record("dwm-hook failed");
    }
    std::string actions = Env("VELTRA_TEST_ENGINE_ACTIONS");
    g_actions = Split(actions.empty() ? "close" : actions);
    for (const std::string& claim : Split(Env("VELTRA_TEST_ENGINE_CLAIM"))) {
        g_claims.push_back(static_cast<UINT>(std::strtoul(claim.c_str(), nullptr, 16)));
    }
}

void RunAction(const std::string& action) {
    HWND top = TopLevel();
    Record("action %s", action.c_str());
    if (action == "print") {
        Record("streams stdout-fd=%d stderr-fd=%d stdout-type=%lu stderr-type=%lu", _fileno(stdout), _fileno(stderr),
               GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)), GetFileType(GetStdHandle(STD_ERROR_HANDLE)));
        std::printf("engine: stdout line\n");
        std::fflush(stdout);
        std::fprintf(stderr, "engine: stderr line\n");
        std::fflush(stderr);
    } else if (action == "read-console") {
        // What the process's own console shows, if it has one.
        HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
        CONSOLE_SCREEN_BUFFER_INFO info{};
        if (console == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(console, &info)) {
            Record("own-console none");
        } else {
            std::wstring row(info.dwSize.X, L' ');
            for (SHORT y = 0; y <= info.dwCursorPosition.Y && y < info.dwSize.Y; ++y) {
                DWORD read = 0;
                ReadConsoleOutputCharacterW(console, row.data(), info.dwSize.X, COORD{0, y}, &read);
                std::wstring text = row.substr(0, read);
                while (!text.empty() && text.back() == L' ') text.pop_back();
                if (!text.empty()) Record("own-console %s", Utf8(text.c_str()).c_str());
            }
        }
        if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
    } else if (action == "fontchange") {
        SendMessageW(top, WM_FONTCHANGE, 0, 0);
    } else if (action == "dark" || action == "light" || action == "absent") {
        StoreLightTheme(action == "dark" ? "0" : action == "light" ? "1" : "absent");
        SendMessageW(top, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    } else if (action == "dpi144") {
        RECT suggested{100, 50, 100 + 1600, 50 + 900};
        SendMessageW(top, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
        RecordWindow("after-dpi-change");
    } else if (action == "close") {
        PostMessageW(top, WM_CLOSE, 0, 0);
    }
}

LRESULT CALLBACK ViewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    VeltraViewController* controller = g_controller;
    if (message == kFrameMessage && controller != nullptr && controller->view != nullptr && controller->view->window == window) {
        VeltraEngine* engine = controller->engine;
        if (engine->next_frame != nullptr) {
            VeltraNextFrameCallback callback = engine->next_frame;
            engine->next_frame = nullptr;
            RecordWindow("first-frame-before-callback");
            callback(engine->next_frame_data);
            RecordWindow("first-frame-after-callback");
            PostMessageW(window, kActionMessage, 0, 0);
        }
        return 0;
    }
    if (message == kActionMessage) {
        size_t index = wparam;
        if (index < g_actions.size()) {
            RunAction(g_actions[index]);
            if (g_controller != nullptr && g_controller->view != nullptr) {
                PostMessageW(g_controller->view->window, kActionMessage, index + 1, 0);
            }
        }
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

HWND CreateViewWindow(int width, int height) {
    static bool registered = false;
    if (!registered) {
        WNDCLASSW view_class{};
        view_class.lpfnWndProc = ViewProcedure;
        view_class.hInstance = GetModuleHandleW(nullptr);
        view_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
        view_class.lpszClassName = kViewClass;
        RegisterClassW(&view_class);
        registered = true;
    }
    return CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, HWND_MESSAGE, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

const char* OrNull(const char* text) { return text == nullptr ? "(null)" : text; }

}  // namespace

extern "C" {

VeltraViewControllerRef VeltraViewControllerCreate(int width, int height, const VeltraEngineProject* project) {
    PrepareOnce();
    const std::string mode = Env("VELTRA_TEST_ENGINE_MODE");
    Record("create width=%d height=%d data=%s app=%s assets=%s icu=%s entrypoint=%s argc=%zu mode=%s", width, height,
           OrNull(project->data_path), OrNull(project->app_module_path), OrNull(project->assets_path),
           OrNull(project->icu_data_path), OrNull(project->entrypoint), project->entrypoint_argc,
           mode.empty() ? "run" : mode.c_str());
    for (size_t i = 0; i < project->entrypoint_argc; ++i) {
        Record("arg %zu %s", i, Hex(project->entrypoint_argv[i]).c_str());
    }
    if (mode == "no-controller") return nullptr;
    auto controller = new VeltraViewController();
    ++g_controllers;
    g_controller = controller;
    if (mode != "no-engine") controller->engine = new VeltraEngine();
    if (mode != "no-view") {
        controller->view = new VeltraView();
        controller->view->window = CreateViewWindow(width, height);
        if (controller->view->window == nullptr) Record("view-window failed error=%lu", GetLastError());
    }
    return controller;
}

void VeltraViewControllerDestroy(VeltraViewControllerRef controller) {
    Record("destroy-controller");
    if (controller == nullptr) return;
    if (controller->view != nullptr) {
        DestroyWindow(controller->view->window);
        delete controller->view;
    }
    if (controller->engine != nullptr) {
        for (VeltraPluginRegistrar* registrar : controller->engine->registrars) delete registrar;
        delete controller->engine;
    }
    if (g_controller == controller) g_controller = nullptr;
    --g_controllers;
    delete controller;
}

VeltraEngineRef VeltraViewControllerGetEngine(VeltraViewControllerRef controller) { return controller->engine; }

VeltraViewRef VeltraViewControllerGetView(VeltraViewControllerRef controller) { return controller->view; }

void VeltraViewControllerForceRedraw(VeltraViewControllerRef controller) {
    RecordWindow("force-redraw");
    if (controller->view != nullptr) PostMessageW(controller->view->window, kFrameMessage, 0, 0);
}

bool VeltraViewControllerHandleTopLevelWindowMessage(VeltraViewControllerRef controller, VeltraNativeWindow window,
                                                     uint32_t message, uintptr_t wparam, intptr_t lparam, intptr_t* result) {
    bool claimed = false;
    for (auto claim = g_claims.begin(); claim != g_claims.end(); ++claim) {
        if (*claim == message) {
            g_claims.erase(claim);
            claimed = true;
            break;
        }
    }
    switch (message) {
    case WM_CLOSE:
    case WM_FONTCHANGE:
    case WM_DPICHANGED:
    case WM_DWMCOLORIZATIONCOLORCHANGED: Record("top-message 0x%04x claimed=%d", message, claimed ? 1 : 0);
    }
    if (claimed) *result = 0;
    return claimed;
}

VeltraNativeWindow VeltraViewGetNativeWindow(VeltraViewRef view) { return view->window; }

void VeltraEngineReloadSystemFonts(VeltraEngineRef engine) { Record("reload-fonts"); }

VeltraPluginRegistrarRef VeltraEngineGetPluginRegistrar(VeltraEngineRef engine, const char* plugin_name) {
    Record("get-registrar %s", OrNull(plugin_name));
    auto registrar = new VeltraPluginRegistrar{plugin_name};
    engine->registrars.push_back(registrar);
    return registrar;
}

void VeltraEngineSetNextFrameCallback(VeltraEngineRef engine, VeltraNextFrameCallback callback, void* user_data) {
    RecordWindow("set-next-frame-callback");
    engine->next_frame = callback;
    engine->next_frame_data = user_data;
}

unsigned int VeltraGetDpiForMonitor(VeltraNativeMonitor monitor) {
    PrepareOnce();
    std::string dpi = Env("VELTRA_TEST_DPI");
    unsigned int answer = dpi.empty() ? 96 : static_cast<unsigned int>(std::strtoul(dpi.c_str(), nullptr, 10));
    Record("dpi-query monitor=%d controllers=%d answer=%u", monitor != nullptr ? 1 : 0, g_controllers, answer);
    return answer;
}

void VeltraResyncOutputStreams(void) { Record("resync-output-streams"); }

void VeltraTestEngineRecordRegistration(const char* plugin, VeltraPluginRegistrarRef registrar) {
    Record("plugin-registered %s registrar=%s", plugin, registrar != nullptr ? registrar->name.c_str() : "(null)");
}

}  // extern "C"
