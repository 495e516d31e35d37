/*
 * Watches, from the main thread, whether the shared telemetryFramesReceived counter moves. check
 * compares the counter with the count last seen and with the time of its last change. report turns
 * the resulting state into a message on stderr and an exit code. The clock starts at construction.
 */
#include "cli/telemetry_watch.h"

#include <cstdio>

#include "cli/exit_codes.h"
#include "link/link_flags.h"

namespace kovra::cli {

TelemetryWatch::TelemetryWatch()
    : framesSeen_(telemetryFramesReceived.load()), lastChange_(std::chrono::steady_clock::now()) {}

TelemetryWatch::State TelemetryWatch::check() {
    const auto now = std::chrono::steady_clock::now();
    const uint64_t frames = telemetryFramesReceived.load();
    // Any change of the count, not only a rise, counts as an answer and restarts the silence
    // window.
    if (frames != framesSeen_) {
        framesSeen_ = frames;
        everAnswered_ = true;
        lastChange_ = now;
        return State::Answering;
    }
    if (now - lastChange_ < kTelemetrySilenceLimit) return State::Answering;
    // everAnswered_ tells a driver that fell silent from one never heard from. A count unchanged
    // since construction for 2 s gives NeverAnswered.
    return everAnswered_ ? State::WentSilent : State::NeverAnswered;
}

int TelemetryWatch::report(State state) {
    const long long seconds = kTelemetrySilenceLimit.count();
    switch (state) {
        case State::NeverAnswered:
            std::fprintf(stderr,
                         "The driver did not answer: no valid telemetry frame within %lld s of "
                         "linking.\n",
                         seconds);
            return kExitFailure;
        case State::WentSilent:
            std::fprintf(stderr,
                         "The driver stopped answering: no valid telemetry frame for %lld s.\n",
                         seconds);
            return kExitLinkLost;
        case State::Answering:
            break;
    }
    return kExitOk;
}

}  // namespace kovra::cli
