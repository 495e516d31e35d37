// What the capture does now, as the Pulse Monitor tells the user: stopped, waiting for its
// trigger while the part before it fills, triggered, or holding the window a single shot stopped
// at. Read on the user-interface thread from the shared capture, without a lock.
#pragma once

#include <cstdint>

#include "waveform/waveform_capture.h"

namespace kovra {

enum class CapturePhase { Stopped, Waiting, Triggered, Held };

struct CaptureStatus {
    CapturePhase phase = CapturePhase::Stopped;
    // While waiting: the samples taken so far that a triggered window shows before its trigger
    // sample, and how many it shows at most (half the window).
    int32_t preTriggerSamples = 0;
    int32_t preTriggerWanted = 0;
};

CaptureStatus captureStatus(const WaveformCapture& capture);

}  // namespace kovra
