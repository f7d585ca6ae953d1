#ifndef HOST_WINDOWS_ENGINE_WINDOW_H_
#define HOST_WINDOWS_ENGINE_WINDOW_H_

#include "engine/veltra_engine.h"
#include "engine_project.h"
#include "win32_window.h"

// The main window: hosts the engine's view for a project.
class EngineWindow : public Win32Window {
 public:
  explicit EngineWindow(const EngineProject& project);
  ~EngineWindow() override;

 protected:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam,
                        LPARAM lparam) noexcept override;
  bool OnWindowCreated() override;
  void OnWindowDestroyed() override;

 private:
  // Next-frame callback: the window becomes visible once the first frame is
  // ready.
  static void ShowOnFirstFrame(void* window);

  void ReleaseViewController();

  EngineProject project_;
  VeltraViewControllerRef view_controller_ = nullptr;
};

#endif  // HOST_WINDOWS_ENGINE_WINDOW_H_
