// The driver's side of the framing: splits what the PC sends into motion commands and parameter
// requests by exact-count reads, as the PC splits the driver's frames, and checks every frame
// whole (checksum and terminator) before the driver acts on it.
#pragma once

#include <cstdint>

#include "link/byte_reader.h"

namespace kovra::sim {

enum class PcFrameKind {
    Nothing,        // the first read timed out empty
    MotionCommand,  // "#8C", 18 characters
    ParamRead,      // "$00R", 12 characters
    ParamWrite,     // "$00W", 16 characters (the initialise request is one of them)
    Dropped,        // a character outside a frame, an unknown code, a short or bad frame
};

struct PcFrame {
    PcFrameKind kind = PcFrameKind::Nothing;
    uint8_t controlBits = 0;  // motion command
    int16_t speed1 = 0;
    int16_t speed2 = 0;
    uint16_t address = 0;  // parameter requests
    uint16_t value = 0;    // parameter write

    bool operator==(const PcFrame&) const = default;
};

// Reads one character and, if it starts a frame, the rest of it.
PcFrame receivePcFrame(ByteReader& reader);

}  // namespace kovra::sim
