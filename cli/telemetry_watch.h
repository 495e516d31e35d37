// Whether the driver answers, watched from a command's main thread by the count of valid
// telemetry frames. Acknowledgements alone do not count: a driver whose every frame fails its
// checksum tells nothing about its state.
#pragma once

#include <chrono>
#include <cstdint>

namespace kovra::cli {

// Longest time without a valid telemetry frame, from linking or from the last one.
inline constexpr std::chrono::seconds kTelemetrySilenceLimit{2};

class TelemetryWatch {
public:
    enum class State { Answering, NeverAnswered, WentSilent };

    // Starts the clock; made the moment the link is up.
    TelemetryWatch();
    State check();
    // Says on stderr what a state other than Answering means and returns the exit code for it.
    static int report(State state);

private:
    uint64_t framesSeen_;
    bool everAnswered_ = false;
    std::chrono::steady_clock::time_point lastChange_;
};

}  // namespace kovra::cli
