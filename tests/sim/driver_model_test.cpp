/*
 * Tests DriverModel, the simulated driver, by feeding it commands with applyCommand and then
 * stepping time with advance under a ModelSettings, reading results from telemetryWords (indexed
 * by the constants below) and from motor(n). The cases cover speed ramps and clamping, standing
 * without Operation, position counting per model, phase outputs, supply sag under load, the
 * communication time-out latch, a per-motor overcurrent latch and seeded noise. Each test builds
 * its own model, so no state is shared between tests.
 */
#include "sim/driver_model.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "link/wire_codec.h"

namespace kovra::sim {
namespace {

// Fixed step used by run: 0.01 s, so one simulated second is 100 calls to advance.
constexpr double kStepS = 0.01;

// Word indices in TelemetryWords.
constexpr int kStatus = 0;
constexpr int kSupply = 1;
constexpr int kErrorsInputs = 2;
constexpr int kErrorsOutputs = 3;
constexpr int kSpeed1 = 4;
constexpr int kSpeed2 = 5;
constexpr int kPosition1 = 6;
constexpr int kCurrent1 = 8;

// Bits as these tests read them from the status word and from the two error words.
constexpr uint16_t kStatusRunning = 0x08;
constexpr uint16_t kStatusError = 0x10;
constexpr uint16_t kCommunicationError = 0x80;  // bit 7 of either motor's error word
constexpr uint16_t kOvercurrentError = 0x10;
constexpr uint16_t kOutError = 0x0200;

// Ramps used by default: the full span in 1 s up, 0.5 s to stop, and a commTimeoutS of 0, which
// the time-out test shows switches the communication watch off.
const ModelSettings kOneSecondRamps{
    .accelerationTimeS = 1.0, .decelerationTimeS = 1.0, .stopTimeS = 0.5, .commTimeoutS = 0.0};

void run(DriverModel& model, double seconds, const ModelSettings& settings = kOneSecondRamps) {
    // The 1e-9 margin keeps accumulated rounding of 0.01 from adding a step: run(model, 0.2) makes
    // exactly 20 steps, not 21.
    for (double t = 0; t < seconds - 1e-9; t += kStepS) model.advance(kStepS, settings);
}

int16_t speed(const DriverModel& model, int word) {
    // Words are unsigned 16-bit, so the cast restores signed speeds: a stored 65536 - 600 reads
    // back as -600.
    return static_cast<int16_t>(model.telemetryWords()[word]);
}

TEST(DriverModel, SpeedRampsByTheAccelerationAndStopTimes) {
    DriverModel model(kModelRx11, 1);
    model.applyCommand(kControlOperation, 1000, -4000);
    run(model, 0.2);
    // 3000 rpm per second: 600 rpm after 0.2 s; Motor2's command is clamped to -3000.
    EXPECT_EQ(speed(model, kSpeed1), 600);
    EXPECT_EQ(speed(model, kSpeed2), -600);
    EXPECT_GT(model.motor(0).currentA, 0.0);
    // Motor1 reaches 1000 about a third of a second in, while Motor2 needs 1 s for 3000; at 1.2 s
    // in total both have arrived.
    run(model, 1.0);
    EXPECT_EQ(speed(model, kSpeed1), 1000);
    EXPECT_EQ(speed(model, kSpeed2), -3000);
    EXPECT_TRUE(model.telemetryWords()[kStatus] & kStatusRunning);

    // Operation off: down at 6000 rpm per second (0.5 s for the whole span), coasting.
    model.applyCommand(0, 1000, -4000);
    // 1000 - 6000 x 0.1 = 400 rpm, with no current drawn while coasting down.
    run(model, 0.1);
    EXPECT_EQ(speed(model, kSpeed1), 400);
    EXPECT_EQ(model.motor(0).currentA, 0.0);
    // Another 0.5 s covers Motor2's longest descent, 3000 / 6000 = 0.5 s.
    run(model, 0.5);
    EXPECT_EQ(speed(model, kSpeed1), 0);
    EXPECT_EQ(speed(model, kSpeed2), 0);
    EXPECT_FALSE(model.telemetryWords()[kStatus] & kStatusRunning);
}

TEST(DriverModel, MotorsStandWithoutOperation) {
    DriverModel model(kModelRx11, 1);
    model.applyCommand(0, 3000, 3000);
    run(model, 0.5);
    EXPECT_EQ(speed(model, kSpeed1), 0);
    EXPECT_EQ(model.telemetryWords()[kCurrent1], 0);
    EXPECT_FALSE(model.motor(0).brakeReleased);
    // Brake release alone frees a standing motor without turning it.
    model.applyCommand(kControlBrakeRelease, 3000, 3000);
    run(model, 0.1);
    EXPECT_TRUE(model.motor(0).brakeReleased);
    EXPECT_EQ(speed(model, kSpeed1), 0);
    EXPECT_EQ(model.telemetryWords()[kStatus] & 0x07, 0x02);  // Brake release echoed
}

// At 60 rpm, 0.25 s gives about 1024 counts, so one turn is about 4096 counts; 16 turns add 65536,
// which the 16-bit word wraps back to the same value.
TEST(DriverModel, Rx11CountsEncoderPositionWrappingAt16Bits) {
    DriverModel model(kModelRx11, 1);
    const ModelSettings instant{.accelerationTimeS = 0, .decelerationTimeS = 0, .stopTimeS = 0};
    model.applyCommand(kControlOperation, 60, 0);  // one turn a second
    model.advance(0.25, instant);
    EXPECT_NEAR(model.telemetryWords()[kPosition1], 1024, 1);
    model.advance(16.0, instant);  // 16 more turns: 65536 counts, back to the same word
    EXPECT_NEAR(model.telemetryWords()[kPosition1], 1024, 1);
}

TEST(DriverModel, Rx12CyclesHallStatesOneToSix) {
    DriverModel model(kModelRx12, 1);
    const ModelSettings instant{.accelerationTimeS = 0, .decelerationTimeS = 0, .stopTimeS = 0};
    model.applyCommand(kControlOperation, 1, 0);
    // 1 rpm with 4 pole pairs: 24 hall steps a turn, one every 2.5 s; sampled mid-step.
    model.advance(1.25, instant);
    std::vector<uint16_t> states;
    for (int i = 0; i < 8; ++i) {
        states.push_back(model.telemetryWords()[kPosition1]);
        model.advance(2.5, instant);
    }
    // The seventh and eighth samples show the state wrapping from 6 back to 1.
    EXPECT_EQ(states, (std::vector<uint16_t>{1, 2, 3, 4, 5, 6, 1, 2}));
}

// 200 steps of 5 ms make one second, one full turn at 60 rpm; bits 10 and 11 of the outputs word
// hold Motor1's two phase outputs.
TEST(DriverModel, PhaseOutputsToggleWithRotation) {
    DriverModel model(kModelRx11, 1);
    model.applyCommand(kControlOperation, 60, 0);
    std::set<uint16_t> phases;
    for (int i = 0; i < 200; ++i) {
        model.advance(0.005, kOneSecondRamps);
        phases.insert((model.telemetryWords()[kErrorsOutputs] >> 10) & 0x3);
    }
    EXPECT_EQ(phases.size(), 4u);  // all four A/B states of Motor1
}

// The supply word reads 2400 at rest and must drop below 2390 but stay above 2000 with both motors
// at 3000 rpm.
TEST(DriverModel, SupplySagsUnderLoad) {
    DriverModel model(kModelRx11, 1);
    EXPECT_EQ(model.telemetryWords()[kSupply], 2400);
    model.applyCommand(kControlOperation, 3000, 3000);
    run(model, 0.5);
    EXPECT_LT(model.telemetryWords()[kSupply], 2390);
    EXPECT_GT(model.telemetryWords()[kSupply], 2000);
}

struct TimeoutCase {
    const char* name;
    double timeoutS;
    uint8_t lastControl;
    bool expectError;
};

// Each case first runs 0.9 s with no error, then 0.3 s more, crossing 1 s; only the first case,
// with the watch on and no end-of-link command, sets the error bits.
TEST(DriverModel, CommunicationTimeOutStopsBothMotorsUntilErrorReset) {
    const TimeoutCase cases[] = {
        {"silence past the time-out", 1.0, kControlOperation, true},
        {"watch switched off", 0.0, kControlOperation, false},
        {"after the end-of-link command", 1.0, kControlEndOfLink, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DriverModel model(kModelRx11, 1);
        ModelSettings settings = kOneSecondRamps;
        settings.commTimeoutS = c.timeoutS;
        model.applyCommand(c.lastControl, 1000, 1000);
        run(model, 0.9, settings);
        EXPECT_EQ(model.telemetryWords()[kErrorsInputs] & kCommunicationError, 0);
        run(model, 0.3, settings);
        const auto words = model.telemetryWords();
        EXPECT_EQ((words[kErrorsInputs] & kCommunicationError) != 0, c.expectError);
        EXPECT_EQ((words[kErrorsOutputs] & kCommunicationError) != 0, c.expectError);
        EXPECT_EQ((words[kStatus] & kStatusError) != 0, c.expectError);
    }
    DriverModel model(kModelRx11, 1);
    ModelSettings settings = kOneSecondRamps;
    settings.commTimeoutS = 1.0;
    model.applyCommand(kControlOperation, 1000, 0);
    run(model, 1.5, settings);
    // With the watch tripped at 1 s, Motor1 is already slowing below its 1000 rpm command by 1.5
    // s.
    EXPECT_LT(model.motor(0).speedRpm, 1000.0);  // stopping since the time-out
    // Commands again, but the error stays latched until Error reset.
    model.applyCommand(kControlOperation, 1000, 0);
    run(model, 0.5, settings);
    // Fresh commands do not restart the motor while the error is latched.
    EXPECT_EQ(speed(model, kSpeed1), 0);
    // Error reset together with Operation clears the error and lets the motor ramp up again.
    model.applyCommand(kControlOperation | kControlErrorReset, 1000, 0);
    run(model, 0.5, settings);
    EXPECT_EQ(model.telemetryWords()[kErrorsInputs] & kCommunicationError, 0);
    EXPECT_GT(speed(model, kSpeed1), 0);
}

// The 0xFC mask keeps only the upper six error bits; an overcurrent raised on Motor1 stops it and
// sets kOutError, while Motor2 keeps its 1000 rpm.
TEST(DriverModel, OvercurrentLatchesOnOneMotor) {
    DriverModel model(kModelRx11, 1);
    model.applyCommand(kControlOperation, 1000, 1000);
    run(model, 0.5);
    model.raiseError(0, MotorError::Overcurrent);
    run(model, 0.5);
    auto words = model.telemetryWords();
    EXPECT_EQ(words[kErrorsInputs] & 0xFC, kOvercurrentError);
    EXPECT_EQ(words[kErrorsOutputs] & 0xFC, 0);  // Motor2 is fine and keeps turning
    EXPECT_TRUE(words[kErrorsOutputs] & kOutError);
    EXPECT_EQ(speed(model, kSpeed1), 0);
    EXPECT_EQ(speed(model, kSpeed2), 1000);
    // A single step with Error reset clears both the error bits and kOutError.
    model.applyCommand(kControlErrorReset, 0, 0);
    model.advance(kStepS, kOneSecondRamps);
    words = model.telemetryWords();
    EXPECT_EQ(words[kErrorsInputs] & 0xFC, 0);
    EXPECT_FALSE(words[kErrorsOutputs] & kOutError);
}

// Models a and b share seed 7 and must match at every one of 50 steps; c, on seed 8, must differ
// at least once.
TEST(DriverModel, SameSeedGivesTheSameNoise) {
    DriverModel a(kModelRx12, 7), b(kModelRx12, 7), c(kModelRx12, 8);
    bool differs = false;
    for (DriverModel* model : {&a, &b, &c}) model->applyCommand(kControlOperation, 1500, -700);
    for (int i = 0; i < 50; ++i) {
        for (DriverModel* model : {&a, &b, &c}) model->advance(kStepS, kOneSecondRamps);
        ASSERT_EQ(a.telemetryWords(), b.telemetryWords());
        differs = differs || a.telemetryWords() != c.telemetryWords();
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace kovra::sim
