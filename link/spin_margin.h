// How long before its due time the send thread stops sleeping and spins. A sleeping thread is
// woken some microseconds late, and how late depends on the machine and its load: the margin
// follows the lateness the recent wake-ups showed, so the spin costs what the wake-ups need
// instead of a fixed worst case on every cycle.
#pragma once

#include <chrono>

namespace kovra {

class SpinMargin {
public:
    // Above the lateness seen, for a wake-up a little later than any recent one.
    static constexpr std::chrono::microseconds kGuard{10};
    // A spin shorter than this saves next to nothing and misses the first late wake-up.
    static constexpr std::chrono::microseconds kFloor{20};
    // 1% of a core at the 20 ms period; a wake-up later than this makes one long cycle.
    static constexpr std::chrono::microseconds kCeiling{200};

    std::chrono::microseconds value() const;
    // The lateness of the cycle's wake-up from sleep. A late one within the ceiling raises the
    // margin at once; the margin then falls back by a sixteenth each cycle, about a second from
    // the ceiling to the floor.
    void noteWakeUp(std::chrono::nanoseconds lateness);

private:
    // Starts at the ceiling: nothing is known yet about this machine's wake-ups.
    std::chrono::nanoseconds recentLateness_ = kCeiling;
};

}  // namespace kovra
