// The whole link against the simulated driver: the program's send and receive threads on one
// side of a pseudo-terminal, the driver model on the other.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "link/driver_telemetry.h"
#include "link/motion_command.h"
#include "link/serial_link.h"
#include "link/wire_codec.h"
#include "sim/simulated_port.h"
#include "support/running_link.h"

namespace kovra {
namespace {

using namespace std::chrono_literals;

// Polls `condition` until it holds or `limit` passes.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(10ms);
    }
    return condition();
}

int32_t speed1() { return driverTelemetry.channels[kChannelSpeed1].load(); }

TEST(LinkWithSim, MotorRampsUpWithOperationAndBackDownWithout) {
    sim::SimOptions options;
    options.timeScale = 10;  // a 1 s ramp takes 0.1 s
    auto sim = sim::openSimulatedPort(options);
    ASSERT_TRUE(sim.port) << "pty: " << sim.systemError;
    auto link = std::make_unique<test::RunningLink>(sim.port->path(), kControlOperation, 1000, 0);
    ASSERT_TRUE(link->ok());

    EXPECT_TRUE(eventually([] { return speed1() == 1000; }, 3s)) << speed1();
    EXPECT_EQ(driverTelemetry.channels[kChannelStatusBits].load(), 1);      // Operation echoed
    EXPECT_EQ(driverTelemetry.channels[kChannelStatusBits + 3].load(), 1);  // Running

    storeMotionFrame(buildMotionCommand(0, 1000, 0));
    EXPECT_TRUE(eventually([] { return speed1() == 0; }, 3s)) << speed1();
    EXPECT_EQ(driverTelemetry.channels[kChannelStatusBits].load(), 0);

    link.reset();
    EXPECT_EQ(activeLink, nullptr);
}

}  // namespace
}  // namespace kovra
