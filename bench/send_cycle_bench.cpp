// Send-cycle period and jitter of the real send thread over a pseudo-terminal, against a plain
// sleep-until-the-deadline loop, both timed at their own write calls, and the CPU the worker
// threads use while linked. The two run in turns, several rounds, the order swapped every round,
// so that a change in the machine's load meets both alike; the p99 ratio is the median of the
// rounds' ratios. Then the same rounds again without real-time priority for either loop, with
// one busy thread per core. Prints one summary line.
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

// Both loops are timed at their own write calls: the far end of a pseudo-terminal sees the bytes
// only when a kernel worker hands them over, which under load adds a delay of its own.
struct LinkRun {
    Jitter writes;                // write call to write call
    Jitter starts;                // cycle start to cycle start
    double workerCpuPercent = 0;  // send and receive threads, of one core
};

// The send thread's stamps, kept by the send thread itself and read once the link is closed.
struct StampLog {
    std::vector<SendStamps> stamps;

    explicit StampLog(std::chrono::seconds duration) {
        stamps.reserve(static_cast<size_t>(2 * duration / kPeriod) + 100);
    }
    Jitter jitter(Clock::time_point SendStamps::*which) const {
        std::vector<Clock::time_point> moments;
        for (const SendStamps& s : stamps) moments.push_back(s.*which);
        return measureJitter(moments);
    }
};

// The link as the program runs it: the real send thread with the log on, and a receive thread
// waiting on a silent driver, both started at once so the whole run has both up.
LinkRun runLink(const char* port, const std::set<pid_t>& benchThreads,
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
    session.close();
    log.close();
    std::filesystem::remove(logPath);
    return LinkRun{own.jitter(&SendStamps::writeCall), own.jitter(&SendStamps::cycleStart),
                   100.0 * workerCpu / seconds.count()};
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
    std::vector<Jitter> plains;
};

// Link and plain loop in turns, the order swapped every round.
bool runRounds(int rounds, std::chrono::seconds duration, bool realTime, PtyPair& linkPty,
               PtyPair& referencePty, const std::set<pid_t>& benchThreads, Rounds& out) {
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            if ((round + turn) % 2 == 0) {
                out.links.push_back(runLink(linkPty.slaveName, benchThreads, duration));
                if (out.links.back().writes.periods == 0) {
                    std::fprintf(stderr, "cannot link over %s\n", linkPty.slaveName);
                    return false;
                }
            } else {
                out.plains.push_back(
                    measureJitter(runPlainSleepUntilLoop(referencePty.slave, duration, realTime)));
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
    // Both far ends are read, so no write ever waits for room on the line.
    ArrivalRecorder linkDrain(linkPty.master, kFrame.size());
    ArrivalRecorder referenceDrain(referencePty.master, kFrame.size());
    while (linkDrain.tid() == 0 || referenceDrain.tid() == 0) std::this_thread::yield();
    std::set<pid_t> benchThreads{currentTid(), linkDrain.tid(), referenceDrain.tid()};

    const bool realTime = realTimeAllowed();
    Rounds fast;
    if (!runRounds(rounds, duration, realTime, linkPty, referencePty, benchThreads, fast)) return 1;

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
    const bool loadedOk =
        runRounds(rounds, duration, false, linkPty, referencePty, benchThreads, loaded);
    loading.store(0);
    for (std::thread& thread : load) thread.join();
    if (!loadedOk) return 1;

    std::vector<double> ratios;
    for (int i = 0; i < rounds; ++i) {
        if (fast.plains[i].p99Us > 0)
            ratios.push_back(fast.links[i].writes.p99Us / fast.plains[i].p99Us);
    }
    const auto [fewestRatio, mostRatio] = std::minmax_element(ratios.begin(), ratios.end());
    const auto& L = fast.links;
    const auto& P = fast.plains;
    const auto linkWrites = [](double Jitter::*figure) {
        return [figure](const LinkRun& r) { return r.writes.*figure; };
    };
    const auto plain = [](double Jitter::*figure) {
        return [figure](const Jitter& r) { return r.*figure; };
    };

    std::printf(
        "send_cycle_bench: %d rounds of %lld s per loop, in turns, real-time priority %s, each "
        "loop timed at its own write calls | send thread (medians of rounds): median period %.4f "
        "ms, %.4f ms start to start, |period-20 ms| median %.1f us p99 %.1f us; shortest gap of "
        "all %.3f ms; CPU (send+receive threads, log on) %.2f%% of one core | plain sleep-until "
        "loop: median period %.4f ms, |dev| median %.1f us p99 %.1f us, shortest gap of all %.3f "
        "ms | p99 ratio: median %.2f of %zu rounds (%.2f to %.2f) | without real-time priority "
        "(%s), one busy thread per core: send thread median period %.4f ms, shortest gap %.3f ms; "
        "plain loop median period %.4f ms, shortest gap %.3f ms\n",
        rounds, static_cast<long long>(duration.count()), realTime ? "granted" : "refused",
        median(figures(L, linkWrites(&Jitter::medianPeriodMs))),
        median(figures(L, [](const LinkRun& r) { return r.starts.medianPeriodMs; })),
        median(figures(L, linkWrites(&Jitter::medianUs))),
        median(figures(L, linkWrites(&Jitter::p99Us))),
        shortest(figures(L, linkWrites(&Jitter::shortestPeriodMs))),
        median(figures(L, [](const LinkRun& r) { return r.workerCpuPercent; })),
        median(figures(P, plain(&Jitter::medianPeriodMs))),
        median(figures(P, plain(&Jitter::medianUs))), median(figures(P, plain(&Jitter::p99Us))),
        shortest(figures(P, plain(&Jitter::shortestPeriodMs))), median(ratios), ratios.size(),
        ratios.empty() ? 0.0 : *fewestRatio, ratios.empty() ? 0.0 : *mostRatio,
        stillRealTime ? "still granted" : "refused",
        median(figures(loaded.links, linkWrites(&Jitter::medianPeriodMs))),
        shortest(figures(loaded.links, linkWrites(&Jitter::shortestPeriodMs))),
        median(figures(loaded.plains, plain(&Jitter::medianPeriodMs))),
        shortest(figures(loaded.plains, plain(&Jitter::shortestPeriodMs))));
    return 0;
}
