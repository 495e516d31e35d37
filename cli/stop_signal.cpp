#include "cli/stop_signal.h"

#include <atomic>
#include <csignal>
#include <cstdio>

namespace kovra::cli {

namespace {

// Set by the signal handler; read by the command's loop or by its parameter page.
std::atomic<int> stopRequested_{0};
// Set by the command's main thread when standard output takes no more; read by the same.
std::atomic<int> outputBroken_{0};

void requestStop(int) { stopRequested_ = 1; }

}  // namespace

void catchStopSignals() {
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    std::signal(SIGHUP, requestStop);
    std::signal(SIGPIPE, SIG_IGN);
}

bool stopSignalled() { return stopRequested_.load() != 0; }

bool writeOut(std::string_view text) {
    if (outputBroken_.load() != 0) return false;
    const bool written =
        std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    if (!written) outputBroken_ = 1;
    return written;
}

bool outputBroken() { return outputBroken_.load() != 0; }

bool stopRequested() { return stopSignalled() || outputBroken(); }

}  // namespace kovra::cli
