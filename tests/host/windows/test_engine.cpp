// Test engine: implements the engine interface inside the host's process, records what the host
// asks of it and what the host's window looks like, and answers as the test asks.
//
// Environment:
//   VELTRA_TEST_LOG    file that receives one line per observation (UTF-8)
//   VELTRA_TEST_DPI    DPI to report for every monitor
//   VELTRA_TEST_FAIL   "controller": no view controller; "engine": no engine; "view": no view
//   VELTRA_TEST_STEPS  comma-separated actions run after the first frame:
//                      fonts, claim-fonts, dpi, dark, light, say, close
#define VELTRA_ENGINE_IMPL
#include "engine/veltra_engine.h"

#include <windows.h>
#include <dwmapi.h>
#include <stdio.h>

#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/windows/test_probe.h"

struct VeltraPluginRegistrar {
    std::string name;
};

// Owned by the controller. The registrars sit behind unique_ptr, so a pointer handed to a plug-in
// stays valid while further names are added to the map.
struct VeltraEngine {
    std::map<std::string, std::unique_ptr<VeltraPluginRegistrar>> registrars;
    VeltraNextFrameCallback next_frame = nullptr;
    void* next_frame_data = nullptr;
    // True only while the claim-fonts step sends its message.
    bool claim_font_change = false;
};

struct VeltraView {
    HWND window = nullptr;
};

// What the host holds as its controller. Either engine or view is null when VELTRA_TEST_FAIL names
// it; next_step is the index of the first step not yet run.
struct VeltraViewController {
    std::unique_ptr<VeltraEngine> engine;
    std::unique_ptr<VeltraView> view;
    int width = 0;
    int height = 0;
    std::vector<std::string> steps;
    size_t next_step = 0;
};

namespace {

// Both messages are posted to the view window and handled in ViewProcedure: one renders a frame,
// the other runs a single step.
constexpr UINT kFrameMessage = WM_APP + 1;
constexpr UINT kStepMessage = WM_APP + 2;
constexpr wchar_t kViewClass[] = L"VeltraTestView";
constexpr wchar_t kThemeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

HMODULE g_module = nullptr;
// The controller created last, or null before creation and after its destruction. The window
// procedure and the steps reach engine and view through it.
VeltraViewController* g_controller = nullptr;
// Stays true after destruction and is also set when creation is refused: it tells whether the host
// has asked for a controller, not whether one exists.
bool g_controller_created = false;

// Unset, empty and too long all give an empty string. When the buffer is too small the call
// returns the size it needs, which is why a length of 4096 or more is rejected.
std::wstring Env(const wchar_t* name) {
    wchar_t buffer[4096];
    DWORD length = GetEnvironmentVariableW(name, buffer, 4096);
    if (length == 0 || length >= 4096) return std::wstring();
    return std::wstring(buffer, length);
}

// The first call only measures, the second converts. The length is passed explicitly, so no
// terminator ends up in the result.
std::string Utf8(const std::wstring& text) {
    if (text.empty()) return std::string();
    int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(length, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), length, nullptr, nullptr);
    return out;
}

// Opens and closes the file for each line, so what was logged before a sudden end of the process
// is already handed over. Binary mode keeps the line end a bare \n. Without a log path the line is
// dropped.
void Log(const std::string& line) {
    std::wstring path = Env(L"VELTRA_TEST_LOG");
    if (path.empty()) return;
    FILE* file = _wfopen(path.c_str(), L"ab");
    if (file == nullptr) return;
    fputs(line.c_str(), file);
    fputc('\n', file);
    fclose(file);
}

std::string ClassName(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return Utf8(name);
}

std::string Title(HWND window) {
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    return Utf8(title);
}

// Outer size in screen coordinates: corners (100,50) and (2020,1130) give "(100,50) 1920x1080".
std::string Geometry(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    std::ostringstream out;
    out << "(" << rect.left << "," << rect.top << ") " << rect.right - rect.left << "x" << rect.bottom - rect.top;
    return out.str();
}

const char* YesNo(bool value) { return value ? "yes" : "no"; }

// The host's window is not passed to the engine; it is found as the parent of the view, so this
// works only once the host has placed the view inside its window.
HWND TopLevel() {
    if (g_controller == nullptr || g_controller->view == nullptr) return nullptr;
    return GetParent(g_controller->view->window);
}

// Whether the view covers exactly the client area of its parent.
bool ViewFillsClientArea() {
    HWND view = g_controller->view->window;
    HWND top = GetParent(view);
    RECT client{}, child{};
    GetClientRect(top, &client);
    GetWindowRect(view, &child);
    // The view's rectangle is in screen coordinates and the client rectangle starts at 0,0; both
    // corners have to be mapped into the parent before they can be compared.
    MapWindowPoints(HWND_DESKTOP, top, reinterpret_cast<POINT*>(&child), 2);
    return EqualRect(&client, &child);
}

// --- Title bar: the host's calls of DwmSetWindowAttribute are recorded on their way. ---

using DwmSetWindowAttributeProc = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
// Filled by RedirectImport before the import points at the recorder, which forwards through it.
DwmSetWindowAttributeProc g_real_set_attribute = nullptr;

// Stands in for the imported function: logs the call, then passes it on unchanged and returns the
// real answer. The value is read only after its pointer and size have been checked; other calls
// are logged by attribute number alone.
HRESULT WINAPI RecordingSetWindowAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
    if (attribute == 20 && value != nullptr && size == sizeof(BOOL)) {
        Log("title bar of " + ClassName(window) + ": dark " + std::to_string(*static_cast<const BOOL*>(value)));
    } else {
        Log("window attribute " + std::to_string(attribute));
    }
    return g_real_set_attribute(window, attribute, value, size);
}

// Points the program's import of dll!function at replacement.
void RedirectImport(HMODULE program, const char* dll, const char* function, void* replacement, void** original) {
    // Walks the import table of the loaded image: offsets in its headers are relative to the
    // module's base address. Only calls made through this module's table are redirected, not those
    // of other modules.
    auto base = reinterpret_cast<BYTE*>(program);
    auto dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0) return;
    // The descriptors have no count; an entry with a zero Name ends the array.
    for (auto import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress); import->Name != 0; ++import) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + import->Name), dll) != 0) continue;
        // Two parallel arrays: the first still holds the names, the second the addresses the
        // loader resolved. They must advance together, so that a name found in one leads to its
        // address in the other.
        auto names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->OriginalFirstThunk);
        auto addresses = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++addresses) {
            // An import by ordinal carries no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            auto by_name = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (lstrcmpA(reinterpret_cast<const char*>(by_name->Name), function) != 0) continue;
            DWORD protection = 0;
            // The address table may be read-only once the loader is done; the previous protection
            // is kept and put back after the write.
            VirtualProtect(&addresses->u1.Function, sizeof(addresses->u1.Function), PAGE_READWRITE, &protection);
            *original = reinterpret_cast<void*>(addresses->u1.Function);
            addresses->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            VirtualProtect(&addresses->u1.Function, sizeof(addresses->u1.Function), protection, &protection);
        }
    }
}

// --- Actions after the first frame ---

void SetLightTheme(DWORD light) {
    HKEY key = nullptr;
    // Creates the key when the user has none yet. If it cannot be opened, the theme stays as it
    // was.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kThemeKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
        RegSetValueExW(key, L"AppsUseLightTheme", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&light), sizeof(light));
        RegCloseKey(key);
    }
}

// Writes to the standard streams, then reports what the console, if any, shows.
void SayAndReadConsole() {
    printf("engine says hello on stdout\n");
    // Each stream is flushed before the console is read; text still buffered would count as not
    // shown.
    fflush(stdout);
    fputs("engine says hello on stderr\n", stderr);
    fflush(stderr);
    std::cout << "engine says hello through std::cout" << std::endl;

    // CONOUT$ opens the console attached to the process, even when the standard handles lead
    // elsewhere, and fails when there is none.
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (console == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(console, &info)) {
        Log("console: none");
        if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
        return;
    }
    // One character per cell of the whole buffer, scrolled-off rows included: 80 columns by 25
    // rows make 2000. Rows follow each other without line breaks.
    DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    std::wstring text(cells, L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(console, text.data(), cells, COORD{0, 0}, &read);
    CloseHandle(console);
    // Fewer cells may have been read than asked for; the rest is cut off before the search.
    text.resize(read);
    Log(std::string("console shows stdout: ") + YesNo(text.find(L"engine says hello on stdout") != std::wstring::npos));
    Log(std::string("console shows stderr: ") + YesNo(text.find(L"engine says hello on stderr") != std::wstring::npos));
    Log(std::string("console shows std::cout: ") +
        YesNo(text.find(L"engine says hello through std::cout") != std::wstring::npos));
}

void RunStep(const std::string& step) {
    HWND top = TopLevel();
    if (step == "fonts" || step == "claim-fonts") {
        // Set just around the send. SendMessageW returns after the host's window procedure has
        // finished, so the flag covers this one message. If the host offers it to the engine and
        // returns the engine's result, claim-fonts logs 42.
        g_controller->engine->claim_font_change = step == "claim-fonts";
        LRESULT result = SendMessageW(top, WM_FONTCHANGE, 0, 0);
        Log("WM_FONTCHANGE answered " + std::to_string(result));
        g_controller->engine->claim_font_change = false;
    } else if (step == "dpi") {
        // 144 is one and a half times the 96 DPI default. A host that takes over the suggested
        // rectangle is logged at "(100,50) 1920x1080", and its view has to follow to fill the new
        // client area.
        RECT suggested{100, 50, 100 + 1920, 50 + 1080};
        SendMessageW(top, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
        Log("window after WM_DPICHANGED: " + Geometry(top));
        Log(std::string("view fills the client area: ") + YesNo(ViewFillsClientArea()));
    } else if (step == "dark" || step == "light") {
        // The registry value is written before the message goes out, so a host that reads it on
        // this message sees the new theme.
        SetLightTheme(step == "light" ? 1 : 0);
        Log("AppsUseLightTheme set to " + std::string(step == "light" ? "1" : "0"));
        SendMessageW(top, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    } else if (step == "say") {
        SayAndReadConsole();
    } else if (step == "close") {
        Log("closing the window");
        // Posted, not sent: the step returns first, and the host closes on a later turn of its
        // message loop.
        PostMessageW(top, WM_CLOSE, 0, 0);
    } else {
        Log("unknown step " + step);
    }
}

// Stands for the first frame: records the host's window, runs the waiting callback, records again
// and starts the steps. With no callback set it does nothing, and the steps do not start.
void RenderFrame() {
    VeltraEngine* engine = g_controller->engine.get();
    if (engine->next_frame == nullptr) return;
    HWND view = g_controller->view->window;
    HWND top = GetParent(view);
    RECT client{};
    GetClientRect(top, &client);
    Log("first frame");
    Log("window class: " + ClassName(top));
    Log("window title: " + Title(top));
    Log("window geometry: " + Geometry(top));
    LONG style = GetWindowLongW(top, GWL_STYLE);
    // The style is a mask of several bits; comparing with the whole mask requires all of them, not
    // just one.
    Log(std::string("window style overlapped: ") + YesNo((style & WS_OVERLAPPEDWINDOW) == WS_OVERLAPPEDWINDOW));
    Log(std::string("window class icon: ") + YesNo(GetClassLongPtrW(top, GCLP_HICON) != 0));
    // A client rectangle starts at 0,0, so right and bottom are its width and height. They are
    // compared with the size the host passed at creation.
    Log(std::string("view created at the client area's size: ") +
        YesNo(g_controller->width == client.right && g_controller->height == client.bottom));
    Log(std::string("view fills the client area: ") + YesNo(ViewFillsClientArea()));
    Log(std::string("window visible before the callback: ") + YesNo(IsWindowVisible(top)));
    VeltraNextFrameCallback callback = engine->next_frame;
    // Cleared before the call: the callback fires once, and one it sets itself while running is
    // not wiped out.
    engine->next_frame = nullptr;
    callback(engine->next_frame_data);
    // Together with the line logged before the callback, this shows whether the callback is what
    // makes the window visible.
    Log(std::string("window visible after the callback: ") + YesNo(IsWindowVisible(top)));
    Log(std::string("view has the focus: ") + YesNo(GetFocus() == view));
    PostMessageW(view, kStepMessage, 0, 0);
}

// Until g_controller is set, and for windows other than its view, messages take the default path.
// That covers those sent while CreateWindowExW is still running.
LRESULT CALLBACK ViewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (g_controller != nullptr && g_controller->view != nullptr && g_controller->view->window == window) {
        if (message == kFrameMessage) {
            RenderFrame();
            return 0;
        }
        if (message == kStepMessage) {
            // One step per message, so the host's loop turns in between. Two steps take three
            // messages; the third finds next_step at 2 and ends the chain.
            if (g_controller->next_step < g_controller->steps.size()) {
                // The index moves on before the step runs, so a step message handled during the
                // step cannot repeat it.
                RunStep(g_controller->steps[g_controller->next_step++]);
                // The step may have led the host to destroy the controller, so it is checked again
                // before the next message is posted.
                if (g_controller != nullptr && g_controller->view != nullptr) PostMessageW(window, kStepMessage, 0, 0);
            }
            return 0;
        }
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// Empty entries are skipped, but blanks are kept: "fonts,,close" gives two steps, while "fonts,
// close" gives " close", which is logged as unknown.
std::vector<std::string> Steps() {
    std::vector<std::string> steps;
    std::stringstream all(Utf8(Env(L"VELTRA_TEST_STEPS")));
    std::string step;
    while (std::getline(all, step, ',')) {
        if (!step.empty()) steps.push_back(step);
    }
    return steps;
}

// Makes a null from the host visible in the log, where building a std::string from it would be
// undefined.
std::string Text(const char* text) { return text == nullptr ? "(none)" : text; }

}  // namespace

extern "C" {

VeltraViewControllerRef VeltraViewControllerCreate(int width, int height, const VeltraEngineProject* project) {
    // Set before any refusal, so a later DPI request is reported as coming after this call even if
    // it returned null.
    g_controller_created = true;
    Log("view controller asked at " + std::to_string(width) + "x" + std::to_string(height));
    Log("project data " + Text(project->data_path) + ", module " + Text(project->app_module_path) + ", assets " +
        Text(project->assets_path) + ", ICU data " + Text(project->icu_data_path) + ", entry point " + Text(project->entrypoint));
    Log("arguments: " + std::to_string(project->entrypoint_argc));
    for (size_t i = 0; i < project->entrypoint_argc; ++i) {
        Log("argument " + std::to_string(i) + ": [" + Text(project->entrypoint_argv[i]) + "]");
    }

    std::wstring fail = Env(L"VELTRA_TEST_FAIL");
    if (fail == L"controller") {
        Log("answer: no view controller");
        return nullptr;
    }
    auto controller = new VeltraViewController();
    controller->width = width;
    controller->height = height;
    controller->steps = Steps();
    // A missing engine or view still yields a controller, so the host meets the failure only when
    // it asks for that part.
    if (fail != L"engine") controller->engine = std::make_unique<VeltraEngine>();
    if (fail != L"view") {
        WNDCLASSW view_class{};
        view_class.lpfnWndProc = ViewProcedure;
        view_class.hInstance = g_module;
        view_class.lpszClassName = kViewClass;
        RegisterClassW(&view_class);
        controller->view = std::make_unique<VeltraView>();
        // Starts under the message-only parent HWND_MESSAGE, so nothing is on screen until the
        // host moves the view into its own window.
        controller->view->window = CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, HWND_MESSAGE,
                                                   nullptr, g_module, nullptr);
        if (controller->view->window == nullptr) Log("view window could not be created");
    }
    if (fail == L"engine") Log("answer: no engine");
    if (fail == L"view") Log("answer: no view");
    // Published last: from here on the view's messages reach the frame and step code.
    g_controller = controller;
    return controller;
}

// Ends the life of engine, view and registrars; pointers obtained from this controller must not be
// used afterwards.
void VeltraViewControllerDestroy(VeltraViewControllerRef controller) {
    Log("view controller destroyed");
    // Destroying a parent window destroys its children too, so the view's window may already be
    // gone.
    if (controller->view != nullptr && IsWindow(controller->view->window)) DestroyWindow(controller->view->window);
    if (g_controller == controller) g_controller = nullptr;
    delete controller;
}

VeltraEngineRef VeltraViewControllerGetEngine(VeltraViewControllerRef controller) { return controller->engine.get(); }

VeltraViewRef VeltraViewControllerGetView(VeltraViewControllerRef controller) { return controller->view.get(); }

void VeltraViewControllerForceRedraw(VeltraViewControllerRef controller) {
    Log("redraw forced");
    // Posted, so the frame is rendered when the host's message loop gets to it, not inside this
    // call.
    if (controller->view != nullptr) PostMessageW(controller->view->window, kFrameMessage, 0, 0);
}

// Logs the messages of interest that the host offers, and returns false to leave them to the host.
// Only a claimed WM_FONTCHANGE returns true, and only then is *result written.
bool VeltraViewControllerHandleTopLevelWindowMessage(VeltraViewControllerRef controller, VeltraNativeWindow window,
                                                     uint32_t message, uintptr_t wparam, intptr_t lparam, intptr_t* result) {
    switch (message) {
    case WM_FONTCHANGE:
        Log("engine offered WM_FONTCHANGE");
        if (controller->engine != nullptr && controller->engine->claim_font_change) {
            *result = 42;
            return true;
        }
        break;
    case WM_DPICHANGED: Log("engine offered WM_DPICHANGED"); break;
    case WM_DWMCOLORIZATIONCOLORCHANGED: Log("engine offered WM_DWMCOLORIZATIONCOLORCHANGED"); break;
    case WM_DESTROY: Log("engine offered WM_DESTROY"); break;
    }
    return false;
}

VeltraNativeWindow VeltraViewGetNativeWindow(VeltraViewRef view) { return view->window; }

void VeltraEngineReloadSystemFonts(VeltraEngineRef engine) { Log("system fonts reloaded"); }

// The same name gives the same registrar each time, created on first request and owned by the
// engine. A null name is filed under "(none)".
VeltraPluginRegistrarRef VeltraEngineGetPluginRegistrar(VeltraEngineRef engine, const char* plugin_name) {
    std::string name = Text(plugin_name);
    Log("registrar asked for " + name);
    auto& registrar = engine->registrars[name];
    if (registrar == nullptr) registrar = std::make_unique<VeltraPluginRegistrar>(VeltraPluginRegistrar{name});
    return registrar.get();
}

// Only stores the pair, replacing an earlier one; RenderFrame calls it when a frame message
// arrives.
void VeltraEngineSetNextFrameCallback(VeltraEngineRef engine, VeltraNextFrameCallback callback, void* user_data) {
    Log("next-frame callback set");
    engine->next_frame = callback;
    engine->next_frame_data = user_data;
}

unsigned int VeltraGetDpiForMonitor(VeltraNativeMonitor monitor) {
    std::wstring dpi = Env(L"VELTRA_TEST_DPI");
    unsigned int answer = dpi.empty() ? 96 : static_cast<unsigned int>(std::stoul(dpi));
    MONITORINFO info{};
    // GetMonitorInfoW fails unless the structure states its size; the log would then call every
    // monitor unknown.
    info.cbSize = sizeof(info);
    bool known = monitor != nullptr && GetMonitorInfoW(static_cast<HMONITOR>(monitor), &info);
    Log(std::string("DPI asked for a monitor: ") + (known ? "known" : "unknown") +
        ", engine created before: " + YesNo(g_controller_created) + ", answer " + std::to_string(answer));
    // Known and unknown monitors get the same answer: VELTRA_TEST_DPI, or 96 when it is not set.
    return answer;
}

void VeltraResyncOutputStreams(void) {
    Log("output streams resynchronised");
    std::ios::sync_with_stdio();
}

void VeltraTestLog(const char* line) { Log(Text(line)); }

// Compares addresses and never reads through the argument, so a pointer that this engine did not
// hand out gives "unknown registrar". The returned text belongs to the registrar and ends with it.
const char* VeltraTestRegistrarName(VeltraPluginRegistrarRef registrar) {
    if (g_controller != nullptr && g_controller->engine != nullptr) {
        for (const auto& [name, known] : g_controller->engine->registrars) {
            if (known.get() == registrar) return known->name.c_str();
        }
    }
    return "unknown registrar";
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        // Kept for the view's window class, which has to be registered under this DLL and not
        // under the program.
        g_module = module;
        // Imports are bound before any DLL starts: the host's first title-bar call comes later.
        RedirectImport(GetModuleHandleW(nullptr), "dwmapi.dll", "DwmSetWindowAttribute",
                       reinterpret_cast<void*>(&RecordingSetWindowAttribute), reinterpret_cast<void**>(&g_real_set_attribute));
    } else if (reason == DLL_PROCESS_DETACH) {
        WNDCLASSW window_class{};
        // Looks the host's window class up as the DLL is detached, so the log shows whether it was
        // still registered by then.
        bool registered = GetClassInfoW(GetModuleHandleW(nullptr), L"APP_RUNNER_WIN32_WINDOW", &window_class);
        Log(std::string("at exit, window class registered: ") + YesNo(registered));
    }
    return TRUE;
}

}  // extern "C"
