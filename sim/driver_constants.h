// Units, limits and factory defaults of the simulated driver, gathered in one place so that what
// the simulator reports can be read against one list.
#pragma once

#include <cstdint>

#include "link/motion_command.h"

namespace kovra::sim {

// Speeds. The command is clamped to what the Motor Control page can ask for (kMaxSpeedRpm of
// the motion command).

// Ramp parameters (addresses 32, 33 and 38) count in 10 ms steps and give the time to go from
// standstill to kMaxSpeedRpm (or back); 0 means the speed follows the command at once.
inline constexpr double kRampTimeUnitS = 0.01;
inline constexpr int kAccelerationTimeAddress = 32;  // speeding up while Operation is on
inline constexpr int kDecelerationTimeAddress = 33;  // slowing down while Operation is on
inline constexpr int kStopTimeAddress = 38;          // coming to rest without Operation or on error
// Communication time-out (address 37) in 0.1 s steps, as the Parameter Settings page labels it;
// 0 switches the watch off. It is off from the factory: a parameter transaction leaves the line
// without motion commands for more than a second, longer than the largest setting (0.5 s).
inline constexpr int kCommTimeoutAddress = 37;
inline constexpr double kCommTimeoutUnitS = 0.1;

// The address that the initialise request writes 0 to; it restores the factory defaults.
inline constexpr int kInitializeAddress = 0x15;

// Positions. RX11 reports encoder counts (kEncoderCountsPerRev a turn, wrapping at 16 bits);
// RX12 reports the hall state, 1 to 6, one electrical cycle per pole pair.
inline constexpr int kEncoderCountsPerRev = 4096;
inline constexpr int kPolePairs = 4;
inline constexpr int kHallStates = 6;
// OUT3..OUT6: A/B quadrature outputs with this many pulse cycles per turn.
inline constexpr int kPhasePulsesPerRev = 8;

// Currents (telemetry in 0.1 A). A motor under Operation holds at kHoldCurrentA, draws more as
// it turns (load) and while its speed changes (kAccelCurrentA per 3000 rpm/s).
inline constexpr double kHoldCurrentA = 0.3;
inline constexpr double kRunCurrentA = 0.5;
inline constexpr double kFullSpeedLoadCurrentA = 1.5;
inline constexpr double kAccelCurrentA = 3.0;
inline constexpr double kMaxCurrentA = 15.0;

// Drive power (telemetry in 0.01 V): nominal supply that sags with the total current.
inline constexpr double kSupplyVoltageV = 24.0;
inline constexpr double kSupplySagVPerA = 0.08;
inline constexpr double kLowVoltageWarningV = 21.0;
inline constexpr double kLowVoltageV = 20.0;
inline constexpr double kLowVoltageEmergencyV = 18.0;
// Motor voltage input (telemetry in 0.01 V): the supply scaled by speed plus the winding drop.
inline constexpr double kWindingResistanceOhm = 0.1;

// Factory defaults, restored by the initialise request; every address not listed holds 0.
// Entry a of a run holds value + step * (a - firstAddress).
struct FactoryDefaultRun {
    int firstAddress;
    int lastAddress;
    int32_t rx11Value;
    int32_t rx12Value;
    int32_t step;
};
inline constexpr FactoryDefaultRun kFactoryDefaults[] = {
    {30, 31, 100, 100, 0},      // total gain of each motor
    {32, 33, 100, 100, 0},      // acceleration and deceleration time: 1.00 s for 3000 rpm
    {36, 36, 50, 50, 0},        // pulse command proportional gain
    {37, 37, 0, 0, 0},          // communication time-out: off
    {38, 38, 50, 50, 0},        // stop time: 0.50 s from 3000 rpm
    {39, 39, 0, 1, 0},          // node device id (RX12; unused on RX11)
    {40, 49, 0, 0, 1},          // send data selections 1 to 10: 0 to 9
    {50, 50, 1000, 200, 0},     // speed proportional gain
    {51, 51, 100, 100, 0},      // speed integral gain
    {57, 57, 3000, 3000, 0},    // maximum speed limit, rpm
    {130, 137, 375, 375, 375},  // table switch speeds: 375 to 3000 rpm
    {138, 145, 1000, 200, 0},   // proportional gain standard values
};

// Acknowledgement of a motion command: "#8C" and three characters the PC does not examine.
inline constexpr const char* kAcknowledgement = "#8C0A\r";

}  // namespace kovra::sim
