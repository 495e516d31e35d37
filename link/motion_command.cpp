/*
 * Stores and copies the shared motion frame whole under motionFrameLock, so a reader never sees
 * half a store.
 */
#include "link/motion_command.h"

#include <algorithm>
#include <mutex>

namespace kovra {

MotionCommand motionCommand;
PriorityInheritingMutex motionFrameLock;

void storeMotionFrame(std::string_view frame) {
    MotionFrameText text{};
    // Filled before locking; longer input is cut, shorter leaves zeros.
    std::copy_n(frame.begin(), std::min(frame.size(), text.size()), text.begin());
    std::lock_guard guard(motionFrameLock);
    motionCommand.frameText = text;
}

void storeEndOfLinkFrame() { storeMotionFrame(buildMotionCommand(kControlEndOfLink, 0, 0)); }

MotionFrameText copyMotionFrame() {
    std::lock_guard guard(motionFrameLock);
    return motionCommand.frameText;
}

}  // namespace kovra
