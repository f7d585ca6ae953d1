/*
 * Starts child programs for the tests, either waiting for them under a deadline or leaving them
 * running, and searches PATH for executables. Both ways of starting fork, give the child its own
 * process group, wire its descriptors and call execvp, so that a kill on the negative pid also
 * reaches descendants in that group. The waiting form reads output through a pipe and reaps the
 * child itself. The background form hands pid and pipe end to the caller, who releases both
 * through stopBackground.
 */
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace veltra::test {

namespace {

// The pointers borrow the strings of `command`, so the result must not outlive it. The closing
// null is how execvp finds the end.
std::vector<char*> argvOf(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    return argv;
}

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& command, const std::map<std::string, std::string>& environment,
                         const std::string& workingDirectory, std::chrono::seconds timeout) {
    ProcessResult result;
    int fds[2];
    // Close-on-exec drops both original descriptors at execvp; the dup2 copies on 1 and 2 do not
    // inherit the flag and stay open.
    if (pipe2(fds, O_CLOEXEC) != 0) return result;
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        int devnull = open("/dev/null", O_RDONLY);
        dup2(devnull, 0);
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) _exit(127);
        std::vector<char*> argv = argvOf(command);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // With a write end still open here, read would never report end of file.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return result;
    }
    // Set on both sides of the fork: whichever runs first, the group exists before the parent
    // signals it.
    setpgid(pid, pid);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    char buffer[4096];
    int status = 0;
    bool exited = false;
    bool open = true;
    // A program may leave a daemon holding the pipe: stop reading once the program itself is gone.
    while (!exited || open) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            break;
        }
        if (open) {
            pollfd entry{fds[0], POLLIN, 0};
            // Waits at most 50 ms, so that an exit is noticed even while the pipe stays silent.
            int ready = poll(&entry, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
            if (ready > 0) {
                ssize_t count = read(fds[0], buffer, sizeof(buffer));
                if (count > 0) {
                    result.output.append(buffer, static_cast<size_t>(count));
                    continue;
                }
                open = false;
            }
        } else {
            usleep(20000);
        }
        if (!exited && waitpid(pid, &status, WNOHANG) == pid) exited = true;
        if (exited && open) {
            // Drain what is already there.
            int flags = fcntl(fds[0], F_GETFL);
            // A descendant may still hold the write end; a blocking read could then wait past the
            // deadline.
            fcntl(fds[0], F_SETFL, flags | O_NONBLOCK);
            ssize_t count;
            while ((count = read(fds[0], buffer, sizeof(buffer))) > 0) result.output.append(buffer, static_cast<size_t>(count));
            open = false;
        }
    }
    close(fds[0]);
    if (result.timedOut) {
        kill(-pid, SIGKILL);
        if (!exited) waitpid(pid, &status, 0);
        return result;
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

BackgroundProcess startBackground(const std::vector<std::string>& command) {
    BackgroundProcess process;
    int fds[2];
    if (pipe(fds) != 0) return process;
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        // Gone with the test program, should it die first.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        // The write end may already be descriptor 3; closing it after the copy would then lose it.
        if (fds[1] != 3) {
            dup2(fds[1], 3);
            close(fds[1]);
        }
        int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
        std::vector<char*> argv = argvOf(command);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return process;
    }
    setpgid(pid, pid);
    process.pid = pid;
    process.readFd = fds[0];
    return process;
}

void stopBackground(BackgroundProcess& process) {
    if (process.pid > 0) {
        kill(-process.pid, SIGTERM);
        waitpid(process.pid, nullptr, 0);
    }
    if (process.readFd >= 0) close(process.readFd);
    // Back to -1 in both fields, so a second call does nothing.
    process = BackgroundProcess{};
}

std::string findProgram(const std::string& name, const std::vector<std::string>& alternatives) {
    if (const char* path = std::getenv("PATH")) {
        std::string paths(path);
        size_t start = 0;
        while (start <= paths.size()) {
            // With "/usr/bin:/bin" the entries span 0 to 8 and 9 to 13; start then becomes 14,
            // past the size, and the loop ends.
            size_t end = paths.find(':', start);
            if (end == std::string::npos) end = paths.size();
            std::string candidate = paths.substr(start, end - start) + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
            start = end + 1;
        }
    }
    for (const std::string& candidate : alternatives) {
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

}  // namespace veltra::test
