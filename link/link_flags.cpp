/*
 * Defines the link-wide flags at their starting values: link down (-1), nothing running or paused,
 * no reply, counters at zero, no send gap yet.
 */
#include "link/link_flags.h"

namespace kovra {

std::atomic<int32_t> cyclicPaused{0};
std::atomic<int32_t> txRunning{0};
std::atomic<int32_t> rxRunning{0};
std::atomic<int32_t> linkState{-1};
std::atomic<int32_t> linkConnected{0};
std::atomic<int32_t> paramReplyStatus{0};
std::atomic<uint16_t> paramReadValue{0};
std::atomic<uint64_t> motionCommandsSent{0};
std::atomic<uint64_t> telemetryFramesReceived{0};
std::atomic<int64_t> shortestSendGapUs{kNoSendGap};

}  // namespace kovra
