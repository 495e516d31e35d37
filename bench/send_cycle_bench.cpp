// Send-cycle period and jitter of the real send thread over a pseudo-terminal, against a plain
// sleep-until-the-deadline loop, the shortest gap between two commands, and the CPU the worker
// threads use while linked. The two run in
// turns, several rounds, the order swapped every round, so that a change in the machine's load
// meets both alike; the p99 ratio is the median of the rounds' ratios. Prints one summary line.
//
// Usage: send_cycle_bench [rounds, default 7] [seconds per run, default 3]

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The textbook loop: write, add the period to the deadline, sleep until it.
void runPlainSleepUntilLoop(int fd, std::chrono::seconds duration) {
    std::thread loop([=] {
        raiseToFifo(kReferenceFifoPriority);
        const auto end = Clock::now() + duration;
        for (auto deadline = Clock::now(); deadline < end;) {
            if (::write(fd, kFrame.data(), kFrame.size()) < 0) return;
            deadline += kPeriod;
            sleepUntil(deadline);
        }
    });
    loop.join();
}

struct LinkRun {
    Jitter jitter;
    double workerCpuPercent = 0;  // send and receive threads, of one core
    // From the send thread's own "S" lines, free of the pseudo-terminal's hand-over to the
    // driver's side, which can hold a frame back under load.
    int32_t shortestLoggedGapMs = 0;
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
    WorkerContext context;
    context.log = &log;
    context.retrieveLog = &retrieveLog;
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

    std::ifstream file(logPath);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    std::filesystem::remove(logPath);
    const std::vector<int32_t> sent = sendLineTimesMs(text);
    int32_t shortest = std::numeric_limits<int32_t>::max();
    for (size_t i = 1; i < sent.size(); ++i) shortest = std::min(shortest, sent[i] - sent[i - 1]);
    return LinkRun{jitter, 100.0 * workerCpu / seconds.count(), shortest};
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
    const std::set<pid_t> benchThreads{currentTid(), linkArrivals.tid(), referenceArrivals.tid()};

    std::vector<LinkRun> links;
    std::vector<Jitter> plains;
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            if ((round + turn) % 2 == 0) {
                linkArrivals.take();
                links.push_back(runLink(linkPty.slaveName, linkArrivals, benchThreads, duration));
                if (links.back().jitter.periods == 0) {
                    std::fprintf(stderr, "cannot link over %s\n", linkPty.slaveName);
                    return 1;
                }
            } else {
                referenceArrivals.take();
                runPlainSleepUntilLoop(referencePty.slave, duration);
                sleepUntil(Clock::now() + kPeriod);  // the last frame reaches the recorder
                plains.push_back(measureJitter(referenceArrivals.take()));
            }
        }
    }

    const auto linkFigure = [&](auto figure) {
        std::vector<double> values;
        for (const LinkRun& run : links) values.push_back(figure(run));
        return values;
    };
    const auto plainFigure = [&](auto figure) {
        std::vector<double> values;
        for (const Jitter& run : plains) values.push_back(figure(run));
        return values;
    };
    std::vector<double> ratios;
    for (int i = 0; i < rounds; ++i) {
        if (plains[i].p99Us > 0) ratios.push_back(links[i].jitter.p99Us / plains[i].p99Us);
    }
    const auto [fewestRatio, mostRatio] = std::minmax_element(ratios.begin(), ratios.end());
    const auto shortest = [](const std::vector<double>& values) {
        return *std::min_element(values.begin(), values.end());
    };

    std::printf(
        "send_cycle_bench: %d rounds of %lld s per loop, in turns, real-time priority %s | send "
        "thread (medians of rounds): median period %.3f ms, |period-20 ms| median %.1f us p99 "
        "%.1f us, shortest gap of all %.3f ms at the driver's side, %d ms in its own log (ms "
        "stamps), CPU (send+receive threads, log on) %.2f%% of one core | "
        "plain sleep-until loop: median period %.3f ms, |dev| median %.1f us p99 %.1f us, "
        "shortest gap of all %.3f ms | p99 ratio: median %.2f of %zu rounds (%.2f to %.2f)\n",
        rounds, static_cast<long long>(duration.count()), realTimeAllowed() ? "granted" : "refused",
        median(linkFigure([](const LinkRun& r) { return r.jitter.medianPeriodMs; })),
        median(linkFigure([](const LinkRun& r) { return r.jitter.medianUs; })),
        median(linkFigure([](const LinkRun& r) { return r.jitter.p99Us; })),
        shortest(linkFigure([](const LinkRun& r) { return r.jitter.shortestPeriodMs; })),
        static_cast<int>(
            shortest(linkFigure([](const LinkRun& r) { return r.shortestLoggedGapMs; }))),
        median(linkFigure([](const LinkRun& r) { return r.workerCpuPercent; })),
        median(plainFigure([](const Jitter& j) { return j.medianPeriodMs; })),
        median(plainFigure([](const Jitter& j) { return j.medianUs; })),
        median(plainFigure([](const Jitter& j) { return j.p99Us; })),
        shortest(plainFigure([](const Jitter& j) { return j.shortestPeriodMs; })), median(ratios),
        ratios.size(), ratios.empty() ? 0.0 : *fewestRatio, ratios.empty() ? 0.0 : *mostRatio);
    return 0;
}
