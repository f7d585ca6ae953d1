#ifndef HOST_WINDOWS_WIN32_WINDOW_H_
#define HOST_WINDOWS_WIN32_WINDOW_H_

#include <windows.h>

#include <string>

// A top-level window that scales to the DPI of its monitor, follows the
// system's light or dark title-bar setting and can hold one child window
// filling its client area.
class Win32Window {
 public:
  struct Point {
    unsigned int x;
    unsigned int y;
    Point(unsigned int x, unsigned int y) : x(x), y(y) {}
  };

  struct Size {
    unsigned int width;
    unsigned int height;
    Size(unsigned int width, unsigned int height)
        : width(width), height(height) {}
  };

  Win32Window();
  virtual ~Win32Window();

  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the window, hidden, at origin and size given in logical units (96
  // per inch) and scaled to the DPI of the monitor nearest to the origin. False
  // when the window or what OnWindowCreated builds could not be created.
  bool Create(const std::wstring& title, const Point& origin, const Size& size);

  // Shows the window in its normal state.
  void Show();

  // Destroys the window; the window class is unregistered once no Win32Window
  // is left.
  void Destroy();

  // Makes content a child filling the client area, with the keyboard focus.
  void EmbedChild(HWND content);

  // When true, destroying the window ends the message loop.
  void SetQuitWhenClosed(bool quit_when_closed);

  RECT ClientRect() const;

 protected:
  // Handles the window's messages; every message it does not handle goes to the
  // default procedure.
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam,
                                LPARAM lparam) noexcept;

  // Called once the window exists; false makes Create fail.
  virtual bool OnWindowCreated();

  // Called when the window is being destroyed.
  virtual void OnWindowDestroyed();

 private:
  friend class WindowClassRegistry;

  // The procedure of the window class: routes messages to the Win32Window they
  // belong to.
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message,
                                          WPARAM wparam,
                                          LPARAM lparam) noexcept;

  static Win32Window* FromHandle(HWND window) noexcept;

  // Dark title bar when the user's apps use the dark theme, light otherwise;
  // unchanged when the setting cannot be read.
  static void ApplyTitleBarTheme(HWND window);

  bool quit_when_closed_ = false;
  HWND window_handle_ = nullptr;
  HWND child_content_ = nullptr;
};

#endif  // HOST_WINDOWS_WIN32_WINDOW_H_
