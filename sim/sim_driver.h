// The simulated driver: serves one pseudo-terminal master on a thread of its own, answering the
// PC's motion commands with the acknowledgement and six telemetry frames and its parameter
// requests with OK or NG replies, while the motor model runs on elapsed time.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <thread>

#include "link/model_facts.h"

namespace kovra::sim {

// Faults the driver can be told to show. Times count from the start of the engine, in real time.
struct SimFaults {
    int badChecksumEvery = 0;  // every Nth telemetry frame carries a wrong checksum; 0: none
    int shortFrameEvery = 0;   // every Nth telemetry frame is cut short (9 characters); 0: none
    std::optional<std::chrono::milliseconds> silentAfter;  // from then on, answer nothing
    std::chrono::milliseconds replyDelay{0};               // wait before every answer
    bool malformedParamReplies = false;                    // OK replies carry "?" where "*" belongs
    bool ngAllParams = false;                              // refuse every parameter request
    std::set<int> ngParamAddresses;                        // refuse requests for these addresses
    std::optional<std::chrono::milliseconds> motor1OvercurrentAt;
    // From then on, stop draining the line: the PC's writes back up until they fail.
    std::optional<std::chrono::milliseconds> stopReadingAfter;
};

struct SimOptions {
    ModelKind model = kModelRx11;
    uint32_t seed = 1;
    // Model seconds per real second: ramps and the communication time-out run this much faster.
    double timeScale = 1.0;
    SimFaults faults;
};

class SimDriver {
public:
    // Starts serving `fd` at once; the caller keeps the descriptor open until this is destroyed.
    SimDriver(int fd, SimOptions options);
    ~SimDriver();
    SimDriver(const SimDriver&) = delete;
    SimDriver& operator=(const SimDriver&) = delete;

    // From the next frame on, the driver is one of `model`: its parameter set and its position
    // units. Each model keeps the parameters written to it. The window's demo driver follows the
    // model selected at Connect, as the engineer would plug in that driver.
    void useModel(ModelKind model) { model_.store(model); }

private:
    void run(int fd, SimOptions options);

    // Written by the destructor (owner's thread), read by the engine thread.
    std::atomic<int32_t> stopRequested_{0};
    // Written by useModel (owner's thread), read by the engine thread before every answer.
    std::atomic<ModelKind> model_;
    std::thread thread_;
};

}  // namespace kovra::sim
