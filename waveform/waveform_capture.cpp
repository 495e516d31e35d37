#include "waveform/waveform_capture.h"

#include <algorithm>

#include "link/link_flags.h"
#include "waveform/capture_freeze.h"

namespace kovra {

WaveformCapture waveformCapture;

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;
constexpr auto kAcquire = std::memory_order_acquire;
// A copy overlapping this many steps in a row is taken as it is: it still reads only inside the
// rings, and the next redraw comes 30 ms later.
constexpr int kCopyAttempts = 8;

int32_t ringPosition(int32_t position) { return ((position % kRingSize) + kRingSize) % kRingSize; }

// Whether channel c's trigger releases the capture with its value v; keeps the previous value
// for the edge modes.
bool triggerMet(WaveformCapture& capture, int c, int32_t v) {
    auto& previous = capture.channelPrevious[static_cast<size_t>(c)];
    switch (capture.channelTriggerMode[static_cast<size_t>(c)].load()) {
        case kTriggerFreeRun:
            capture.freeRunHit = 1;
            return true;
        case kTriggerRising: {
            const bool met = previous.exchange(v) == 0 && v > 0;
            if (met) capture.conditionHit = 1;
            return met;
        }
        case kTriggerFalling: {
            const bool met = previous.exchange(v) > 0 && v == 0;
            if (met) capture.conditionHit = 1;
            return met;
        }
        case kTriggerHigh:
            if (v <= 0) return false;
            capture.conditionHit = 1;
            return true;
        case kTriggerLow:
            if (v != 0) return false;
            capture.conditionHit = 1;
            return true;
        default:
            return false;
    }
}

void reevaluateComplete(WaveformCapture& capture) {
    if (capture.conditionHit != 1) return;
    if (capture.postTriggerWrapped == 1) {
        capture.captureComplete = 1;
    } else {
        capture.captureComplete = capture.postTriggerCount > capture.samplesPerScreen ? 1 : 0;
    }
}

// stateControl: bit 0 is held by whoever writes the capture state; the other bits are resets
// waiting to be applied.
constexpr uint32_t kStateOwned = 1u << 0;
constexpr uint32_t kResetStart = 1u << 1;
constexpr uint32_t kResetStop = 1u << 2;
constexpr uint32_t kResetLinkClosed = 1u << 3;
constexpr uint32_t kResetWindow = 1u << 4;
constexpr uint32_t kResetWindowAndMarker = 1u << 5;
constexpr uint32_t kReevaluateComplete = 1u << 6;
// captureRunning takes requestedRunning, the last value asked for.
constexpr uint32_t kApplyRunning = 1u << 7;

// Every reset only clears fields, so resets that were asked for together give the same state in
// any order; the re-evaluation of captureComplete reads the counters and comes after them.
void applyResets(WaveformCapture& capture, uint32_t resets) {
    if ((resets & kResetStart) != 0) {
        capture.postTriggerStarted = 0;
        capture.triggered = 0;
        capture.triggerSeen = 0;
        capture.postTriggerCount = 0;
        capture.postTriggerWrapped = 0;
        capture.postTriggerValid = 0;
        capture.captureComplete = 0;
        capture.freeRunHit = 0;
        capture.conditionHit = 0;
        capture.samplesSinceStart = 0;
        capture.startsApplied = capture.startsRequested.load();
    }
    if ((resets & kResetStop) != 0) {
        capture.triggered = 0;
        capture.triggerSeen = 0;
        capture.postTriggerStarted = 0;
    }
    if ((resets & kResetLinkClosed) != 0) {
        capture.firstSampleTaken = 0;
        capture.sampleIndex = 0;
        capture.triggered = 0;
    }
    if ((resets & (kResetWindow | kResetWindowAndMarker)) != 0) {
        capture.postTriggerCount = 0;
        capture.postTriggerWrapped = 0;
        capture.postTriggerValid = 0;
        capture.freeRunHit = 0;
        capture.conditionHit = 0;
    }
    if ((resets & kResetWindowAndMarker) != 0) capture.captureComplete = 0;
    if ((resets & kReevaluateComplete) != 0) reevaluateComplete(capture);
    // A Start asks for 1 together with its reset; a Stop or closed link applied just before that
    // request arrives must not start the capture without it.
    if ((resets & kApplyRunning) != 0) {
        const int32_t running = capture.requestedRunning.load();
        if (running == 0 || (resets & kResetStart) != 0) capture.captureRunning = running;
    }
}

enum class OwnWhen { Always, ResetsPending };

// Takes the capture state for writing, with the resets waiting for it, unless someone holds it
// or, for a requester, a step has applied the resets meanwhile: a requester holding the state
// for nothing would only make a running capture drop a sample. Never waits.
bool tryOwnState(WaveformCapture& capture, OwnWhen when, uint32_t& pendingResets) {
    uint32_t control = capture.stateControl.load(kAcquire);
    do {
        if ((control & kStateOwned) != 0) return false;
        if (when == OwnWhen::ResetsPending && control == 0) return false;
    } while (!capture.stateControl.compare_exchange_weak(control, kStateOwned,
                                                         std::memory_order_acq_rel, kAcquire));
    pendingResets = control;
    // One owner at a time: the odd count tells displayWindow that the state is being written.
    capture.stepSequence.store(capture.stepSequence.load(kRelaxed) + 1, kRelaxed);
    return true;
}

// Applies the resets that were asked for while the state was held, then lets it go.
void releaseState(WaveformCapture& capture) {
    for (;;) {
        const uint32_t pending = capture.stateControl.exchange(kStateOwned) & ~kStateOwned;
        if (pending != 0) {
            applyResets(capture, pending);
            continue;
        }
        const uint32_t sequence = capture.stepSequence.load(kRelaxed);
        capture.stepSequence.store(sequence + 1, std::memory_order_release);
        uint32_t owned = kStateOwned;
        if (capture.stateControl.compare_exchange_strong(owned, 0, std::memory_order_acq_rel)) {
            return;
        }
        // A reset arrived between the two: apply it before letting go.
        capture.stepSequence.store(sequence + 2, kRelaxed);
    }
}

// The running step applies the resets before it ends; with no step running, the requester
// applies them itself.
void requestResets(WaveformCapture& capture, uint32_t resets) {
    if ((capture.stateControl.fetch_or(resets, std::memory_order_acq_rel) & kStateOwned) != 0) {
        return;
    }
    uint32_t pending = 0;
    if (!tryOwnState(capture, OwnWhen::ResetsPending, pending)) return;  // a step took them
    applyResets(capture, pending & ~kStateOwned);
    releaseState(capture);
}

void takeSample(WaveformCapture& capture, const DriverTelemetry& telemetry,
                SampleClock::time_point now) {
    int32_t index = ringPosition(capture.sampleIndex);
    if (capture.firstSampleTaken == 1) index = (index + 1) % kRingSize;
    capture.sampleIndex = index;

    capture.sampleTimes[static_cast<size_t>(index)].store(now.time_since_epoch().count(),
                                                          std::memory_order_release);
    for (int c = 0; c < kCaptureChannels; ++c) {
        const int32_t source = capture.channelSource[static_cast<size_t>(c)];
        if (source < 0 || source >= kChannelCount) continue;
        const int32_t v = telemetry.channels[static_cast<size_t>(source)];
        // Keeps the low 16 bits: speeds keep their sign, raw values of 32768 and more wrap.
        capture.sampleBuffers[static_cast<size_t>(c)][static_cast<size_t>(index)].store(
            static_cast<int16_t>(v), std::memory_order_release);
        if (capture.triggered != 1 && triggerMet(capture, c, v)) capture.triggered = 1;
    }
    if (capture.samplesSinceStart < kWindowSamples) ++capture.samplesSinceStart;

    if (capture.triggerSeen == 1 &&
        index == ringPosition(capture.samplesPerScreen + capture.triggerIndex)) {
        capture.captureComplete = 1;
    }
    if (capture.triggered == 1) {
        if (capture.triggerSeen == 0) {
            capture.triggerIndex = index;
            capture.triggerSeen = 1;
        }
        const int32_t count =
            (capture.postTriggerCount + (capture.postTriggerStarted == 1 ? 1 : 0)) % kRingSize;
        capture.postTriggerCount = count;
        if (count == kLastPostTriggerCount) capture.postTriggerWrapped = 1;
        capture.postTriggerValid = capture.postTriggerWrapped == 1 ? kLastPostTriggerCount : count;
        capture.postTriggerStarted = 1;
    }
    capture.firstSampleTaken = 1;
}

}  // namespace

WaveformCapture::WaveformCapture() {
    for (int c = 0; c < kCaptureChannels; ++c) {
        channelSource[static_cast<size_t>(c)] = kSourceOff;
        channelTriggerMode[static_cast<size_t>(c)] = kTriggerNone;
        channelPrevious[static_cast<size_t>(c)] = kNoPreviousValue;
        for (auto& sample : sampleBuffers[static_cast<size_t>(c)]) sample.store(0, kRelaxed);
    }
    for (auto& time : sampleTimes) time.store(0, kRelaxed);
}

void captureStep(WaveformCapture& capture, const DriverTelemetry& telemetry,
                 SampleClock::time_point now) {
    uint32_t pending = 0;
    // Held only for the few stores of a reset: this one sample is dropped rather than waited for.
    if (!tryOwnState(capture, OwnWhen::Always, pending)) return;
    applyResets(capture, pending & ~kStateOwned);
    if (capture.captureRunning == 1) {
        takeSample(capture, telemetry, now);
        // The picture to keep is the one of this very step: no later sample may scroll it.
        if (capture.singleShot == 1 &&
            windowFull(windowExtent(capture), capture.samplesPerScreen)) {
            applyResets(capture, kResetStop);
            capture.captureRunning = 0;
            capture.heldStart = capture.startsApplied.load();
        }
    }
    releaseState(capture);
}

bool startCapture(WaveformCapture& capture) {
    if (linkConnected == 0) return false;
    bool anyMode = capture.triggerChannel == 0;
    for (const auto& mode : capture.channelTriggerMode) anyMode = anyMode || mode >= 0;
    capture.requestedRunning = anyMode ? 1 : 0;
    capture.startsRequested.fetch_add(1);
    requestResets(capture, kResetStart | kApplyRunning);
    return anyMode;
}

void stopCapture(WaveformCapture& capture) {
    if (linkConnected == 0) return;
    capture.requestedRunning = 0;
    requestResets(capture, kResetStop | kApplyRunning);
}

void resetForLinkClosed(WaveformCapture& capture) {
    capture.requestedRunning = 0;
    requestResets(capture, kResetLinkClosed | kApplyRunning);
}

void clearWindow(WaveformCapture& capture) { requestResets(capture, kResetWindow); }

void clearWindowAndMarker(WaveformCapture& capture) {
    requestResets(capture, kResetWindowAndMarker);
}

void setTimeScale(WaveformCapture& capture, int32_t timeScaleIndex) {
    if (timeScaleIndex < 0 || timeScaleIndex >= kTimeScaleCount) return;
    capture.samplesPerScreen = kSamplesPerScreen[static_cast<size_t>(timeScaleIndex)];
    requestResets(capture, kReevaluateComplete);
}

void setTriggerChannel(WaveformCapture& capture, int32_t channel) {
    capture.triggerChannel = channel;
    for (auto& mode : capture.channelTriggerMode) {
        mode = channel == 0 ? kTriggerFreeRun : kTriggerNone;
    }
    if (channel >= 1 && channel <= kCaptureChannels) {
        capture.channelTriggerMode[static_cast<size_t>(channel - 1)] = capture.triggerLevel + 1;
    }
}

void setTriggerLevel(WaveformCapture& capture, int32_t level) {
    capture.triggerLevel = level;
    const int32_t channel = capture.triggerChannel;
    if (channel >= 1 && channel <= kCaptureChannels) {
        capture.channelTriggerMode[static_cast<size_t>(channel - 1)] = level + 1;
    }
}

int32_t windowSteps(WindowMode mode, int32_t postTriggerValid, int32_t samplesPerScreen) {
    const int32_t n = samplesPerScreen;
    int32_t count = 0;
    if (mode == WindowMode::FreeRun) {
        count = std::min(postTriggerValid, n);
    } else if (mode == WindowMode::Triggered) {
        count = std::min(postTriggerValid + n / 2, n);
    }
    // A stored N outside the table must not make a window wider than the rings can hold.
    return std::clamp(count, 0, kRingSize);
}

WindowExtent windowExtent(const WaveformCapture& capture) {
    WindowExtent extent;
    if (capture.freeRunHit == 1) {
        extent.mode = WindowMode::FreeRun;
    } else if (capture.conditionHit == 1) {
        extent.mode = WindowMode::Triggered;
    } else {
        return extent;
    }
    extent.count = windowSteps(extent.mode, capture.postTriggerValid, capture.samplesPerScreen);
    extent.firstPosition =
        ringPosition(capture.triggerIndex + capture.postTriggerCount + kRingSize - extent.count);
    return extent;
}

namespace {

void copyWindow(const WaveformCapture& capture, DisplayWindow& window) {
    const WindowExtent extent = windowExtent(capture);
    window.mode = extent.mode;
    window.count = extent.count;
    window.firstPosition = extent.firstPosition;
    window.samplesPerScreen = capture.samplesPerScreen;
    window.triggerChannel = capture.triggerChannel;
    window.triggerIndex = capture.triggerIndex;
    window.postTriggerValid = capture.postTriggerValid;
    window.captureComplete = capture.captureComplete;
    window.triggerSample = -1;
    window.firstSampleOverwritten = extent.mode != WindowMode::None && extent.count >= kRingSize;
    window.firstTakenSample = std::max(0, extent.count + 1 - capture.samplesSinceStart);
    for (int c = 0; c < kCaptureChannels; ++c) {
        window.channelSource[static_cast<size_t>(c)] =
            capture.channelSource[static_cast<size_t>(c)];
        window.samples[static_cast<size_t>(c)].fill(0);
    }
    window.times.fill(SampleClock::time_point{});
    if (extent.mode == WindowMode::None) return;
    for (int32_t i = 0; i <= extent.count; ++i) {
        const auto position = static_cast<size_t>((extent.firstPosition + i) % kRingSize);
        for (int c = 0; c < kCaptureChannels; ++c) {
            window.samples[static_cast<size_t>(c)][static_cast<size_t>(i)] =
                capture.sampleBuffers[static_cast<size_t>(c)][position].load(kAcquire);
        }
        window.times[static_cast<size_t>(i)] = SampleClock::time_point(
            SampleClock::duration(capture.sampleTimes[position].load(kAcquire)));
    }
    // The trigger sample is postTriggerCount steps before the newest one, until the rings have
    // turned past it.
    const int32_t trigger = extent.count - capture.postTriggerCount;
    if (extent.mode == WindowMode::Triggered && capture.postTriggerWrapped == 0 &&
        trigger >= window.firstSampleOverwritten) {
        window.triggerSample = trigger;
    }
}

}  // namespace

DisplayWindow displayWindow(const WaveformCapture& capture) {
    DisplayWindow window;
    for (int attempt = 0; attempt < kCopyAttempts; ++attempt) {
        const uint32_t before = capture.stepSequence.load(std::memory_order_acquire);
        // Acquire loads throughout the copy: the count read after them is at least as new.
        copyWindow(capture, window);
        if ((before & 1u) == 0 && capture.stepSequence.load(kRelaxed) == before) break;
    }
    return window;
}

DataSpan dataSpan(const DisplayWindow& window) {
    if (window.mode == WindowMode::None) return {};
    return {std::max(window.firstSampleOverwritten, window.firstTakenSample),
            std::min(window.count, kRingSize)};
}

}  // namespace kovra
