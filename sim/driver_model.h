// The two motors and the power stage of the simulated driver, stepped by elapsed time. Knows
// nothing of the line: the engine feeds it commands and turns its state into telemetry words.
#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "link/model_facts.h"

namespace kovra::sim {

inline constexpr int kMotorCount = 2;

// What a step takes from the parameter store, already in seconds.
struct ModelSettings {
    double accelerationTimeS = 1.0;  // each ramp time is for the whole 0 to 3000 rpm span
    double decelerationTimeS = 1.0;
    double stopTimeS = 0.5;
    double commTimeoutS = 0.0;  // 0: the communication watch is off
};

// A motor's latched error bits, placed as 0xA2 carries them (bits 2 to 7 of its word).
enum class MotorError : uint8_t {
    DriverInternal = 0x04,
    Sensor = 0x08,
    Overcurrent = 0x10,
    Speed = 0x20,
    Overload = 0x40,
    Communication = 0x80,
};

struct MotorState {
    double commandedRpm = 0.0;  // clamped to the page's range
    double speedRpm = 0.0;
    double revolutions = 0.0;  // turned so far, kept within one period of every position output
    double currentA = 0.0;
    double inputVoltageV = 0.0;
    uint8_t errorBits = 0;  // MotorError values, latched until Error reset
    bool brakeReleased = false;
};

// The twelve telemetry words in frame order: 0xA1 word 1, 0xA1 word 2, 0xA2 word 1, ... 0xA6
// word 2.
using TelemetryWords = std::array<uint16_t, 2 * 6>;

class DriverModel {
public:
    DriverModel(ModelKind model, uint32_t seed);

    // The model's position sensor decides the position units: encoder counts or hall states.
    void setModel(ModelKind model) { model_ = model; }

    // A motion command with a valid checksum arrived.
    void applyCommand(uint8_t controlBits, int16_t speed1, int16_t speed2);
    // Any valid frame from the PC counts as a sign of life for the communication watch.
    void noteTraffic();
    // Moves the model on by `seconds` of model time.
    void advance(double seconds, const ModelSettings& settings);
    // Latches an error on a motor (0 = Motor1); the motor stops until Error reset.
    void raiseError(int motor, MotorError error);

    const MotorState& motor(int index) const { return motors_[index]; }
    double supplyVoltageV() const { return supplyVoltageV_; }
    bool running() const;
    TelemetryWords telemetryWords() const;

private:
    void advanceMotor(MotorState& motor, double seconds, const ModelSettings& settings);
    void watchCommunication(double seconds, double timeoutS);
    double noise(double amplitude);
    uint16_t positionWord(const MotorState& motor) const;
    bool enabled(const MotorState& motor) const;

    ModelKind model_;
    std::mt19937 random_;
    uint8_t controlBits_ = 0;
    std::array<MotorState, kMotorCount> motors_{};
    double supplyVoltageV_;
    // Armed by the first motion command, disarmed by the end-of-link command and by a time-out.
    bool commWatchArmed_ = false;
    double secondsSinceTraffic_ = 0.0;
};

}  // namespace kovra::sim
