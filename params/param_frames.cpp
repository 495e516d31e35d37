/*
 * Formats each request body with four-digit uppercase hex fields, then withChecksum adds the
 * checksum and the "*\r" trailer.
 */
#include "params/param_frames.h"

#include <cstdio>

#include "link/wire_codec.h"

namespace kovra {

namespace {
constexpr std::string_view kRequestTrailer = "*\r";
}

std::string buildReadRequest(int address) {
    char body[16];
    // Masking to 16 bits keeps the address at four hex digits, so address 0x15 gives "$00R0015".
    std::snprintf(body, sizeof body, "$00R%04X", static_cast<unsigned>(address) & 0xFFFFu);
    return withChecksum(body, kRequestTrailer);
}

std::string buildWriteRequest(int address, uint16_t value) {
    char body[16];
    std::snprintf(body, sizeof body, "$00W%04X%04X", static_cast<unsigned>(address) & 0xFFFFu,
                  unsigned{value});
    return withChecksum(body, kRequestTrailer);
}

}  // namespace kovra
