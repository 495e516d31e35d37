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

// Frame word indices: word 1 and word 2 of each telemetry type in type order. The Motor2 value
// of a pair is the word after its Motor1 value.
inline constexpr int kWordStatus = 0;          // 0xA1 word 1: command echo and driver status bits
inline constexpr int kWordDriveVoltage = 1;    // 0xA1 word 2, 0.01 V
inline constexpr int kWordErrorsInputs = 2;    // 0xA2 word 1: errors in bits 0..7, IN1..IN8 above
inline constexpr int kWordErrorsOutputs = 3;   // 0xA2 word 2: errors in bits 0..7, OUT1..OUT6 above
inline constexpr int kWordSpeed1 = 4;          // 4, 5: 0xA3, signed rpm
inline constexpr int kWordPosition1 = 6;       // 6, 7: 0xA4
inline constexpr int kWordCurrent1 = 8;        // 8, 9: 0xA5, 0.1 A
inline constexpr int kWordVoltageInput1 = 10;  // 10, 11: 0xA6, 0.01 V

// Bits of the status word (0xA1 word 1), which are also the status channels 0 to 7.
inline constexpr int kStatusEchoOperation = 0;
inline constexpr int kStatusEchoBrakeRelease = 1;
inline constexpr int kStatusEchoErrorReset = 2;
inline constexpr int kStatusRunning = 3;
inline constexpr int kStatusError = 4;
inline constexpr int kStatusLowVoltageWarning = 5;
inline constexpr int kStatusLowVoltage = 6;
inline constexpr int kStatusLowVoltageEmergency = 7;

constexpr uint16_t wordBit(int bit) { return static_cast<uint16_t>(1u << bit); }

// Channel indices (where each frame type's values land).
inline constexpr int kChannelStatusBits = 0;        // 0..7: 0xA1 word 1 bits 0..7
inline constexpr int kChannelDriveVoltage = 8;      // 0xA1 word 2, 0.01 V
inline constexpr int kChannelErrorInputBits = 9;    // 9..24: 0xA2 word 1 bits 0..15
inline constexpr int kChannelErrorOutputBits = 25;  // 25..38: 0xA2 word 2 bits 0..13
inline constexpr int kChannelSpeed1 = 39;           // 39, 40: 0xA3, signed rpm
inline constexpr int kChannelPosition1 = 41;        // 41, 42: 0xA4
inline constexpr int kChannelCurrent1 = 43;         // 43, 44: 0xA5, 0.1 A
inline constexpr int kChannelVoltage1 = 45;         // 45, 46: 0xA6, 0.01 V

// A run of bit channels, first and last inclusive.
struct ChannelRange {
    int first;
    int last;
    constexpr int count() const { return last - first + 1; }
};

// The bit groups of the status and error words. The 0xA2 words carry errors in their lower byte
// and the I/O lines in their upper one.
inline constexpr ChannelRange kStatusBitChannels{kChannelStatusBits, kChannelStatusBits + 7};
// Drive power and Motor1 errors.
inline constexpr ChannelRange kErrorChannels1{kChannelErrorInputBits, kChannelErrorInputBits + 7};
inline constexpr ChannelRange kInputChannels{kChannelErrorInputBits + 8,
                                             kChannelErrorInputBits + 15};  // IN1..IN8
// Control power and Motor2 errors.
inline constexpr ChannelRange kErrorChannels2{kChannelErrorOutputBits, kChannelErrorOutputBits + 7};
inline constexpr ChannelRange kOutputChannels{kChannelErrorOutputBits + 8,
                                              kChannelErrorOutputBits + 13};  // OUT1..OUT6

struct DriverTelemetry {
    // Word 1 and word 2 of each type in type order; 0xFFFF until the first valid frame.
    // Writer: receive thread. Readers: page timers, capture step.
    std::array<std::atomic<uint16_t>, kFrameWordCount> frameWords;
    // Writer: receive thread. Readers: page timers, capture step.
    std::array<std::atomic<int32_t>, kChannelCount> channels;
    // Set to 1 by the receive thread on every valid telemetry frame and acknowledgement;
    // the telemetry pages clear it after refreshing.
    std::atomic<int32_t> frameSeen{0};
    // Bit t is set once a valid frame of type 0xA1 + t has been applied, so a reader can tell a
    // value never received from a received 0. Writer: receive thread. Readers: the command
    // line's report.
    std::atomic<uint32_t> typesReceived{0};

    DriverTelemetry();
    // Stores both words and expands them into the type's channels. Never clears anything else:
    // values of earlier connections stay until replaced.
    void apply(const TelemetryFrame& frame);
    // Whether a valid frame of `type` (0xA1 to 0xA6) has been applied.
    bool received(uint8_t type) const;
};

// The process-wide snapshot.
extern DriverTelemetry driverTelemetry;

}  // namespace kovra
