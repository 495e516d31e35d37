#include "link/spin_margin.h"

#include <algorithm>

namespace kovra {

std::chrono::microseconds SpinMargin::value() const {
    const auto margin = std::chrono::ceil<std::chrono::microseconds>(recentLateness_) + kGuard;
    return std::clamp(margin, kFloor, kCeiling);
}

void SpinMargin::noteWakeUp(std::chrono::nanoseconds lateness) {
    recentLateness_ -= recentLateness_ / 16;
    // Later than the longest spin, the thread was kept off the processor (another task, or the
    // host taking the virtual processor): no spin would have saved that cycle, and spinning the
    // ceiling on every cycle after it would only burn the core.
    if (lateness <= kCeiling) recentLateness_ = std::max(recentLateness_, lateness);
}

}  // namespace kovra
