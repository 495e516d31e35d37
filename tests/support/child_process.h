// Runs one of our programs as a user would, with its standard output (and, if asked, its error
// output) on a pipe the test reads.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace kovra::test {

struct ChildProcess {
    pid_t pid = -1;
    int outputFd = -1;  // read end of the pipe
};

enum class ErrorOutput { Discard, Capture };

inline ChildProcess spawnProgram(const std::string& program, std::vector<std::string> arguments,
                                 ErrorOutput errors = ErrorOutput::Discard) {
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The program holds only the writing end, so it sees a broken pipe when the test stops reading.
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    if (errors == ErrorOutput::Capture) {
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    ChildProcess child;
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        child.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    child.outputFd = pipeFds[0];
    return child;
}

// Waits for the program to end; its exit code, or -1 when a signal ended it.
inline int exitCodeOf(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Everything the program writes until it closes its end.
inline std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    return text;
}

struct Finished {
    int exitCode;
    std::string output;
};

// Runs the program to its end.
inline Finished runProgram(const std::string& program, std::vector<std::string> arguments) {
    const ChildProcess child = spawnProgram(program, std::move(arguments), ErrorOutput::Capture);
    if (child.pid < 0) return {-1, "could not start " + program};
    std::string output = readAll(child.outputFd);
    close(child.outputFd);
    return {exitCodeOf(child.pid), std::move(output)};
}

}  // namespace kovra::test
