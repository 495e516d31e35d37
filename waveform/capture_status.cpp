#include "waveform/capture_status.h"

#include <algorithm>

#include "waveform/capture_freeze.h"

namespace kovra {

CaptureStatus captureStatus(const WaveformCapture& capture) {
    if (singleShotHeld(capture)) return {CapturePhase::Held};
    // A refused Start, a Stop and a closed link all ask for a stopped capture.
    if (capture.requestedRunning == 0) return {CapturePhase::Stopped};
    const int32_t wanted = capture.samplesPerScreen / 2;
    // Until a step applies the Start, the counters still describe the capture before it.
    if (capture.startsApplied != capture.startsRequested) {
        return {CapturePhase::Waiting, 0, wanted};
    }
    if (capture.freeRunHit == 1 || capture.conditionHit == 1) return {CapturePhase::Triggered};
    return {CapturePhase::Waiting, std::min(capture.samplesSinceStart.load(), wanted), wanted};
}

}  // namespace kovra
