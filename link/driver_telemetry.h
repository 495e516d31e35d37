// The shared snapshot of what the driver last reported. One writer (the receive thread); the page
// timers and the waveform capture read it. Each word and channel is stored whole (atomically); a
// reader may see one frame type half applied, which the pages tolerate.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "link/wire_codec.h"

namespace kovra {

inline constexpr int kFrameWordCount = 12;
inline constexpr int kChannelCount = 47;

// Channel indices (where each frame type's values land).
inline constexpr int kChannelStatusBits = 0;        // 0..7: 0xA1 word 1 bits 0..7
inline constexpr int kChannelDriveVoltage = 8;      // 0xA1 word 2, 0.01 V
inline constexpr int kChannelErrorInputBits = 9;    // 9..24: 0xA2 word 1 bits 0..15
inline constexpr int kChannelErrorOutputBits = 25;  // 25..38: 0xA2 word 2 bits 0..13
inline constexpr int kChannelSpeed1 = 39;           // 39, 40: 0xA3, signed rpm
inline constexpr int kChannelPosition1 = 41;        // 41, 42: 0xA4
inline constexpr int kChannelCurrent1 = 43;         // 43, 44: 0xA5, 0.1 A
inline constexpr int kChannelVoltage1 = 45;         // 45, 46: 0xA6, 0.01 V

struct DriverTelemetry {
    // Word 1 and word 2 of each type in type order; 0xFFFF until the first valid frame.
    // Writer: receive thread. Readers: page timers, capture step.
    std::array<std::atomic<uint16_t>, kFrameWordCount> frameWords;
    // Writer: receive thread. Readers: page timers, capture step.
    std::array<std::atomic<int32_t>, kChannelCount> channels;
    // Set to 1 by the receive thread on every valid telemetry frame and acknowledgement;
    // the telemetry pages clear it after refreshing.
    std::atomic<int32_t> frameSeen{0};

    DriverTelemetry();
    // Stores both words and expands them into the type's channels. Never clears anything else:
    // values of earlier connections stay until replaced.
    void apply(const TelemetryFrame& frame);
};

// The process-wide snapshot.
extern DriverTelemetry driverTelemetry;

}  // namespace kovra
