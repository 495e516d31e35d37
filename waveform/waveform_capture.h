// The four-channel waveform capture under the Pulse Monitor: sample rings filled by the receive
// thread once per "#A6" header, a software trigger, and the display window the plot and the
// exports show.
//
// The receive thread runs captureStep; the user-interface thread changes the settings, starts,
// stops and resets, and reads the display window. No lock: every field is an atomic that is read
// and written whole, and every ring position is reduced modulo kRingSize before use, so values of
// two different steps can never index outside the rings. displayWindow copies the window under a
// sequence count the writer bumps, so the copy is all of one step.
//
// Start, Stop, a closed link, a cleared window and a new time scale do not write the capture
// state themselves while a step runs: each is a request that the running step applies before it
// ends, or that the requester applies itself when no step runs. Every reset therefore falls
// between two steps, and no step sees half of one.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>

#include "link/driver_telemetry.h"

namespace kovra {

inline constexpr int kCaptureChannels = 4;
inline constexpr int kRingSize = 400;
// A window has at most kRingSize steps, so kRingSize + 1 samples.
inline constexpr int kWindowSamples = kRingSize + 1;
// The post-trigger count stops growing here: the rings hold one sample more than it counts.
inline constexpr int32_t kLastPostTriggerCount = kRingSize - 1;
// channelPrevious before the first edge evaluation since program start.
inline constexpr int32_t kNoPreviousValue = -9999;
inline constexpr int32_t kSourceOff = -1;

// channelTriggerMode values; any value outside 0..4 never releases, like kTriggerNone.
inline constexpr int32_t kTriggerNone = -1;
inline constexpr int32_t kTriggerFreeRun = 0;
inline constexpr int32_t kTriggerRising = 1;
inline constexpr int32_t kTriggerFalling = 2;
inline constexpr int32_t kTriggerHigh = 3;
inline constexpr int32_t kTriggerLow = 4;

// Trigger level entries: rising, falling, high, low.
inline constexpr int kTriggerLevelCount = 4;

// The time-scale choices: index -> samplesPerScreen (N), and the texts the page and the command
// line offer for them.
inline constexpr int kTimeScaleCount = 5;
inline constexpr std::array<int32_t, kTimeScaleCount> kSamplesPerScreen{10, 100, 200, 300, 400};
inline constexpr std::array<const char*, kTimeScaleCount> kTimeScaleTexts{"30ms", "300ms", "600ms",
                                                                          "900ms", "1200ms"};

using SampleClock = std::chrono::steady_clock;

struct WaveformCapture {
    // --- Settings. Writer: user-interface thread (page, main window). Reader: capture step.

    // 1 while a capture started with Start is in force; the step does nothing while 0. Start,
    // Stop and a closed link ask for it in requestedRunning and it changes between two steps,
    // with their resets (the command line's step hook stops through stopCapture too). Writer:
    // the owner of the capture state. Readers: capture step, page.
    std::atomic<int32_t> captureRunning{0};
    // The captureRunning the last Start, Stop or closed link asked for. Writer: whoever calls
    // them. Reader: the owner of the capture state, as it applies their request.
    std::atomic<int32_t> requestedRunning{0};
    // Signal index 0..46 each channel samples, kSourceOff = off.
    std::array<std::atomic<int32_t>, kCaptureChannels> channelSource;
    // kTriggerNone, or a trigger mode 0..4 per channel; derived by setTriggerChannel/Level.
    std::array<std::atomic<int32_t>, kCaptureChannels> channelTriggerMode;
    // 0 = no trigger channel (free run), 1..4 = trigger on that channel. Also read by the plot.
    std::atomic<int32_t> triggerChannel{0};
    // Trigger level entry: 0 rising, 1 falling, 2 high, 3 low, -1 none selected.
    std::atomic<int32_t> triggerLevel{0};
    // N: sample steps across the plot width. Also read by the plot.
    std::atomic<int32_t> samplesPerScreen{10};
    // 1: a capture stops itself at the step that first makes its window full (single shot).
    std::atomic<int32_t> singleShot{0};
    // Starts asked for since program start. Writer: startCapture. Readers: the owner of the
    // capture state as it applies a Start, singleShotHeld.
    std::atomic<uint32_t> startsRequested{0};

    // --- Capture state. Writer: capture step; reset by the user-interface thread (Start, Stop,
    // clearWindow, link closed). Readers: user-interface thread (plot, exports, page).

    // One ring per channel: 16-bit samples, each stored and loaded whole.
    std::array<std::array<std::atomic<int16_t>, kRingSize>, kCaptureChannels> sampleBuffers;
    // When each ring position was sampled (steady clock, nanoseconds since its epoch); only the
    // exports read it.
    std::array<std::atomic<int64_t>, kRingSize> sampleTimes;
    // Ring position of the newest sample, 0..399, the same for all rings.
    std::atomic<int32_t> sampleIndex{0};
    // 1 after the first step since the link was last closed; until then the step writes at
    // sampleIndex without advancing it.
    std::atomic<int32_t> firstSampleTaken{0};
    // Each channel's value at its last edge evaluation; kNoPreviousValue = none yet.
    std::array<std::atomic<int32_t>, kCaptureChannels> channelPrevious;
    // 1 once the trigger condition has been met in this capture; not evaluated again until reset.
    std::atomic<int32_t> triggered{0};
    // 1 when this capture was released by free run.
    std::atomic<int32_t> freeRunHit{0};
    // 1 when this capture was released by an edge or level condition.
    std::atomic<int32_t> conditionHit{0};
    // 1 once triggerIndex holds the trigger position.
    std::atomic<int32_t> triggerSeen{0};
    // Ring position of the sample that met the trigger.
    std::atomic<int32_t> triggerIndex{0};
    // 1 after the trigger step itself has been counted.
    std::atomic<int32_t> postTriggerStarted{0};
    // Samples taken after the trigger sample, modulo 400; triggerIndex + postTriggerCount is the
    // newest sample's position.
    std::atomic<int32_t> postTriggerCount{0};
    // Sticky 1 once postTriggerCount reached 399.
    std::atomic<int32_t> postTriggerWrapped{0};
    // Usable post-trigger samples: 399 once wrapped, else postTriggerCount.
    std::atomic<int32_t> postTriggerValid{0};
    // 1 once N samples followed the trigger sample; hides the plot's trigger marker.
    std::atomic<int32_t> captureComplete{0};

    // startsRequested as of the last Start applied: the capture the steps now take.
    std::atomic<uint32_t> startsApplied{0};
    // The start whose capture a single shot stopped; 0 = none. Readers: singleShotHeld.
    std::atomic<uint32_t> heldStart{0};

    // Steps taken since Start, at most kWindowSamples: the newest this many ring positions hold
    // samples of this capture; the others are left from before it and are not data.
    std::atomic<int32_t> samplesSinceStart{0};

    // Odd while the owner of the capture state (a step, or a requester applying resets) writes.
    // Writer: that owner. Reader: displayWindow, which retries a copy that overlapped a write.
    std::atomic<uint32_t> stepSequence{0};
    // Who may write the capture state now, and the resets waiting for it: bit 0 is held by the
    // step or by a requester while it writes, the other bits are pending resets. Writers and
    // readers: capture step and every reset function.
    std::atomic<uint32_t> stateControl{0};

    WaveformCapture();
    WaveformCapture(const WaveformCapture&) = delete;
    WaveformCapture& operator=(const WaveformCapture&) = delete;
};

// The process-wide capture the receive thread feeds and the Pulse Monitor shows.
extern WaveformCapture waveformCapture;

// One sample of every channel that is on, and the trigger; constant work, no allocation, no
// lock. Run by the receive thread after every "#A6" header, good frame or not. The resets asked
// for meanwhile are applied before it returns. With singleShot on, the step whose sample makes
// the window full (capture_freeze.h) stops the capture as Stop does and marks it held. In the
// moment a requester is applying a reset itself the step takes no sample rather than wait for it.
void captureStep(WaveformCapture& capture, const DriverTelemetry& telemetry,
                 SampleClock::time_point now = SampleClock::now());

// Start and Stop; both do nothing while linkConnected is 0. Start leaves the capture stopped
// (returns false) when a trigger channel is chosen but no channel has a trigger mode.
bool startCapture(WaveformCapture& capture);
void stopCapture(WaveformCapture& capture);
// The link closed: the next step writes where the rings stand, and the capture stops. The rings
// and the window stay, so the last picture stays on screen.
void resetForLinkClosed(WaveformCapture& capture);
// Forget the window (a channel got a different signal).
void clearWindow(WaveformCapture& capture);
// Forget the window and hide the trigger marker (the trigger channel changed).
void clearWindowAndMarker(WaveformCapture& capture);
// Time-scale entry 0..4 sets N (any other index leaves it) and re-evaluates captureComplete.
void setTimeScale(WaveformCapture& capture, int32_t timeScaleIndex);
// Derive every channel's trigger mode from the trigger channel (0..4) and level (-1..3).
void setTriggerChannel(WaveformCapture& capture, int32_t channel);
void setTriggerLevel(WaveformCapture& capture, int32_t level);

enum class WindowMode : int32_t { None, FreeRun, Triggered };

// Where the window lies in the rings, without copying: constant work, safe on the receive
// thread (the command line freezes the capture from its step with it).
struct WindowExtent {
    WindowMode mode = WindowMode::None;
    int32_t count = 0;          // steps: count + 1 samples at x positions 0..count
    int32_t firstPosition = 0;  // ring position of window sample 0
};
WindowExtent windowExtent(const WaveformCapture& capture);
// The steps a window of `mode` spans with `postTriggerValid` samples after its trigger at N =
// `samplesPerScreen`: a free-run window shows only what followed the release, a triggered one
// also the half window before it.
int32_t windowSteps(WindowMode mode, int32_t postTriggerValid, int32_t samplesPerScreen);

// A copy of the display window and of what the plot and the exports need beside it, all taken
// from the same step.
struct DisplayWindow {
    WindowMode mode = WindowMode::None;
    int32_t count = 0;
    int32_t firstPosition = 0;
    // Window sample that met the trigger in a triggered window (at samplesPerScreen / 2 until the
    // window is N steps wide, then moving left), or -1 once it has left the window or the rings.
    int32_t triggerSample = -1;
    // 1 when sample 0 shares its ring position with the newest sample (a 400-step window over a
    // 400-sample ring): its value and time are the newest sample's, not the older one's.
    int32_t firstSampleOverwritten = 0;
    // The first window sample taken since Start; the ones before it hold ring slots from before
    // Start or from an earlier link. count + 1 when none was taken.
    int32_t firstTakenSample = 0;
    int32_t samplesPerScreen = 10;
    int32_t triggerChannel = 0;
    int32_t triggerIndex = 0;
    int32_t postTriggerValid = 0;
    int32_t captureComplete = 0;
    std::array<int32_t, kCaptureChannels> channelSource{kSourceOff, kSourceOff, kSourceOff,
                                                        kSourceOff};
    // samples[c][i] for window sample i = 0..count; unused entries are 0.
    std::array<std::array<int16_t, kWindowSamples>, kCaptureChannels> samples{};
    std::array<SampleClock::time_point, kWindowSamples> times{};
};
DisplayWindow displayWindow(const WaveformCapture& capture);
// The window samples that hold data of this capture, first to last: the ones before are ring
// slots from before Start, or sample 0 whose slot the newest sample has taken over. Empty for an
// empty window or when no sample was taken yet.
struct DataSpan {
    int32_t first = 0;
    int32_t last = -1;
    bool empty() const { return first > last; }
    int32_t clamp(int32_t sample) const {
        return sample < first ? first : sample > last ? last : sample;
    }
};
DataSpan dataSpan(const DisplayWindow& window);

}  // namespace kovra
