/*
 * Waits for a process to end, preferring a pid file descriptor watched with poll(). Where the
 * kernel lacks pidfd_open, it falls back to checking kill() and the /proc state at a fixed
 * interval. The descriptor is opened through a replaceable function pointer, so tests can act as
 * that kernel. One deadline, fixed at the start, bounds both paths.
 */
#include "app/process_wait.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fstream>
#include <string>
#include <thread>

namespace kovra {

namespace {

// Closes the descriptor on every return path; a negative value is held but never closed.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

int systemPidfdOpen(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

PidfdOpen pidfdOpen = systemPidfdOpen;

// An ended process that its parent has not collected yet still answers kill(); its state in
// /proc tells it apart.
bool processGone(pid_t pid) {
    // ESRCH means no such process. Any other result, such as EPERM for a process that exists, goes
    // on to /proc.
    if (kill(pid, 0) != 0 && errno == ESRCH) return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    // An unreadable stat line counts as still running, so polling continues until the deadline.
    if (!std::getline(stat, text)) return false;
    // "pid (name) S ...": the name may hold blanks and parentheses, the state follows the last ')'.
    const auto nameEnd = text.rfind(')');
    return nameEnd != std::string::npos && nameEnd + 2 < text.size() &&
           (text[nameEnd + 2] == 'Z' || text[nameEnd + 2] == 'X');
}

ProcessWait pollForEnd(pid_t pid, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        if (processGone(pid)) return ProcessWait::Ended;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return ProcessWait::TimedOut;
        // Sleeps no longer than the time left, so the last check falls at the deadline.
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(kProcessPollInterval, deadline - now));
    }
}

}  // namespace

void setPidfdOpenForTesting(PidfdOpen open) {
    pidfdOpen = open != nullptr ? open : systemPidfdOpen;
}

ProcessWait waitForProcessEnd(uint32_t pid, std::chrono::milliseconds timeout) {
    // pid_t is signed, so ids above INT_MAX cannot be passed to the kernel.
    if (pid == 0 || pid > static_cast<uint32_t>(INT_MAX)) return ProcessWait::NotWaitable;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const FileDescriptor process(pidfdOpen(static_cast<pid_t>(pid)));
    if (process.get() < 0) {
        // ESRCH here means the process is already gone.
        if (errno == ESRCH) return ProcessWait::Ended;
        if (errno == ENOSYS) return pollForEnd(static_cast<pid_t>(pid), deadline);
        return ProcessWait::NotWaitable;
    }

    // The descriptor turns readable when the process ends.
    for (;;) {
        // Rounding up keeps a fraction of a millisecond from becoming a zero timeout. Recomputing
        // the time left after each EINTR keeps interruptions from extending the wait.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd watch{process.get(), POLLIN, 0};
        // A negative timeout would make poll block indefinitely, so an overdue deadline is clamped
        // to 0.
        const int ready = poll(&watch, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
        if (ready > 0) return ProcessWait::Ended;
        if (ready == 0) return ProcessWait::TimedOut;
        if (errno != EINTR) return ProcessWait::NotWaitable;
    }
}

}  // namespace kovra
