// The request frames of parameter access. They share the checksum of the cyclic frames and end
// with "*" and CR; the "*" follows the checksum and is not covered by it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kovra {

// "$00R%04X" + checksum + "*\r", 12 characters.
std::string buildReadRequest(int address);
// "$00W%04X%04X" + checksum + "*\r", 16 characters.
std::string buildWriteRequest(int address, uint16_t value);

// Restores the driver's factory parameters: a write of 0 to address 0x0015.
inline constexpr std::string_view kInitializeRequest = "$00W0015000077*\r";

}  // namespace kovra
