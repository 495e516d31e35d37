#include "cli/stop_signal.h"

#include <atomic>
#include <csignal>

namespace kovra::cli {

namespace {

// Set by the signal handler; read by the command's loop or by its parameter page.
std::atomic<int> stopRequested{0};

void requestStop(int) { stopRequested = 1; }

}  // namespace

void catchStopSignals() {
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
}

bool stopSignalled() { return stopRequested.load() != 0; }

}  // namespace kovra::cli
