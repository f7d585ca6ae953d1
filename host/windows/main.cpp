#include <windows.h>
#include <objbase.h>

#include "engine_project.h"
#include "engine_window.h"
#include "utils.h"

int APIENTRY wWinMain(_In_ HINSTANCE instance, _In_opt_ HINSTANCE previous,
                      _In_ wchar_t* command_line, _In_ int show_command) {
  // Output goes to the console of the program that started this one, if any,
  // unless it is redirected already; under a debugger without such a console,
  // to a new one. A process that already has a console (ERROR_ACCESS_DENIED)
  // uses that one.
  const StdStreamRedirection redirection = CurrentStdStreamRedirection();
  if (AttachConsole(ATTACH_PARENT_PROCESS) ||
      GetLastError() == ERROR_ACCESS_DENIED) {
    BindStdStreamsToConsole(redirection);
  } else if (IsDebuggerPresent()) {
    OpenDebugConsole();
  }

  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  EngineProject project("data");
  project.set_entrypoint_arguments(CollectCommandLineArguments());

  EngineWindow window(project);
  if (!window.Create(L"Veltra Finance", Win32Window::Point(10, 10),
                     Win32Window::Size(1280, 720))) {
    return EXIT_FAILURE;
  }
  window.SetQuitWhenClosed(true);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }

  CoUninitialize();
  return EXIT_SUCCESS;
}
