// Send-cycle period and jitter of the real send thread over a pseudo-terminal, against a plain
// sleep-until-the-deadline loop, the shortest gap between two commands at the program's own write
// calls, and the CPU the worker threads use while linked. The two run in turns, several rounds,
// the order swapped every round, so that a change in the machine's load meets both alike; the p99
// ratio is the median of the rounds' ratios. Then the same rounds again without real-time
// priority for either loop, with one busy thread per core. Prints one summary line.
//
// Usage: send_cycle_bench [rounds, default 7] [seconds per run, default 3]

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/frame_arrivals.h"
#include "link/comm_log.h"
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
constexpr auto kPeriod = kCyclePeriod;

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

// The shortest and the median gap between consecutive stamps, in ms.
struct Gaps {
    double shortestMs = 0;
    double medianMs = 0;
};

Gaps gapsOf(const std::vector<Clock::time_point>& stamps) {
    std::vector<double> gaps;
    for (size_t i = 1; i < stamps.size(); ++i)
        gaps.push_back(
            std::chrono::duration<double, std::milli>(stamps[i] - stamps[i - 1]).count());
    if (gaps.empty()) return {};
    std::sort(gaps.begin(), gaps.end());
    return Gaps{gaps.front(), gaps[gaps.size() / 2]};
}

// The textbook loop: write, add the period to the deadline, sleep until it. Returns the moments
// of its write calls.
std::vector<Clock::time_point> runPlainSleepUntilLoop(int fd, std::chrono::seconds duration,
                                                      bool realTime) {
    std::vector<Clock::time_point> writes;
    writes.reserve(static_cast<size_t>(duration / kPeriod) + 2);
    std::thread loop([&] {
        if (realTime) raiseToFifo(kReferenceFifoPriority);
        const auto end = Clock::now() + duration;
        for (auto deadline = Clock::now(); deadline < end;) {
            writes.push_back(Clock::now());
            if (::write(fd, kFrame.data(), kFrame.size()) < 0) return;
            deadline += kPeriod;
            sleepUntil(deadline);
        }
    });
    loop.join();
    return writes;
}

struct PlainRun {
    Jitter jitter;
    Gaps writes;
};

struct LinkRun {
    Jitter jitter;
    double workerCpuPercent = 0;  // send and receive threads, of one core
    // From the send thread's own stamps, free of the pseudo-terminal's hand-over to the driver's
    // side, which can hold a frame back under load.
    Gaps starts;  // cycle start to cycle start
    Gaps writes;  // write call to write call
};

// The send thread's stamps, kept by the send thread itself and read once the link is closed.
struct StampLog {
    std::vector<SendStamps> stamps;

    explicit StampLog(std::chrono::seconds duration) {
        stamps.reserve(static_cast<size_t>(2 * duration / kPeriod) + 100);
    }
    Gaps gaps(Clock::time_point SendStamps::*which) const {
        std::vector<Clock::time_point> moments;
        for (const SendStamps& s : stamps) moments.push_back(s.*which);
        return gapsOf(moments);
    }
};

// The link as the program runs it: the real send thread with the log on, and a receive thread
// waiting on a silent driver, both started at once so the whole run has both up. The arrivals
// measured are those of the steady exchange; the log covers the closing frames as well.
LinkRun runLink(const char* port, ArrivalRecorder& arrivals, const std::set<pid_t>& benchThreads,
                std::chrono::seconds duration) {
    const std::string logPath = std::filesystem::temp_directory_path() /
                                ("send_cycle_bench_" + std::to_string(getpid()) + ".log");
    CommLog log;
    std::atomic<int32_t> retrieveLog{1};  // the check box, read by the send thread
    if (!log.openPath(logPath)) return {};
    StampLog own(duration);
    WorkerContext context;
    context.log = &log;
    context.retrieveLog = &retrieveLog;
    context.sendObserver = [&own](const SendStamps& stamps) {
        if (own.stamps.size() < own.stamps.capacity()) own.stamps.push_back(stamps);
    };
    const auto storeFrame = [] { storeMotionFrame(kFrame); };
    LinkSession session(context, LinkHooks{storeFrame, {}, storeFrame},
                        std::chrono::microseconds{0});
    const auto start = Clock::now();
    if (session.open(port).link == nullptr) return {};
    sleepUntil(start + duration);
    // The link's threads are the only ones besides the bench's, and new in every run.
    const double workerCpu = cpuSecondsExcept(benchThreads);
    const std::chrono::duration<double> seconds = Clock::now() - start;
    const Jitter jitter = measureJitter(arrivals.take());
    session.close();
    log.close();
    std::filesystem::remove(logPath);
    return LinkRun{jitter, 100.0 * workerCpu / seconds.count(), own.gaps(&SendStamps::cycleStart),
                   own.gaps(&SendStamps::writeCall)};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

bool realTimeAllowed() {
    bool allowed = false;
    std::thread probe([&] { allowed = raiseToFifo(kReferenceFifoPriority); });
    probe.join();
    return allowed;
}

// Takes the right to real-time scheduling from the threads this thread creates from now on: the
// capability that overrides the limit (capabilities are per thread and inherited), and the limit.
void giveUpRealTime() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) == 0) {
        const auto bit = static_cast<__u32>(1u << CAP_SYS_NICE);
        data[0].effective &= ~bit;
        data[0].permitted &= ~bit;
        data[0].inheritable &= ~bit;
        syscall(SYS_capset, &header, data);
    }
    const rlimit none{0, 0};
    setrlimit(RLIMIT_RTPRIO, &none);
}

struct Rounds {
    std::vector<LinkRun> links;
    std::vector<PlainRun> plains;
};

// Link and plain loop in turns, the order swapped every round.
bool runRounds(int rounds, std::chrono::seconds duration, bool realTime, PtyPair& linkPty,
               PtyPair& referencePty, ArrivalRecorder& linkArrivals,
               ArrivalRecorder& referenceArrivals, const std::set<pid_t>& benchThreads,
               Rounds& out) {
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            if ((round + turn) % 2 == 0) {
                linkArrivals.take();
                out.links.push_back(
                    runLink(linkPty.slaveName, linkArrivals, benchThreads, duration));
                if (out.links.back().jitter.periods == 0) {
                    std::fprintf(stderr, "cannot link over %s\n", linkPty.slaveName);
                    return false;
                }
            } else {
                referenceArrivals.take();
                const auto writes = runPlainSleepUntilLoop(referencePty.slave, duration, realTime);
                sleepUntil(Clock::now() + kPeriod);  // the last frame reaches the recorder
                out.plains.push_back(
                    PlainRun{measureJitter(referenceArrivals.take()), gapsOf(writes)});
            }
        }
    }
    return true;
}

template <class Run, class Figure>
std::vector<double> figures(const std::vector<Run>& runs, Figure figure) {
    std::vector<double> values;
    for (const Run& run : runs) values.push_back(figure(run));
    return values;
}

double shortest(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::chrono::seconds duration(argc > 2 ? std::max(1, std::atoi(argv[2])) : 3);

    PtyPair linkPty;
    PtyPair referencePty;
    if (!linkPty.open() || !referencePty.open()) {
        std::perror("openpty");
        return 1;
    }
    ArrivalRecorder linkArrivals(linkPty.master, kFrame.size());
    ArrivalRecorder referenceArrivals(referencePty.master, kFrame.size());
    while (linkArrivals.tid() == 0 || referenceArrivals.tid() == 0) std::this_thread::yield();
    std::set<pid_t> benchThreads{currentTid(), linkArrivals.tid(), referenceArrivals.tid()};

    const bool realTime = realTimeAllowed();
    Rounds fast;
    if (!runRounds(rounds, duration, realTime, linkPty, referencePty, linkArrivals,
                   referenceArrivals, benchThreads, fast)) {
        return 1;
    }

    // Without real-time priority, every core busy with a normal thread.
    giveUpRealTime();
    const bool stillRealTime = realTimeAllowed();
    std::atomic<int32_t> loading{1};  // cleared by the main thread, read by the load threads
    std::vector<std::thread> load;
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
        load.emplace_back([&loading] {
            while (loading.load() == 1) {
            }
        });
    }
    // The load threads' time is not the link's.
    for (const auto& [tid, seconds] : threadCpuSeconds()) benchThreads.insert(tid);
    Rounds loaded;
    const bool loadedOk = runRounds(rounds, duration, false, linkPty, referencePty, linkArrivals,
                                    referenceArrivals, benchThreads, loaded);
    loading.store(0);
    for (std::thread& thread : load) thread.join();
    if (!loadedOk) return 1;

    std::vector<double> ratios;
    for (int i = 0; i < rounds; ++i) {
        if (fast.plains[i].jitter.p99Us > 0)
            ratios.push_back(fast.links[i].jitter.p99Us / fast.plains[i].jitter.p99Us);
    }
    const auto [fewestRatio, mostRatio] = std::minmax_element(ratios.begin(), ratios.end());
    const auto& L = fast.links;
    const auto& P = fast.plains;

    std::printf(
        "send_cycle_bench: %d rounds of %lld s per loop, in turns, real-time priority %s | send "
        "thread (medians of rounds): median period %.4f ms at the driver's side, %.4f ms "
        "start to start, |period-20 ms| median %.1f us p99 %.1f us; shortest gap of all %.3f ms "
        "at its own write calls, %.3f ms at the driver's side; CPU (send+receive threads, log on) "
        "%.2f%% of one core | plain sleep-until loop: median period %.4f ms, |dev| median %.1f us "
        "p99 %.1f us, shortest gap of all %.3f ms | p99 ratio: median %.2f of %zu rounds (%.2f to "
        "%.2f) | without real-time priority (%s), one busy thread per core: send thread median "
        "period %.4f ms, shortest gap %.3f ms at its own write calls; plain loop median period "
        "%.4f ms, shortest gap %.3f ms at its own write calls\n",
        rounds, static_cast<long long>(duration.count()), realTime ? "granted" : "refused",
        median(figures(L, [](const LinkRun& r) { return r.jitter.medianPeriodMs; })),
        median(figures(L, [](const LinkRun& r) { return r.starts.medianMs; })),
        median(figures(L, [](const LinkRun& r) { return r.jitter.medianUs; })),
        median(figures(L, [](const LinkRun& r) { return r.jitter.p99Us; })),
        shortest(figures(L, [](const LinkRun& r) { return r.writes.shortestMs; })),
        shortest(figures(L, [](const LinkRun& r) { return r.jitter.shortestPeriodMs; })),
        median(figures(L, [](const LinkRun& r) { return r.workerCpuPercent; })),
        median(figures(P, [](const PlainRun& r) { return r.jitter.medianPeriodMs; })),
        median(figures(P, [](const PlainRun& r) { return r.jitter.medianUs; })),
        median(figures(P, [](const PlainRun& r) { return r.jitter.p99Us; })),
        shortest(figures(P, [](const PlainRun& r) { return r.jitter.shortestPeriodMs; })),
        median(ratios), ratios.size(), ratios.empty() ? 0.0 : *fewestRatio,
        ratios.empty() ? 0.0 : *mostRatio, stillRealTime ? "still granted" : "refused",
        median(figures(loaded.links, [](const LinkRun& r) { return r.writes.medianMs; })),
        shortest(figures(loaded.links, [](const LinkRun& r) { return r.writes.shortestMs; })),
        median(figures(loaded.plains, [](const PlainRun& r) { return r.writes.medianMs; })),
        shortest(figures(loaded.plains, [](const PlainRun& r) { return r.writes.shortestMs; })));
    return 0;
}
