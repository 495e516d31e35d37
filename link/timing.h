// Time bounds of the link, on the monotonic clock. Waits sleep until their deadline instead of
// spinning: same periods and time-outs, no core burnt.
#pragma once

#include <chrono>
#include <cstdint>

namespace kovra {

using LinkClock = std::chrono::steady_clock;

inline constexpr std::chrono::microseconds kReadTimeout{1'000'000};
inline constexpr std::chrono::microseconds kWriteTimeout{1'000'000};
// The send cycle, from the start of one send to the start of the next.
inline constexpr std::chrono::microseconds kCyclePeriod{20'000};

// Waits `duration`; meant for the 10 ms to 1 s waits of link control and parameter access.
void waitFor(std::chrono::microseconds duration);

// Sleeps until `deadline` on the absolute monotonic clock, so the wake-up does not drift by the
// time spent computing the remainder.
void sleepUntil(LinkClock::time_point deadline);

}  // namespace kovra
