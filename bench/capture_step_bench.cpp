// The capture step's cost per call as the receive thread pays it after every "#A6" header, with
// four channels on: armed (every step evaluates an edge that never comes) and released (every
// step counts a post-trigger sample). Every operator new in the process is counted, so the line
// also shows that the step allocates nothing. The window copy the plot takes per redraw is timed
// beside it.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "link/driver_telemetry.h"
#include "link/link_flags.h"
#include "waveform/waveform_capture.h"

namespace {

// Written by every allocation of the process; read around the timed loops.
std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace kovra {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSteps = 2'000'000;
constexpr int kCopies = 20'000;

struct StepCost {
    double nsPerCall;
    long allocations;
};

StepCost timeSteps(WaveformCapture& capture, DriverTelemetry& telemetry) {
    const long before = allocations.load();
    const auto start = Clock::now();
    for (int i = 0; i < kSteps; ++i) {
        telemetry.channels[kChannelSpeed1].store(i & 0x3FF, std::memory_order_relaxed);
        captureStep(capture, telemetry);
    }
    const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    return {elapsed.count() / kSteps, allocations.load() - before};
}

void arm(WaveformCapture& capture, int32_t triggerChannel, int32_t level) {
    const int32_t sources[kCaptureChannels] = {kChannelSpeed1, kChannelStatusBits, kChannelCurrent1,
                                               kChannelVoltage1};
    for (int c = 0; c < kCaptureChannels; ++c)
        capture.channelSource[static_cast<size_t>(c)] = sources[c];
    capture.triggerLevel = level;
    setTriggerChannel(capture, triggerChannel);
    setTimeScale(capture, kTimeScaleCount - 1);
    startCapture(capture);
}

int run() {
    linkConnected = 1;
    auto telemetry = std::make_unique<DriverTelemetry>();
    auto capture = std::make_unique<WaveformCapture>();

    arm(*capture, 2, 0);  // rising edge on the Operation echo, which stays 0
    const StepCost armed = timeSteps(*capture, *telemetry);
    arm(*capture, 0, 0);  // free run: released at the first step
    const StepCost released = timeSteps(*capture, *telemetry);

    const long before = allocations.load();
    const auto start = Clock::now();
    long checksum = 0;
    for (int i = 0; i < kCopies; ++i) checksum += displayWindow(*capture).count;
    const std::chrono::duration<double, std::micro> copying = Clock::now() - start;
    const long copyAllocations = allocations.load() - before;

    std::printf(
        "capture step: %.1f ns per call armed, %.1f ns released (4 channels, %d calls each), "
        "%ld allocations; window copy (%ld steps): %.2f us, %ld allocations\n",
        armed.nsPerCall, released.nsPerCall, kSteps, armed.allocations + released.allocations,
        checksum / kCopies, copying.count() / kCopies, copyAllocations);
    return 0;
}

}  // namespace
}  // namespace kovra

int main() { return kovra::run(); }
