#include "waveform/waveform_capture.h"

#include <algorithm>

#include "link/link_flags.h"

namespace kovra {

WaveformCapture waveformCapture;

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;
constexpr auto kAcquire = std::memory_order_acquire;
constexpr int32_t kLastPostTriggerCount = kRingSize - 1;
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
    if (capture.captureRunning == 0) return;
    // One writer: the odd count marks the step for displayWindow. Every store after it is a
    // release, so a reader that sees any of them also sees the odd count.
    const uint32_t sequence = capture.stepSequence.load(kRelaxed);
    capture.stepSequence.store(sequence + 1, kRelaxed);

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

    capture.stepSequence.store(sequence + 2, std::memory_order_release);
}

bool startCapture(WaveformCapture& capture) {
    if (linkConnected == 0) return false;
    capture.postTriggerStarted = 0;
    capture.triggered = 0;
    capture.triggerSeen = 0;
    capture.postTriggerCount = 0;
    capture.postTriggerWrapped = 0;
    capture.postTriggerValid = 0;
    capture.captureComplete = 0;
    capture.freeRunHit = 0;
    capture.conditionHit = 0;
    if (capture.triggerChannel != 0) {
        bool anyMode = false;
        for (const auto& mode : capture.channelTriggerMode) anyMode = anyMode || mode >= 0;
        if (!anyMode) {
            capture.captureRunning = 0;
            return false;
        }
    }
    capture.captureRunning = 1;
    return true;
}

void stopCapture(WaveformCapture& capture) {
    if (linkConnected == 0) return;
    capture.captureRunning = 0;
    capture.triggered = 0;
    capture.triggerSeen = 0;
    capture.postTriggerStarted = 0;
}

void resetForLinkClosed(WaveformCapture& capture) {
    capture.firstSampleTaken = 0;
    capture.sampleIndex = 0;
    capture.captureRunning = 0;
    capture.triggered = 0;
}

void clearWindow(WaveformCapture& capture) {
    capture.postTriggerCount = 0;
    capture.postTriggerWrapped = 0;
    capture.postTriggerValid = 0;
    capture.freeRunHit = 0;
    capture.conditionHit = 0;
}

void setTimeScale(WaveformCapture& capture, int32_t timeScaleIndex) {
    if (timeScaleIndex < 0 || timeScaleIndex >= kTimeScaleCount) return;
    capture.samplesPerScreen = kSamplesPerScreen[static_cast<size_t>(timeScaleIndex)];
    reevaluateComplete(capture);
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

WindowExtent windowExtent(const WaveformCapture& capture) {
    WindowExtent extent;
    const int32_t n = capture.samplesPerScreen;
    const int32_t valid = capture.postTriggerValid;
    if (capture.freeRunHit == 1) {
        extent.mode = WindowMode::FreeRun;
        extent.count = std::min(valid, n);
    } else if (capture.conditionHit == 1) {
        extent.mode = WindowMode::Triggered;
        extent.count = std::min(valid + n / 2, n);
    } else {
        return extent;
    }
    // A stored N outside the table must not make a window wider than the rings can hold.
    extent.count = std::clamp(extent.count, 0, kRingSize);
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

}  // namespace kovra
