#include "app/process_wait.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace kovra {

namespace {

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

}  // namespace

ProcessWait waitForProcessEnd(uint32_t pid, std::chrono::milliseconds timeout) {
    if (pid == 0 || pid > static_cast<uint32_t>(INT_MAX)) return ProcessWait::NotWaitable;
    const FileDescriptor process(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
    if (process.get() < 0) return ProcessWait::NotWaitable;

    // The descriptor turns readable when the process ends.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd watch{process.get(), POLLIN, 0};
        const int ready = poll(&watch, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
        if (ready > 0) return ProcessWait::Ended;
        if (ready == 0) return ProcessWait::TimedOut;
        if (errno != EINTR) return ProcessWait::NotWaitable;
    }
}

}  // namespace kovra
