// Opening and closing the link from the command line in the order the program's Connect and
// Disconnect use, so the driver sees the same exchange: the first frame is stored before the send
// thread starts, the receive thread starts a second later, and the link ends with a frame
// without control bits for 100 ms, then the end-of-link command for 100 ms.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "link/comm_worker.h"

namespace kovra::cli {

struct MotionSettings {
    uint8_t controlBits = 0;
    int16_t speed1 = 0;
    int16_t speed2 = 0;
};

// Returns the process exit code to use on failure (after printing why), or 0 when linked.
int openSession(const std::string& port, const MotionSettings& motion,
                const WorkerContext& context);
// `beforeEndOfLink` runs after the frame without control bits went out (the log closes there).
void closeSession(const MotionSettings& motion, const std::function<void()>& beforeEndOfLink);

}  // namespace kovra::cli
