// Send-cycle period and jitter of the real send thread over a pseudo-terminal, against a plain
// sleep-until-the-deadline loop in the same run, and the CPU the worker threads use while
// linked. Prints one summary line.
//
// Usage: send_cycle_bench [seconds per loop, default 10]

#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "link/comm_worker.h"
#include "link/link_flags.h"
#include "link/motion_command.h"
#include "link/serial_link.h"
#include "link/timing.h"

namespace {

using namespace kovra;
using Clock = LinkClock;

const std::string kFrame = buildMotionCommand(kControlOperation, 1000, -1000);
constexpr auto kPeriod = std::chrono::microseconds(kCyclePeriodUs);
constexpr int kReferenceFifoPriority = 10;  // the send thread's, so both loops compete alike

bool raiseToFifo(int priority) {
    sched_param param{};
    param.sched_priority = priority;
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
}

pid_t currentTid() { return static_cast<pid_t>(syscall(SYS_gettid)); }

// Timestamps every complete frame that arrives on the driver's side of the pseudo-terminal.
class ArrivalRecorder {
public:
    explicit ArrivalRecorder(int masterFd) : fd_(masterFd), thread_([this] { run(); }) {}
    ~ArrivalRecorder() {
        running_.store(0);
        thread_.join();
    }
    // The arrivals since the last call.
    std::vector<Clock::time_point> take() {
        std::lock_guard guard(lock_);
        return std::exchange(arrivals_, {});
    }
    pid_t tid() const { return tid_.load(); }

private:
    void run() {
        tid_.store(currentTid());
        // Above both loops under test, so a late timestamp is the writer's lateness, not ours.
        raiseToFifo(kReferenceFifoPriority + 1);
        std::size_t pending = 0;
        char buffer[512];
        while (running_.load() == 1) {
            pollfd pfd{fd_, POLLIN, 0};
            if (poll(&pfd, 1, 100) <= 0) continue;
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) continue;
            const auto now = Clock::now();
            pending += static_cast<std::size_t>(n);
            std::lock_guard guard(lock_);
            for (; pending >= kFrame.size(); pending -= kFrame.size()) arrivals_.push_back(now);
        }
    }

    int fd_;
    std::atomic<int32_t> running_{1};  // cleared by the owner, read by the recording thread
    std::atomic<pid_t> tid_{0};        // set by the recording thread, read by the owner
    std::mutex lock_;                  // guards arrivals_
    std::vector<Clock::time_point> arrivals_;
    std::thread thread_;
};

// On-CPU time in seconds of each thread of this process, from the scheduler's statistics.
std::vector<std::pair<pid_t, double>> threadCpuSeconds() {
    std::vector<std::pair<pid_t, double>> threads;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream schedstat(task.path() / "schedstat");
        double runNs = 0;
        if (schedstat >> runNs)
            threads.emplace_back(std::stoi(task.path().filename()), runNs * 1e-9);
    }
    return threads;
}

double cpuSecondsExcept(const std::set<pid_t>& excluded) {
    double total = 0;
    for (const auto& [tid, seconds] : threadCpuSeconds()) {
        if (!excluded.contains(tid)) total += seconds;
    }
    return total;
}

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

struct Jitter {
    std::size_t periods = 0;
    double medianUs = 0;
    double p99Us = 0;
    double medianPeriodMs = 0;
    double shortestPeriodMs = 0;  // a command sent early after a late one shows here
};

// Absolute deviation of each start-to-start period from the nominal one.
Jitter measureJitter(const std::vector<Clock::time_point>& arrivals) {
    std::vector<double> deviationsUs;
    std::vector<double> periodsMs;
    for (std::size_t i = 1; i < arrivals.size(); ++i) {
        const std::chrono::duration<double, std::micro> period = arrivals[i] - arrivals[i - 1];
        deviationsUs.push_back(std::abs(period.count() - kCyclePeriodUs));
        periodsMs.push_back(period.count() / 1000.0);
    }
    if (deviationsUs.empty()) return {};
    std::sort(deviationsUs.begin(), deviationsUs.end());
    std::sort(periodsMs.begin(), periodsMs.end());
    const std::size_t p99 = std::min(deviationsUs.size() - 1, deviationsUs.size() * 99 / 100);
    return Jitter{deviationsUs.size(), deviationsUs[deviationsUs.size() / 2], deviationsUs[p99],
                  periodsMs[periodsMs.size() / 2], periodsMs.front()};
}

// The textbook loop: write, add the period to the deadline, sleep until it. Runs beside the
// link, on a pseudo-terminal of its own, so both see the same load.
class PlainSleepUntilLoop {
public:
    PlainSleepUntilLoop(int fd, Clock::time_point start, Clock::time_point end)
        : thread_([=, this] { run(fd, start, end); }) {}
    ~PlainSleepUntilLoop() { thread_.join(); }
    pid_t tid() const { return tid_.load(); }

private:
    void run(int fd, Clock::time_point start, Clock::time_point end) {
        tid_.store(currentTid());
        raiseToFifo(kReferenceFifoPriority);
        sleepUntil(start);
        for (auto deadline = start; deadline < end;) {
            if (::write(fd, kFrame.data(), kFrame.size()) < 0) return;
            deadline += kPeriod;
            sleepUntil(deadline);
        }
    }

    std::atomic<pid_t> tid_{0};  // set by the loop's thread, read by the owner
    std::thread thread_;
};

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

bool realTimeAllowed() {
    bool allowed = false;
    std::thread probe([&] { allowed = raiseToFifo(kReferenceFifoPriority); });
    probe.join();
    return allowed;
}

}  // namespace

int main(int argc, char** argv) {
    const std::chrono::seconds duration(argc > 1 ? std::max(1, std::atoi(argv[1])) : 10);

    PtyPair linkPty;
    PtyPair referencePty;
    if (!linkPty.open() || !referencePty.open()) {
        std::perror("openpty");
        return 1;
    }
    if (openLink(linkPty.slaveName).link == nullptr) {
        std::fprintf(stderr, "cannot open %s\n", linkPty.slaveName);
        return 1;
    }
    ArrivalRecorder linkArrivals(linkPty.master);
    ArrivalRecorder referenceArrivals(referencePty.master);
    // Half a period out of phase with the link, so the two loops do not wake together.
    const auto linkStart = Clock::now();
    const auto linkEnd = linkStart + duration;
    PlainSleepUntilLoop reference(referencePty.slave, linkStart + kPeriod / 2,
                                  linkEnd + kPeriod / 2);
    while (linkArrivals.tid() == 0 || referenceArrivals.tid() == 0 || reference.tid() == 0) {
        std::this_thread::yield();
    }
    // Every thread that exists now is the bench's; the ones started next are the link's.
    const std::set<pid_t> benchThreads{currentTid(), linkArrivals.tid(), referenceArrivals.tid(),
                                       reference.tid()};

    // The link: the real send thread, and a receive thread waiting on a silent driver.
    storeMotionFrame(kFrame);
    cyclicPaused.store(0);
    txRunning.store(1);
    rxRunning.store(1);
    const double processBefore = processCpuSeconds();
    startSender(WorkerContext{});
    startReceiver(WorkerContext{});
    sleepUntil(linkEnd);
    const double workerCpu = cpuSecondsExcept(benchThreads);
    const double processCpu = processCpuSeconds() - processBefore;
    const std::chrono::duration<double> linkSeconds = Clock::now() - linkStart;
    stopWorkers();
    sleepUntil(linkEnd + kPeriod);
    const Jitter link = measureJitter(linkArrivals.take());
    const Jitter plain = measureJitter(referenceArrivals.take());

    std::printf(
        "send_cycle_bench: %.0f s, both loops side by side, real-time priority %s | send thread: "
        "%zu periods, median period %.3f ms, shortest %.3f ms, |period-20 ms| median %.1f us p99 "
        "%.1f us | plain sleep-until loop: %zu periods, median period %.3f ms, shortest %.3f ms, "
        "|dev| median %.1f us p99 %.1f us | "
        "p99 ratio %.2f | CPU while linked: send+receive threads %.2f%% of one core, whole "
        "process (incl. the bench's readers and reference loop) %.2f%%\n",
        static_cast<double>(duration.count()), realTimeAllowed() ? "granted" : "refused",
        link.periods, link.medianPeriodMs, link.shortestPeriodMs, link.medianUs, link.p99Us,
        plain.periods, plain.medianPeriodMs, plain.shortestPeriodMs, plain.medianUs, plain.p99Us,
        plain.p99Us > 0 ? link.p99Us / plain.p99Us : 0.0, 100.0 * workerCpu / linkSeconds.count(),
        100.0 * processCpu / linkSeconds.count());
    return 0;
}
