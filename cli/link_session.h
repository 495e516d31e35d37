// The command line's one link, opened and closed by the same session as the window's Connect and
// Disconnect, so the driver sees the same exchange. A command opens it with the motion command
// to repeat and closes it with the motion whose speeds the frame without control bits keeps.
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
// Does nothing when no session is open.
void closeSession(const MotionSettings& motion, const std::function<void()>& beforeEndOfLink);

}  // namespace kovra::cli
