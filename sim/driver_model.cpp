#include "sim/driver_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "link/driver_telemetry.h"
#include "link/wire_codec.h"
#include "sim/driver_constants.h"

namespace kovra::sim {
namespace {

// Every position output (encoder counts, hall states, A/B phases) repeats after this many turns,
// so keeping the turn count within it loses nothing and keeps the double precise.
constexpr double kPositionPeriodRevs =
    65536.0 / kEncoderCountsPerRev;  // 16 turns: 16 bits of encoder counts

// Below this a motor counts as standing.
constexpr double kStandstillRpm = 0.5;

constexpr uint16_t kDrivePowerLowVoltage = 0x01;
constexpr uint16_t kOutRunning = 0x0100;
constexpr uint16_t kOutError = 0x0200;
constexpr int kMotor1PhaseShift = 10;  // OUT3 (A) and OUT4 (B)
constexpr int kMotor2PhaseShift = 12;  // OUT5 (A) and OUT6 (B)

// Speed change per second for a ramp time covering the whole span; 0 means at once.
double rampRate(double timeS) {
    return timeS > 0.0 ? kMaxSpeedRpm / timeS : std::numeric_limits<double>::infinity();
}

double approach(double value, double target, double maxStep) {
    if (value < target) return std::min(value + maxStep, target);
    return std::max(value - maxStep, target);
}

uint16_t scaled(double value, double unitsPerOne) {
    return static_cast<uint16_t>(std::clamp(std::lround(value * unitsPerOne), 0L, 65535L));
}

// A/B quadrature of one motor, A leading B when turning forward, as two bits.
uint16_t phaseBits(const MotorState& motor) {
    const auto quarter =
        static_cast<int64_t>(std::floor(motor.revolutions * kPhasePulsesPerRev * 4));
    switch (((quarter % 4) + 4) % 4) {
        case 1:
            return 0b01;
        case 2:
            return 0b11;
        case 3:
            return 0b10;
        default:
            return 0b00;
    }
}

}  // namespace

DriverModel::DriverModel(ModelKind model, uint32_t seed)
    : model_(model), random_(seed), supplyVoltageV_(kSupplyVoltageV) {}

void DriverModel::applyCommand(uint8_t controlBits, int16_t speed1, int16_t speed2) {
    controlBits_ = controlBits;
    motors_[0].commandedRpm = std::clamp<double>(speed1, -kMaxSpeedRpm, kMaxSpeedRpm);
    motors_[1].commandedRpm = std::clamp<double>(speed2, -kMaxSpeedRpm, kMaxSpeedRpm);
    if (controlBits & kControlErrorReset) {
        for (MotorState& motor : motors_) motor.errorBits = 0;
    }
    // After the end-of-link command the PC is gone on purpose: silence is no fault then.
    commWatchArmed_ = (controlBits & kControlEndOfLink) == 0;
    secondsSinceTraffic_ = 0.0;
}

void DriverModel::noteTraffic() { secondsSinceTraffic_ = 0.0; }

void DriverModel::raiseError(int motor, MotorError error) {
    motors_[motor].errorBits |= static_cast<uint8_t>(error);
}

bool DriverModel::enabled(const MotorState& motor) const {
    return (controlBits_ & kControlOperation) != 0 && motor.errorBits == 0;
}

bool DriverModel::running() const {
    return std::any_of(motors_.begin(), motors_.end(), [this](const MotorState& motor) {
        return enabled(motor) || std::fabs(motor.speedRpm) >= kStandstillRpm;
    });
}

void DriverModel::advance(double seconds, const ModelSettings& settings) {
    if (seconds <= 0.0) return;
    watchCommunication(seconds, settings.commTimeoutS);
    double totalCurrentA = 0.0;
    for (MotorState& motor : motors_) {
        advanceMotor(motor, seconds, settings);
        totalCurrentA += motor.currentA;
    }
    supplyVoltageV_ = kSupplyVoltageV - kSupplySagVPerA * totalCurrentA + noise(0.02);
    for (MotorState& motor : motors_) {
        const bool energised = motor.currentA > 0.0;
        motor.inputVoltageV =
            energised ? std::min(supplyVoltageV_,
                                 supplyVoltageV_ * std::fabs(motor.speedRpm) / kMaxSpeedRpm +
                                     kWindingResistanceOhm * motor.currentA)
                      : 0.0;
    }
}

void DriverModel::watchCommunication(double seconds, double timeoutS) {
    if (!commWatchArmed_ || timeoutS <= 0.0) return;
    secondsSinceTraffic_ += seconds;
    if (secondsSinceTraffic_ <= timeoutS) return;
    for (int i = 0; i < kMotorCount; ++i) raiseError(i, MotorError::Communication);
    commWatchArmed_ = false;
}

void DriverModel::advanceMotor(MotorState& motor, double seconds, const ModelSettings& settings) {
    const bool on = enabled(motor);
    const double target = on ? motor.commandedRpm : 0.0;
    const bool slowingDown =
        std::fabs(target) < std::fabs(motor.speedRpm) || target * motor.speedRpm < 0.0;
    const double rampTimeS = !on           ? settings.stopTimeS
                             : slowingDown ? settings.decelerationTimeS
                                           : settings.accelerationTimeS;
    const double before = motor.speedRpm;
    const double rate = rampRate(rampTimeS);
    motor.speedRpm = approach(before, target, rate * seconds);
    // The ramp may end within the step; the rest of the step runs at the new speed.
    const double rampS = std::isinf(rate) ? 0.0 : std::fabs(motor.speedRpm - before) / rate;
    const double rpmSeconds =
        (before + motor.speedRpm) / 2.0 * rampS + motor.speedRpm * (seconds - rampS);
    motor.revolutions += rpmSeconds / 60.0;
    motor.revolutions = std::fmod(motor.revolutions, kPositionPeriodRevs);
    if (motor.revolutions < 0.0) motor.revolutions += kPositionPeriodRevs;

    const bool turning = std::fabs(motor.speedRpm) >= kStandstillRpm;
    motor.brakeReleased = on || turning || (controlBits_ & kControlBrakeRelease) != 0;
    if (!on) {
        // With Operation off or an error latched the output stage is off: the motor coasts.
        motor.currentA = 0.0;
        return;
    }
    const double accelerationRpmPerS = std::fabs(motor.speedRpm - before) / seconds;
    const double currentA = (turning ? kRunCurrentA : kHoldCurrentA) +
                            kFullSpeedLoadCurrentA * std::fabs(motor.speedRpm) / kMaxSpeedRpm +
                            kAccelCurrentA * accelerationRpmPerS / kMaxSpeedRpm + noise(0.1);
    motor.currentA = std::clamp(currentA, 0.0, kMaxCurrentA);
}

double DriverModel::noise(double amplitude) {
    // Three steps drawn straight from the engine, so a seed gives the same sequence everywhere.
    return amplitude * (static_cast<int>(random_() % 3) - 1);
}

uint16_t DriverModel::positionWord(const MotorState& motor) const {
    if (modelFacts(model_).position == PositionSensor::Encoder) {
        return static_cast<uint16_t>(
            static_cast<int64_t>(std::floor(motor.revolutions * kEncoderCountsPerRev)) & 0xFFFF);
    }
    const auto step =
        static_cast<int64_t>(std::floor(motor.revolutions * kPolePairs * kHallStates));
    return static_cast<uint16_t>(step % kHallStates + 1);
}

TelemetryWords DriverModel::telemetryWords() const {
    uint16_t status = 0;
    if (controlBits_ & kControlOperation) status |= wordBit(kStatusEchoOperation);
    if (controlBits_ & kControlBrakeRelease) status |= wordBit(kStatusEchoBrakeRelease);
    if (controlBits_ & kControlErrorReset) status |= wordBit(kStatusEchoErrorReset);
    const bool anyError = motors_[0].errorBits != 0 || motors_[1].errorBits != 0 ||
                          supplyVoltageV_ < kLowVoltageEmergencyV;
    if (running()) status |= wordBit(kStatusRunning);
    if (anyError) status |= wordBit(kStatusError);
    if (supplyVoltageV_ < kLowVoltageWarningV) status |= wordBit(kStatusLowVoltageWarning);
    if (supplyVoltageV_ < kLowVoltageV) status |= wordBit(kStatusLowVoltage);
    if (supplyVoltageV_ < kLowVoltageEmergencyV) status |= wordBit(kStatusLowVoltageEmergency);

    // The inputs IN1 to IN8 (bits 8 to 15) are not wired on the simulated driver.
    uint16_t errorsAndInputs = motors_[0].errorBits;
    if (supplyVoltageV_ < kLowVoltageEmergencyV) errorsAndInputs |= kDrivePowerLowVoltage;
    uint16_t errorsAndOutputs = motors_[1].errorBits;
    if (running()) errorsAndOutputs |= kOutRunning;
    if (anyError) errorsAndOutputs |= kOutError;
    errorsAndOutputs |= phaseBits(motors_[0]) << kMotor1PhaseShift;
    errorsAndOutputs |= phaseBits(motors_[1]) << kMotor2PhaseShift;

    const auto speedWord = [](const MotorState& motor) {
        return static_cast<uint16_t>(static_cast<int16_t>(std::lround(motor.speedRpm)));
    };
    return {status,
            scaled(supplyVoltageV_, 100.0),
            errorsAndInputs,
            errorsAndOutputs,
            speedWord(motors_[0]),
            speedWord(motors_[1]),
            positionWord(motors_[0]),
            positionWord(motors_[1]),
            scaled(motors_[0].currentA, 10.0),
            scaled(motors_[1].currentA, 10.0),
            scaled(motors_[0].inputVoltageV, 100.0),
            scaled(motors_[1].inputVoltageV, 100.0)};
}

}  // namespace kovra::sim
