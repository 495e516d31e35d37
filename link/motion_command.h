// The motion command that the send thread repeats every cycle.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "link/priority_mutex.h"
#include "link/wire_codec.h"

namespace kovra {

using MotionFrameText = std::array<char, kMotionCommandLength>;

// The fastest speed either way that a motion command asks of a motor, in rpm; the same for both
// models. The Motor Control page, the command line and the simulated driver all hold to it.
inline constexpr int16_t kMaxSpeedRpm = 3000;

struct MotionCommand {
    // The values the Motor Control page built the frame from; touched by the user-interface
    // thread only.
    uint8_t controlBits = 0;
    int16_t speed1 = 0;
    int16_t speed2 = 0;
    // The complete frame (18 characters ending in CR); guarded by motionFrameLock.
    MotionFrameText frameText{};
};

extern MotionCommand motionCommand;
// Guards motionCommand.frameText: the Motor Control page and the main window store under it, the
// send thread copies under it once per cycle, the waveform plot holds it for one redraw. The
// send thread waits for it at real-time priority, so its holder inherits that priority.
extern PriorityInheritingMutex motionFrameLock;

// Stores a complete frame (kMotionCommandLength characters) under motionFrameLock.
void storeMotionFrame(std::string_view frame);
// Stores the end-of-link command (control byte 0x80, both speeds 0), the last frame the driver
// gets before the link closes.
void storeEndOfLinkFrame();
// Copies the frame under motionFrameLock.
MotionFrameText copyMotionFrame();

}  // namespace kovra
