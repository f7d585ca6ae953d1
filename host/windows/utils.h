#ifndef HOST_WINDOWS_UTILS_H_
#define HOST_WINDOWS_UTILS_H_

#include <string>
#include <vector>

// Allocates a console for the process and binds standard output and error to
// it.
void OpenDebugConsole();

// Standard output and error are bound to a file or a pipe, rather than to
// nothing or a console.
struct StdStreamRedirection {
  bool output = false;
  bool error = false;
};
StdStreamRedirection CurrentStdStreamRedirection();

// Binds standard output and error, unless redirected, to the console the
// process is attached to.
void BindStdStreamsToConsole(const StdStreamRedirection& redirection);

// The process's command-line arguments after the program name, as UTF-8.
std::vector<std::string> CollectCommandLineArguments();

// The UTF-8 form of a wide text; empty for none or for a text that does not
// convert.
std::string ToUtf8(const wchar_t* utf16);

#endif  // HOST_WINDOWS_UTILS_H_
