#include "link/spin_margin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace kovra {
namespace {

using namespace std::chrono_literals;

struct Case {
    const char* name;
    std::vector<std::chrono::nanoseconds> wakeUps;  // lateness of each cycle's last wake-up
    std::chrono::microseconds expected;
};

TEST(SpinMarginTest, FollowsTheLatenessOfRecentWakeUpsWithinItsBounds) {
    const std::vector<Case> cases = {
        {"NothingSeenYet", {}, SpinMargin::kCeiling},
        {"QuietWakeUpsFallToTheFloor", std::vector<std::chrono::nanoseconds>(200, 3us),
         SpinMargin::kFloor},
        {"ALateWakeUpRaisesItAtOnce",
         [] {
             std::vector<std::chrono::nanoseconds> wakeUps(200, 3us);
             wakeUps.push_back(90us);
             return wakeUps;
         }(),
         90us + SpinMargin::kGuard},
        {"AWakeUpTooLateForAnySpinLeavesItAsItWas",
         [] {
             std::vector<std::chrono::nanoseconds> wakeUps(200, 3us);
             wakeUps.push_back(5ms);
             return wakeUps;
         }(),
         SpinMargin::kFloor},
    };
    for (const Case& c : cases) {
        SpinMargin margin;
        for (const auto lateness : c.wakeUps) margin.noteWakeUp(lateness);
        EXPECT_EQ(margin.value(), c.expected) << c.name;
    }
}

// A burst of late wake-ups on a busy machine passes: the spin shrinks back within seconds, and
// never below what a recent wake-up needed.
TEST(SpinMarginTest, DecaysAfterALateWakeUpWithoutDroppingBelowRecentLateness) {
    SpinMargin margin;
    margin.noteWakeUp(SpinMargin::kCeiling);
    auto previous = margin.value();
    int cycles = 0;
    for (; margin.value() > SpinMargin::kFloor && cycles < 1000; ++cycles) {
        margin.noteWakeUp(2us);
        EXPECT_LE(margin.value(), previous) << cycles;
        previous = margin.value();
    }
    EXPECT_LT(cycles, 100);  // two seconds of 20 ms cycles
    EXPECT_GT(cycles, 25);   // a spike is remembered for half a second at least
}

}  // namespace
}  // namespace kovra
