#ifndef TESTS_HOST_WINDOWS_PROCESS_H_
#define TESTS_HOST_WINDOWS_PROCESS_H_

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace veltra::test {

struct ProcessResult {
    int exitCode = -1;  // -1 when killed or not started
    bool timedOut = false;
    std::string output;  // standard output and error, merged
};

// Runs a program (looked up in PATH) in its own process group with extra environment variables,
// and kills the whole group when it outlives the time-out.
ProcessResult runProcess(const std::vector<std::string>& command, const std::map<std::string, std::string>& environment,
                         const std::string& workingDirectory, std::chrono::seconds timeout);

// A program left running in the background with its own process group.
struct BackgroundProcess {
    pid_t pid = -1;
    int readFd = -1;  // the read end of a pipe whose write end the program holds as descriptor 3
};
BackgroundProcess startBackground(const std::vector<std::string>& command);
void stopBackground(BackgroundProcess& process);

// The full path of a program found in PATH or at one of the given paths, or "".
std::string findProgram(const std::string& name, const std::vector<std::string>& alternatives = {});

}  // namespace veltra::test

#endif  // TESTS_HOST_WINDOWS_PROCESS_H_
