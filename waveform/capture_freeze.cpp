/*
 * Decides when a capture is done or held: windowFull compares a released window's steps with the
 * widest its mode allows, and singleShotHeld compares the Start counters.
 */
#include "waveform/capture_freeze.h"

namespace kovra {

int32_t widestWindow(WindowMode mode, int32_t samplesPerScreen) {
    return windowSteps(mode, kLastPostTriggerCount, samplesPerScreen);
}

bool windowFull(const WindowExtent& extent, int32_t samplesPerScreen) {
    return extent.mode != WindowMode::None &&
           extent.count >= widestWindow(extent.mode, samplesPerScreen);
}

bool singleShotHeld(const WaveformCapture& capture) {
    const uint32_t held = capture.heldStart;
    return held != 0 && held == capture.startsRequested;
}

}  // namespace kovra
