// Waiting for another process to end, by a pid file descriptor (no polling of /proc).
#pragma once

#include <chrono>
#include <cstdint>

namespace kovra {

// How long a restarted instance waits for the previous one to write the profile and end.
inline constexpr std::chrono::milliseconds kRestartWaitTimeout{10000};

enum class ProcessWait { Ended, TimedOut, NotWaitable };

// NotWaitable when there is no such process (it has ended already) or it cannot be watched.
ProcessWait waitForProcessEnd(uint32_t pid, std::chrono::milliseconds timeout);

}  // namespace kovra
