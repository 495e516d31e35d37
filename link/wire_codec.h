// The frames of the cyclic exchange: motion command, acknowledgement and telemetry, and the
// checksum that every frame on the line (the parameter frames included) shares.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kovra {

// Control bits of the motion command.
inline constexpr uint8_t kControlOperation = 0x01;
inline constexpr uint8_t kControlBrakeRelease = 0x08;
inline constexpr uint8_t kControlErrorReset = 0x20;
// The last command before the link closes; never combined with the other bits.
inline constexpr uint8_t kControlEndOfLink = 0x80;

inline constexpr std::size_t kMotionCommandLength = 18;
inline constexpr std::size_t kTelemetryFrameLength = 14;
inline constexpr int kTelemetryTypeCount = 6;  // 0xA1 to 0xA6

// Exclusive OR of every character of `text`.
uint8_t frameChecksum(std::string_view text);

// Appends the two uppercase hex digits of `text`'s checksum (and `trailer`) to `text`.
std::string withChecksum(std::string text, std::string_view trailer);

// "#8C%02X00%04X%04X" + checksum + CR, 18 characters.
std::string buildMotionCommand(uint8_t controlBits, int16_t speed1, int16_t speed2);

// Four characters, most significant first; "0".."9" are digits, anything else counts c - 55.
// Deliberately unvalidated: the checksum is the only check the driver's data gets.
uint16_t decodeHexWord(std::string_view fourChars);

// 0 to 15 for a hex digit in either case, -1 for anything else. Checksum fields and parameter
// values are read this way; telemetry data words are not (see decodeHexWord).
int hexDigitValue(char c);

struct TelemetryFrame {
    uint8_t type;  // 0xA1 to 0xA6
    uint16_t word1;
    uint16_t word2;
};

// Takes the 14 characters of a telemetry frame; rejects a bad type or checksum.
// The terminator (offset 13) is not examined.
std::optional<TelemetryFrame> parseTelemetry(std::string_view frame);

}  // namespace kovra
