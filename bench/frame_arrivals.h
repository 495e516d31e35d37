// What the timing benchmarks share: a raw pseudo-terminal pair, a recorder that timestamps
// every complete frame arriving on the driver's side of it, and the send cycle's figures from a
// series of moments, one per frame.
#pragma once

#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <sched.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "link/timing.h"

namespace kovra::bench {

// The send thread's real-time priority, so a reference loop competes alike.
inline constexpr int kReferenceFifoPriority = 10;

inline bool raiseToFifo(int priority) {
    sched_param param{};
    param.sched_priority = priority;
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
}

inline pid_t currentTid() { return static_cast<pid_t>(syscall(SYS_gettid)); }

struct PtyPair {
    int master = -1;
    int slave = -1;
    char slaveName[256] = {};

    bool open() {
        termios raw{};
        cfmakeraw(&raw);
        return openpty(&master, &slave, slaveName, &raw, nullptr) == 0;
    }
    ~PtyPair() {
        if (slave >= 0) ::close(slave);
        if (master >= 0) ::close(master);
    }
};

class ArrivalRecorder {
public:
    ArrivalRecorder(int masterFd, std::size_t frameLength)
        : fd_(masterFd), frameLength_(frameLength), thread_([this] { run(); }) {}
    ~ArrivalRecorder() {
        running_.store(0);
        thread_.join();
    }
    // The arrivals since the last call.
    std::vector<LinkClock::time_point> take() {
        std::lock_guard guard(lock_);
        return std::exchange(arrivals_, {});
    }
    pid_t tid() const { return tid_.load(); }

private:
    void run() {
        tid_.store(currentTid());
        // Above the loops under test, so a late timestamp is the writer's lateness, not ours.
        raiseToFifo(kReferenceFifoPriority + 1);
        std::size_t pending = 0;
        char buffer[512];
        while (running_.load() == 1) {
            pollfd pfd{fd_, POLLIN, 0};
            if (poll(&pfd, 1, 100) <= 0) continue;
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) continue;
            const auto now = LinkClock::now();
            pending += static_cast<std::size_t>(n);
            std::lock_guard guard(lock_);
            for (; pending >= frameLength_; pending -= frameLength_) arrivals_.push_back(now);
        }
    }

    int fd_;
    std::size_t frameLength_;
    std::atomic<int32_t> running_{1};  // cleared by the owner, read by the recording thread
    std::atomic<pid_t> tid_{0};        // set by the recording thread, read by the owner
    std::mutex lock_;                  // guards arrivals_
    std::vector<LinkClock::time_point> arrivals_;
    std::thread thread_;
};

struct Jitter {
    std::size_t periods = 0;
    double medianUs = 0;
    double p99Us = 0;
    double medianPeriodMs = 0;
    double shortestPeriodMs = 0;  // a command sent early after a late one shows here
};

// Absolute deviation of each period between two consecutive moments from the nominal one.
inline Jitter measureJitter(const std::vector<LinkClock::time_point>& moments) {
    std::vector<double> deviationsUs;
    std::vector<double> periodsMs;
    for (std::size_t i = 1; i < moments.size(); ++i) {
        const std::chrono::duration<double, std::micro> period = moments[i] - moments[i - 1];
        deviationsUs.push_back(std::abs((period - kCyclePeriod).count()));
        periodsMs.push_back(period.count() / 1000.0);
    }
    if (deviationsUs.empty()) return {};
    std::sort(deviationsUs.begin(), deviationsUs.end());
    std::sort(periodsMs.begin(), periodsMs.end());
    const std::size_t p99 = std::min(deviationsUs.size() - 1, deviationsUs.size() * 99 / 100);
    return Jitter{deviationsUs.size(), deviationsUs[deviationsUs.size() / 2], deviationsUs[p99],
                  periodsMs[periodsMs.size() / 2], periodsMs.front()};
}

}  // namespace kovra::bench
