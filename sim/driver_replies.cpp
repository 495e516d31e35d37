#include "sim/driver_replies.h"

#include <cstdio>

#include "link/wire_codec.h"

namespace kovra::sim {

std::string telemetryFrame(int typeDigit, uint16_t word1, uint16_t word2) {
    char body[12];
    std::snprintf(body, sizeof body, "#A%d%04X%04X", typeDigit, unsigned{word1}, unsigned{word2});
    return withChecksum(body, "\r");
}

std::string readOkReply(uint16_t value, bool malformed) {
    char body[9];
    std::snprintf(body, sizeof body, "$00R%04X", unsigned{value});
    return withChecksum(body, malformed ? "?\r" : "*\r");
}

std::string withBrokenChecksum(std::string frame) {
    // Toggle the low bit of the last checksum digit: still a hex digit, no longer the sum.
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    char& digit = frame[12];
    const int value = digit <= '9' ? digit - '0' : digit - 'A' + 10;
    digit = kHexDigits[value ^ 1];
    return frame;
}

}  // namespace kovra::sim
