#include "link/timing.h"

#include <cerrno>
#include <ctime>

namespace kovra {

void sleepUntil(LinkClock::time_point deadline) {
    // steady_clock is CLOCK_MONOTONIC on Linux, so its epoch is the one clock_nanosleep expects.
    const auto sinceEpoch = deadline.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    const timespec wake{static_cast<time_t>(seconds.count()),
                        static_cast<long>(std::chrono::nanoseconds(sinceEpoch - seconds).count())};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
    }
}

void waitFor(std::chrono::microseconds duration) { sleepUntil(LinkClock::now() + duration); }

}  // namespace kovra
