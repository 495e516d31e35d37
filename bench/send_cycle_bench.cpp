// Send-cycle period and jitter of the real send thread over a pseudo-terminal, against a plain
// sleep-until-the-deadline loop in the same run, and the CPU the worker threads use while
// linked. Prints one summary line.
//
// Usage: send_cycle_bench [seconds per loop, default 10]

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/frame_arrivals.h"
#include "link/link_session.h"
#include "link/motion_command.h"
#include "link/timing.h"

namespace {

using namespace kovra;
using bench::ArrivalRecorder;
using bench::currentTid;
using bench::Jitter;
using bench::kReferenceFifoPriority;
using bench::measureJitter;
using bench::PtyPair;
using bench::raiseToFifo;
using Clock = LinkClock;

const std::string kFrame = buildMotionCommand(kControlOperation, 1000, -1000);
constexpr auto kPeriod = std::chrono::microseconds(kCyclePeriodUs);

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
    ArrivalRecorder linkArrivals(linkPty.master, kFrame.size());
    ArrivalRecorder referenceArrivals(referencePty.master, kFrame.size());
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

    // The link: the real send thread, and a receive thread waiting on a silent driver. Both
    // start at once, so the whole run is measured with both threads up.
    const auto storeFrame = [] { storeMotionFrame(kFrame); };
    LinkSession session(WorkerContext{}, LinkHooks{storeFrame, {}, storeFrame},
                        std::chrono::microseconds{0});
    const double processBefore = processCpuSeconds();
    if (session.open(linkPty.slaveName).link == nullptr) {
        std::fprintf(stderr, "cannot open %s\n", linkPty.slaveName);
        return 1;
    }
    sleepUntil(linkEnd);
    const double workerCpu = cpuSecondsExcept(benchThreads);
    const double processCpu = processCpuSeconds() - processBefore;
    const std::chrono::duration<double> linkSeconds = Clock::now() - linkStart;
    session.close();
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
