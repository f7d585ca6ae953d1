/*
 * Hosts the engine's view in a Win32 window. OnWindowCreated() builds the controller at the client
 * area's size, registers the plug-ins, embeds the view and requests a frame, whose callback shows
 * the window. While a controller exists, HandleMessage() offers it each message before the base
 * class gets a turn.
 */
#include "engine_window.h"

#include <cstdio>

#include "native_plugins.h"

EngineWindow::EngineWindow(const EngineProject& project) : project_(project) {}

EngineWindow::~EngineWindow() { ReleaseViewController(); }

bool EngineWindow::OnWindowCreated() {
  if (!Win32Window::OnWindowCreated()) return false;

  RECT frame = ClientRect();
  ReleaseViewController();
  // Must stay alive across the create call: its project part points into its own argv vector, and
  // the texts themselves belong to project_.
  EngineProject::Description description = project_.Describe();
  view_controller_ = VeltraViewControllerCreate(
      frame.right - frame.left, frame.bottom - frame.top, &description.project);
  if (view_controller_ == nullptr) {
    std::fputs("Failed to create view controller.\n", stderr);
    return false;
  }
  VeltraEngineRef engine = VeltraViewControllerGetEngine(view_controller_);
  VeltraViewRef view = VeltraViewControllerGetView(view_controller_);
  if (engine == nullptr || view == nullptr) return false;

  RegisterNativePlugins(engine);
  EmbedChild(static_cast<HWND>(VeltraViewGetNativeWindow(view)));
  VeltraEngineSetNextFrameCallback(engine, &EngineWindow::ShowOnFirstFrame,
                                   this);
  // Comes after the callback is registered, so that a frame is requested which can trigger it and
  // show the window.
  VeltraViewControllerForceRedraw(view_controller_);
  return true;
}

void EngineWindow::OnWindowDestroyed() {
  ReleaseViewController();
  Win32Window::OnWindowDestroyed();
}

LRESULT EngineWindow::HandleMessage(HWND window, UINT message, WPARAM wparam,
                                    LPARAM lparam) noexcept {
  if (view_controller_ != nullptr) {
    intptr_t result = 0;
    // A message the controller handles ends here with its result, so a WM_FONTCHANGE it consumes
    // reaches neither the font reload below nor the base class.
    if (VeltraViewControllerHandleTopLevelWindowMessage(
            view_controller_, window, message, wparam, lparam, &result)) {
      return result;
    }
  }

  if (message == WM_FONTCHANGE && view_controller_ != nullptr) {
    VeltraEngineReloadSystemFonts(
        VeltraViewControllerGetEngine(view_controller_));
  }

  return Win32Window::HandleMessage(window, message, wparam, lparam);
}

void EngineWindow::ShowOnFirstFrame(void* window) {
  static_cast<EngineWindow*>(window)->Show();
}

void EngineWindow::ReleaseViewController() {
  if (view_controller_ != nullptr) {
    VeltraViewControllerDestroy(view_controller_);
    view_controller_ = nullptr;
  }
}
