#include "utils.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <stdio.h>

#include <iostream>

#include "engine/veltra_engine.h"

namespace {

bool IsRedirected(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  DWORD type = GetFileType(handle);
  return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

// Opens a stream on the console output device. The C runtime leaves a standard
// stream without a descriptor when the process started without that standard
// handle, and msvcrt's freopen refuses such a stream; it then gets the console
// as its descriptor directly.
bool OpenOnConsole(FILE* stream, int descriptor) {
  if (freopen("CONOUT$", "w", stream) != nullptr) return true;
#if defined(__MINGW32__) && !defined(_UCRT)
  if (_fileno(stream) < 0) {
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) return false;
    int opened = _open_osfhandle(reinterpret_cast<intptr_t>(console), _O_TEXT);
    if (opened < 0) {
      CloseHandle(console);
      return false;
    }
    bool bound = _dup2(opened, descriptor) == 0;
    _close(opened);
    if (bound) stream->_file = descriptor;
    return bound;
  }
#endif
  return false;
}

// Re-opens stdout and stderr on the console output device, then lets the C++
// streams and the engine follow.
void ReopenOnConsole(bool output, bool error) {
  if (output && !OpenOnConsole(stdout, 1)) {
    _dup2(_fileno(stdout), 1);
  }
  if (error && !OpenOnConsole(stderr, 2)) {
    _dup2(_fileno(stdout), 2);
  }
  std::ios::sync_with_stdio();
  VeltraResyncOutputStreams();
}

}  // namespace

void OpenDebugConsole() {
  if (AllocConsole()) {
    ReopenOnConsole(true, true);
  }
}

StdStreamRedirection CurrentStdStreamRedirection() {
  return {IsRedirected(STD_OUTPUT_HANDLE), IsRedirected(STD_ERROR_HANDLE)};
}

void BindStdStreamsToConsole(const StdStreamRedirection& redirection) {
  if (redirection.output && redirection.error) return;
  ReopenOnConsole(!redirection.output, !redirection.error);
}

std::vector<std::string> CollectCommandLineArguments() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr) return {};
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    arguments.push_back(ToUtf8(argv[i]));
  }
  LocalFree(argv);
  return arguments;
}

std::string ToUtf8(const wchar_t* utf16) {
  if (utf16 == nullptr) return std::string();
  int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, -1,
                                   nullptr, 0, nullptr, nullptr);
  // The measured length counts the terminating NUL; 1 is the empty text.
  if (length <= 1) return std::string();
  std::string utf8(static_cast<size_t>(length) - 1, '\0');
  int converted = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, -1,
                                      utf8.data(), length, nullptr, nullptr);
  if (converted == 0) return std::string();
  return utf8;
}
