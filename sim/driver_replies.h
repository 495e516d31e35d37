// The frames the simulated driver sends: telemetry and the parameter replies.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kovra::sim {

inline constexpr std::string_view kReadNgReply = "$00R12/\r";
inline constexpr std::string_view kWriteOkReply = "$00W17*\r";
inline constexpr std::string_view kWriteNgReply = "$00W17/\r";
// Fault injection: a write reply whose status character is neither "*" nor "/".
inline constexpr std::string_view kMalformedWriteReply = "$00W17?\r";

// "#A" + type digit (1 to 6) + two words + checksum + CR, 14 characters.
std::string telemetryFrame(int typeDigit, uint16_t word1, uint16_t word2);

// "$00R" + value + two characters (the checksum) + "*" + CR, 12 characters. A malformed one
// carries "?" where the "*" belongs.
std::string readOkReply(uint16_t value, bool malformed = false);

// The same frame with a checksum that no longer matches (telemetry, 14 characters).
std::string withBrokenChecksum(std::string frame);

}  // namespace kovra::sim
