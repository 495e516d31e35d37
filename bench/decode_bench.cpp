// `kovra-cli decode` against the plainest way to go through the same file: reading it line by
// line without parsing (std::getline). One-hour log (180,000 cycles: 180 k "S" and 1.08 M "R"
// lines) and six-minute log, made here by the generator. Prints the time ratio (decode over
// reading) and the peak-memory ratio (one-hour over six-minute run); each figure is the best of
// three runs within this one run of the bench.
//   decode_bench [FOLDER]   (default: the system's temporary folder)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/log_generator.h"

extern char** environ;

namespace kovra {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int64_t kHourCycles = 180'000;
constexpr int64_t kSixMinuteCycles = 18'000;
constexpr int kRepeats = 3;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Reads the file line by line and does nothing with the lines; returns the milliseconds.
double readLines(const std::string& path, long& lineCount) {
    const auto start = Clock::now();
    std::ifstream in(path, std::ios::binary);
    std::string line;
    lineCount = 0;
    while (std::getline(in, line)) ++lineCount;
    return msSince(start);
}

struct ChildRun {
    double ms = 0;
    long peakKb = 0;
    int status = -1;
};

// kovra-cli decode LOG with its rows going to /dev/null, timed, with its peak resident memory.
ChildRun decode(const std::string& log) {
    char* argv[] = {const_cast<char*>(KOVRA_CLI_PATH), const_cast<char*>("decode"),
                    const_cast<char*>(log.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    ChildRun run;
    const auto start = Clock::now();
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) == 0) {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        run.ms = msSince(start);
        run.peakKb = usage.ru_maxrss;
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

ChildRun bestDecode(const std::string& log) {
    ChildRun best;
    for (int i = 0; i < kRepeats; ++i) {
        const ChildRun run = decode(log);
        if (i == 0 || run.ms < best.ms) best.ms = run.ms;
        best.peakKb = i == 0 ? run.peakKb : std::min(best.peakKb, run.peakKb);
        best.status = run.status;
    }
    return best;
}

}  // namespace
}  // namespace kovra

int main(int argc, char** argv) {
    using namespace kovra;
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path();
    const std::string hour = (folder / "kovra_decode_bench_hour.log").string();
    const std::string sixMinutes = (folder / "kovra_decode_bench_6min.log").string();
    if (!bench::writeLog(hour, kHourCycles) || !bench::writeLog(sixMinutes, kSixMinuteCycles)) {
        std::fprintf(stderr, "decode_bench: cannot write the logs in %s\n", folder.c_str());
        return 1;
    }

    long lines = 0;
    double readMs = 0;
    for (int i = 0; i < kRepeats; ++i) {
        const double ms = readLines(hour, lines);
        readMs = i == 0 ? ms : std::min(readMs, ms);
    }
    const ChildRun hourRun = bestDecode(hour);
    const ChildRun shortRun = bestDecode(sixMinutes);
    std::filesystem::remove(hour);
    std::filesystem::remove(sixMinutes);
    if (hourRun.status != 0 || shortRun.status != 0) {
        std::fprintf(stderr, "decode_bench: kovra-cli decode failed (%d, %d)\n", hourRun.status,
                     shortRun.status);
        return 1;
    }
    std::printf(
        "decode_bench: one-hour log, %ld lines: read line by line %.0f ms, decode %.0f ms, "
        "time ratio %.2fx (goal <= 3x); peak memory six-minute %ld KiB, one-hour %ld KiB, "
        "memory ratio %.3fx (goal <= 1.1x)\n",
        lines, readMs, hourRun.ms, hourRun.ms / readMs, shortRun.peakKb, hourRun.peakKb,
        static_cast<double>(hourRun.peakKb) / static_cast<double>(shortRun.peakKb));
    return 0;
}
