#include "sim/master_port_io.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace kovra::sim {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kFrameBound{1000};
// How long one wait may block before the stop request is looked at again.
constexpr std::chrono::milliseconds kWaitSlice{20};

int sliceMs(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::clamp(left, std::chrono::milliseconds{0}, kWaitSlice).count());
}

}  // namespace

void sleepUnlessStopped(std::chrono::milliseconds duration,
                        const std::atomic<int32_t>& stopRequested) {
    const auto deadline = Clock::now() + duration;
    while (stopRequested.load() == 0 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::min<Clock::duration>(kWaitSlice, deadline - Clock::now()));
    }
}

MasterPortIo::MasterPortIo(int fd, const std::atomic<int32_t>& stopRequested)
    : fd_(fd), stopRequested_(stopRequested) {}

bool MasterPortIo::waitReadable(std::chrono::milliseconds timeout) {
    pollfd pfd{fd_, POLLIN, 0};
    if (poll(&pfd, 1, static_cast<int>(timeout.count())) <= 0) return false;
    if (pfd.revents & POLLIN) return true;
    // A hang-up alone returns at once: nobody has the port open, so wait out the time here.
    sleepUnlessStopped(timeout, stopRequested_);
    return false;
}

std::size_t MasterPortIo::readExact(char* buffer, std::size_t count) {
    const auto deadline = Clock::now() + kFrameBound;
    std::size_t got = 0;
    while (got < count && stopRequested_.load() == 0 && Clock::now() < deadline) {
        const ssize_t n = ::read(fd_, buffer + got, count - got);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EAGAIN) {
            pollfd pfd{fd_, POLLIN, 0};
            poll(&pfd, 1, sliceMs(deadline));
        } else {
            // EIO: the far end is closed; it may open again within the bound.
            std::this_thread::sleep_for(std::chrono::milliseconds{sliceMs(deadline)});
        }
    }
    return got;
}

bool MasterPortIo::writeAll(std::string_view bytes) {
    const auto deadline = Clock::now() + kFrameBound;
    while (!bytes.empty()) {
        if (stopRequested_.load() != 0 || Clock::now() >= deadline) return false;
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EAGAIN) {
            pollfd pfd{fd_, POLLOUT, 0};
            poll(&pfd, 1, sliceMs(deadline));
        } else {
            return false;  // the far end is closed: what the driver says is lost, as on a wire
        }
    }
    return true;
}

}  // namespace kovra::sim
