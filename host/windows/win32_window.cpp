/*
 * Creates top-level windows and routes their messages to the C++ objects behind them. Create
 * passes the object through CreateWindowW, WindowProcedure stores it with the handle on
 * WM_NCCREATE, and later messages then reach HandleMessage, which derived classes may override.
 * The window class is shared: a count of live objects, kept by the constructor and destructor,
 * decides when Destroy unregisters it, and the next Create registers it again. The count and the
 * registry have no lock, so the windows belong on one thread.
 */
#include "win32_window.h"

#include <dwmapi.h>

#include "engine/veltra_engine.h"

#ifndef DWMWA_USE_IMMERSIVE_DARK_MODE
#define DWMWA_USE_IMMERSIVE_DARK_MODE 20
#endif

namespace {

constexpr const wchar_t kWindowClassName[] = L"APP_RUNNER_WIN32_WINDOW";
constexpr const wchar_t kThemeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t kThemeValue[] = L"AppsUseLightTheme";
constexpr int kAppIconId = 101;

// Live Win32Window objects.
int g_live_windows = 0;

using EnableNonClientDpiScalingProc = BOOL(WINAPI*)(HWND);

// Converts logical units to pixels and drops the fraction: at 120 DPI the factor is 1.25, so 1280
// becomes 1600 and 5 becomes 6.
int Scale(unsigned int source, double scale_factor) {
  return static_cast<int>(source * scale_factor);
}

// Scales the non-client area (title bar, borders) with the monitor's DPI where
// User32 offers it.
void EnableNonClientDpiScalingWhenAvailable(HWND window) {
  HMODULE user32 = LoadLibraryA("User32.dll");
  if (user32 == nullptr) return;
  // Looked up at run time, because linking to the function directly would keep the program from
  // starting on a Windows whose User32 lacks it.
  auto enable =
      reinterpret_cast<EnableNonClientDpiScalingProc>(reinterpret_cast<void*>(
          GetProcAddress(user32, "EnableNonClientDpiScaling")));
  if (enable != nullptr) enable(window);
  FreeLibrary(user32);
}

}  // namespace

// Registers the window class on first use and unregisters it when the last
// window is gone.
class WindowClassRegistry {
 public:
  static WindowClassRegistry* Get() {
    if (registry_ == nullptr) registry_ = new WindowClassRegistry();
    return registry_;
  }

  const wchar_t* Name() {
    if (!registered_) {
      WNDCLASSW window_class{};
      window_class.style = CS_HREDRAW | CS_VREDRAW;
      window_class.lpfnWndProc = Win32Window::WindowProcedure;
      window_class.cbClsExtra = 0;
      window_class.cbWndExtra = 0;
      window_class.hInstance = GetModuleHandleW(nullptr);
      window_class.hIcon =
          LoadIconW(window_class.hInstance, MAKEINTRESOURCEW(kAppIconId));
      window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      // Without a background brush Windows does not erase the client area, so the content has to
      // paint all of it.
      window_class.hbrBackground = nullptr;
      window_class.lpszMenuName = nullptr;
      window_class.lpszClassName = kWindowClassName;
      RegisterClassW(&window_class);
      registered_ = true;
    }
    return kWindowClassName;
  }

  void Unregister() {
    UnregisterClassW(kWindowClassName, GetModuleHandleW(nullptr));
    registered_ = false;
  }

 private:
  WindowClassRegistry() = default;

  static WindowClassRegistry* registry_;
  bool registered_ = false;
};

WindowClassRegistry* WindowClassRegistry::registry_ = nullptr;

Win32Window::Win32Window() { ++g_live_windows; }

Win32Window::~Win32Window() {
  // Counted down first so that Destroy sees zero for the last object and unregisters the class.
  // Virtual calls made from here reach the base OnWindowDestroyed, so a derived class that needs
  // its own must call Destroy in its own destructor.
  --g_live_windows;
  Destroy();
}

bool Win32Window::Create(const std::wstring& title, const Point& origin,
                         const Size& size) {
  // Create may be called again on the same object: the earlier window goes first. The class stays
  // registered meanwhile, as this object itself keeps the count at one or more.
  Destroy();

  const wchar_t* window_class = WindowClassRegistry::Get()->Name();

  const POINT target_point = {static_cast<LONG>(origin.x),
                              static_cast<LONG>(origin.y)};
  HMONITOR monitor = MonitorFromPoint(target_point, MONITOR_DEFAULTTONEAREST);
  UINT dpi = VeltraGetDpiForMonitor(monitor);
  double scale_factor = dpi / 96.0;

  HWND window = CreateWindowW(
      window_class, title.c_str(), WS_OVERLAPPEDWINDOW,
      Scale(origin.x, scale_factor), Scale(origin.y, scale_factor),
      Scale(size.width, scale_factor), Scale(size.height, scale_factor),
      nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (!window) return false;

  ApplyTitleBarTheme(window);
  // window_handle_ is already set here, by WM_NCCREATE during CreateWindowW. When OnWindowCreated
  // returns false, the window still exists until Destroy.
  return OnWindowCreated();
}

void Win32Window::Show() { ShowWindow(window_handle_, SW_SHOWNORMAL); }

LRESULT CALLBACK Win32Window::WindowProcedure(HWND window, UINT message,
                                              WPARAM wparam,
                                              LPARAM lparam) noexcept {
  // Messages that come before WM_NCCREATE find no object and take the default procedure.
  if (message == WM_NCCREATE) {
    auto create_struct = reinterpret_cast<CREATESTRUCT*>(lparam);
    SetWindowLongPtr(window, GWLP_USERDATA,
                     reinterpret_cast<LONG_PTR>(create_struct->lpCreateParams));
    auto self = static_cast<Win32Window*>(create_struct->lpCreateParams);
    EnableNonClientDpiScalingWhenAvailable(window);
    self->window_handle_ = window;
  } else if (Win32Window* self = FromHandle(window)) {
    return self->HandleMessage(window, message, wparam, lparam);
  }
  return DefWindowProc(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam,
                                   LPARAM lparam) noexcept {
  switch (message) {
    case WM_DESTROY:
      // Cleared before Destroy, which would otherwise call DestroyWindow again on a window that is
      // already being destroyed.
      window_handle_ = nullptr;
      Destroy();
      if (quit_when_closed_) PostQuitMessage(0);
      return 0;

    case WM_DPICHANGED: {
      auto suggested = reinterpret_cast<RECT*>(lparam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left,
                   suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }

    case WM_SIZE: {
      if (child_content_ != nullptr) {
        RECT rect = ClientRect();
        MoveWindow(child_content_, rect.left, rect.top, rect.right - rect.left,
                   rect.bottom - rect.top, TRUE);
      }
      return 0;
    }

    case WM_ACTIVATE:
      if (child_content_ != nullptr) SetFocus(child_content_);
      return 0;

    case WM_DWMCOLORIZATIONCOLORCHANGED:
      ApplyTitleBarTheme(window_handle_);
      return 0;
  }
  return DefWindowProc(window_handle_, message, wparam, lparam);
}

void Win32Window::Destroy() {
  // Runs even without a window, and can run twice for one, since DestroyWindow sends WM_DESTROY
  // and its handler calls Destroy again. Overrides must bear repeated calls.
  OnWindowDestroyed();
  if (window_handle_) {
    DestroyWindow(window_handle_);
    window_handle_ = nullptr;
  }
  if (g_live_windows == 0) {
    WindowClassRegistry::Get()->Unregister();
  }
}

Win32Window* Win32Window::FromHandle(HWND window) noexcept {
  return reinterpret_cast<Win32Window*>(
      GetWindowLongPtr(window, GWLP_USERDATA));
}

void Win32Window::EmbedChild(HWND content) {
  child_content_ = content;
  // The parent comes first, as MoveWindow reads a child's position in its parent's client
  // coordinates.
  SetParent(content, window_handle_);
  RECT frame = ClientRect();
  MoveWindow(content, frame.left, frame.top, frame.right - frame.left,
             frame.bottom - frame.top, TRUE);
  SetFocus(child_content_);
}

RECT Win32Window::ClientRect() const {
  RECT frame{};
  GetClientRect(window_handle_, &frame);
  return frame;
}

void Win32Window::SetQuitWhenClosed(bool quit_when_closed) {
  quit_when_closed_ = quit_when_closed;
}

bool Win32Window::OnWindowCreated() { return true; }

void Win32Window::OnWindowDestroyed() {}

void Win32Window::ApplyTitleBarTheme(HWND window) {
  DWORD light_mode = 0;
  DWORD size = sizeof(light_mode);
  LSTATUS result = RegGetValueW(HKEY_CURRENT_USER, kThemeKey, kThemeValue,
                                RRF_RT_REG_DWORD, nullptr, &light_mode, &size);
  if (result == ERROR_SUCCESS) {
    // A stored 0 gives TRUE (dark), a stored 1 gives FALSE.
    BOOL enable_dark_mode = light_mode == 0;
    DwmSetWindowAttribute(window, DWMWA_USE_IMMERSIVE_DARK_MODE,
                          &enable_dark_mode, sizeof(enable_dark_mode));
  }
}
