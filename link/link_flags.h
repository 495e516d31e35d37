// The link-wide flags through which the main window starts and stops the workers and parameter
// access suspends the cyclic exchange. Each is an atomic: one side polls what the other sets.
#pragma once

#include <atomic>
#include <cstdint>
#include <limits>

namespace kovra {

// 1: the send thread sends nothing. Written by link control, parameter access and the send
// thread (on a write failure); read by the send thread.
extern std::atomic<int32_t> cyclicPaused;
// 1 while the send thread should run. Written by link control and the send thread; read by the
// send thread and the stop sequence.
extern std::atomic<int32_t> txRunning;
// 1 while the receive thread should run. Same writers; read by the receive thread and the stop
// sequence.
extern std::atomic<int32_t> rxRunning;
// 0 = link up, -1 = link down. Written by link control; read by link control, parameter access
// and the Motor Control page.
extern std::atomic<int32_t> linkState;
// 1 while Connect is pressed in and the port is open. Written by link control; read by the
// Parameter Settings and Pulse Monitor pages.
extern std::atomic<int32_t> linkConnected;
// 0 = no reply yet, 1 = OK, 2 = NG, 3 = malformed. Written by the receive thread (1..3) and by
// link control and parameter access (0); polled by parameter access.
extern std::atomic<int32_t> paramReplyStatus;
// Value of the last well-formed read reply; stored by the receive thread before it sets
// paramReplyStatus to 1, read by parameter access after seeing 1.
extern std::atomic<uint16_t> paramReadValue;

// Frames that crossed the line since the program started, for summaries and the soak benchmark:
// every motion command written whole (counted by the send thread) and every telemetry frame with
// a valid checksum (counted by the receive thread). Read by anyone.
extern std::atomic<uint64_t> motionCommandsSent;
extern std::atomic<uint64_t> telemetryFramesReceived;
// The shortest time between two consecutive sends (the send thread's write calls) since
// the send thread last started, in microseconds; kNoSendGap until two commands went out. Written
// by the send thread; read by anyone (the command line's summary, the scale benchmark).
extern std::atomic<int64_t> shortestSendGapUs;
inline constexpr int64_t kNoSendGap = std::numeric_limits<int64_t>::max();

inline constexpr int32_t kParamReplyNone = 0;
inline constexpr int32_t kParamReplyOk = 1;
inline constexpr int32_t kParamReplyNg = 2;
inline constexpr int32_t kParamReplyMalformed = 3;

}  // namespace kovra
