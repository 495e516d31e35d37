// When a single capture counts as done: its window is as wide as the capture can make it at the
// time scale in force. A free-run window holds only what followed the release, and the rings stop
// counting at 399 samples after it, so at 400 steps across it never reaches N; a triggered window
// adds the half before the trigger and does.
#pragma once

#include <cstdint>

#include "waveform/waveform_capture.h"

namespace kovra {

// The most steps a window of `mode` can span at N = `samplesPerScreen`.
int32_t widestWindow(WindowMode mode, int32_t samplesPerScreen);

// True once `extent` is a released window as wide as it can get: the capture freezes here.
bool windowFull(const WindowExtent& extent, int32_t samplesPerScreen);

// True while the rings hold the window a single shot stopped at, from that step until the next
// Start is asked for (a Start the steps have not applied yet already ends it).
bool singleShotHeld(const WaveformCapture& capture);

}  // namespace kovra
