#include "link/spin_margin.h"

#include <algorithm>

namespace kovra {

std::chrono::microseconds SpinMargin::value() const {
    const auto margin = std::chrono::ceil<std::chrono::microseconds>(recentLateness_) + kGuard;
    return std::clamp(margin, kFloor, kCeiling);
}

void SpinMargin::noteWakeUp(std::chrono::nanoseconds lateness) {
    const auto decayed = recentLateness_ - recentLateness_ / 16;
    recentLateness_ = std::min<std::chrono::nanoseconds>(std::max(lateness, decayed), kCeiling);
}

}  // namespace kovra
