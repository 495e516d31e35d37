// The capture on a real receive thread: stepped by every "#A6" header, good or bad, and reset by
// another thread while it runs.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "link/comm_worker.h"
#include "link/driver_telemetry.h"
#include "link/link_flags.h"
#include "link/serial_link.h"
#include "link/wire_codec.h"
#include "sim/simulated_port.h"
#include "support/pty_pair.h"
#include "support/running_link.h"
#include "support/wait_for.h"
#include "waveform/waveform_capture.h"

namespace kovra {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using test::waitFor;

void stepTheProcessCapture() { captureStep(waveformCapture, driverTelemetry); }

// Starts a free-run capture of `sources` on the process-wide record, from ring position 0.
void armFreeRun(std::array<int32_t, kCaptureChannels> sources, int32_t timeScale) {
    linkConnected = 1;
    for (int c = 0; c < kCaptureChannels; ++c) {
        waveformCapture.channelSource[static_cast<size_t>(c)] = sources[static_cast<size_t>(c)];
    }
    resetForLinkClosed(waveformCapture);
    setTriggerChannel(waveformCapture, 0);
    setTimeScale(waveformCapture, timeScale);
    ASSERT_TRUE(startCapture(waveformCapture));
}

TEST(CaptureOnTheLink, BadA6FramesStepTheCaptureWithTheLastGoodValues) {
    test::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    ASSERT_NE(openLink(pty.slavePath()).link, nullptr);
    std::atomic<int> sentinels{0};  // written by the receive thread, read by the test
    WorkerContext context;
    context.captureStep = stepTheProcessCapture;
    context.paramReplyParser = [&sentinels](ByteReader&) { sentinels.fetch_add(1); };
    cyclicPaused = 1;
    rxRunning = 1;
    armFreeRun({kChannelVoltage1, kChannelSpeed1, kSourceOff, kSourceOff}, 1);
    startReceiver(context);

    const std::string good = withChecksum("#A6012C0000", "\r");    // Motor1 3.00 V
    std::string flood = good + withChecksum("#A30064FF9C", "\r");  // 100 and -100 rpm
    const int badFrames = 60;
    for (int i = 0; i < badFrames; ++i) {
        switch (i % 3) {
            case 0:
                flood +=
                    "#A6FFFF0000"
                    "00\r";
                break;  // wrong checksum
            case 1:
                flood += "#A6FF\rzzzzzzzz";
                break;  // cut short, noise after it
            default:
                flood += "#A6zzzzzzzzzzz";
                break;  // garbled
        }
    }
    pty.send(flood + "$");  // "$": everything before it has been read
    ASSERT_TRUE(waitFor([&] { return sentinels.load() == 1; }, 5s));
    stopWorkers();

    EXPECT_EQ(driverTelemetry.channels[kChannelVoltage1], 300);
    // The first sample lands at position 0, every header after it one further.
    EXPECT_EQ(waveformCapture.sampleIndex, badFrames);
    const DisplayWindow window = displayWindow(waveformCapture);
    ASSERT_EQ(window.count, badFrames);
    for (int i = 0; i <= window.count; ++i) {
        EXPECT_EQ(window.samples[0][static_cast<size_t>(i)], 300) << i;
        // The A3 frame came after the first A6 header.
        EXPECT_EQ(window.samples[1][static_cast<size_t>(i)], i == 0 ? 0 : 100) << i;
    }
    linkConnected = 0;
}

TEST(CaptureOnTheLink, RunsAgainstTheDriverWhileAnotherThreadResetsAndReadsIt) {
    sim::SimOptions options;
    options.timeScale = 10;
    const auto sim = sim::openSimulatedPort(options);
    ASSERT_TRUE(sim.port) << "pty: " << sim.systemError;
    armFreeRun({kChannelSpeed1, 0, kChannelCurrent1, kChannelDriveVoltage}, 4);
    {
        test::RunningLink link(sim.port->path(), kControlOperation, 1000, 0, stepTheProcessCapture);
        ASSERT_TRUE(link.ok());
        ASSERT_TRUE(waitFor([] { return windowExtent(waveformCapture).count >= 20; }, 5s));

        // A copy taken while the steps go on is all of one step: every sample in it was taken
        // after the one before it.
        const auto readUntil = Clock::now() + 300ms;
        while (Clock::now() < readUntil) {
            const DisplayWindow window = displayWindow(waveformCapture);
            for (int i = window.firstSampleOverwritten + 1; i <= window.count; ++i) {
                ASSERT_LT(window.times[static_cast<size_t>(i) - 1],
                          window.times[static_cast<size_t>(i)]);
            }
        }

        // The user-interface thread's calls in the middle of the steps.
        const auto churnUntil = Clock::now() + 500ms;
        for (int round = 0; Clock::now() < churnUntil; ++round) {
            startCapture(waveformCapture);
            setTimeScale(waveformCapture, round % kTimeScaleCount);
            setTriggerChannel(waveformCapture, round % (kCaptureChannels + 1));
            setTriggerLevel(waveformCapture, round % kTriggerLevelCount);
            const DisplayWindow window = displayWindow(waveformCapture);
            EXPECT_LE(window.count, kRingSize);
            EXPECT_GE(window.firstPosition, 0);
            EXPECT_LT(window.firstPosition, kRingSize);
            if (round % 3 == 0) stopCapture(waveformCapture);
            if (round % 5 == 0) clearWindow(waveformCapture);
            if (round % 7 == 0) resetForLinkClosed(waveformCapture);
            std::this_thread::sleep_for(1ms);
        }
        const int32_t index = waveformCapture.sampleIndex;
        EXPECT_GE(index, 0);
        EXPECT_LT(index, kRingSize);

        // After all that, a clean start still captures.
        armFreeRun({kChannelSpeed1, kSourceOff, kSourceOff, kSourceOff}, 0);
        EXPECT_TRUE(waitFor([] { return windowExtent(waveformCapture).count == 10; }, 5s));
        EXPECT_EQ(displayWindow(waveformCapture).samples[0][10], 1000);
    }
    linkConnected = 0;
}

// Start and a closed link land while the receive thread steps without pause. Each reset falls
// between two steps, so every capture starts exactly as the rules say: the first sample after the
// link closed at ring position 0, the trigger on the first sample after Start and counted from
// there. Every field is atomic, so only the outcome shows a reset that landed inside a step.
TEST(CaptureResets, FallBetweenTwoStepsWhileTheStepsGoOn) {
    auto owned = std::make_unique<WaveformCapture>();
    WaveformCapture& capture = *owned;
    auto ownedTelemetry = std::make_unique<DriverTelemetry>();
    linkConnected = 1;
    capture.channelSource[0] = kChannelSpeed1;        // a count, one up per step
    capture.channelSource[1] = kChannelDriveVoltage;  // always high: releases at once
    capture.triggerLevel = 2;
    setTimeScale(capture, kTimeScaleCount - 1);
    const int32_t n = capture.samplesPerScreen;

    // Stops and joins on every way out of the test, a failed assertion too.
    std::jthread steps([&](std::stop_token stop) {
        ownedTelemetry->channels[kChannelDriveVoltage] = 2400;
        for (int32_t count = 0; !stop.stop_requested(); count = (count + 1) & 0xFFFF) {
            ownedTelemetry->channels[kChannelSpeed1] = count;
            captureStep(capture, *ownedTelemetry);
        }
    });

    const auto until = std::chrono::steady_clock::now() + 1s;
    for (int round = 0; std::chrono::steady_clock::now() < until || round < 20; ++round) {
        const bool freeRun = round % 2 == 0;
        SCOPED_TRACE(std::string(freeRun ? "free run" : "high level") + ", round " +
                     std::to_string(round));
        setTriggerChannel(capture, freeRun ? 0 : 2);
        resetForLinkClosed(capture);
        ASSERT_TRUE(startCapture(capture));
        DisplayWindow window;
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        // captureRunning turns with the resets, once the running step has applied them.
        while (capture.captureRunning == 0 || capture.postTriggerValid < 5) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "never released";
        }
        // Stopped, the window holds still and the copy is exact.
        stopCapture(capture);
        while (capture.captureRunning == 1) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "never stopped";
        }
        window = displayWindow(capture);
        const int32_t valid = window.postTriggerValid;
        if (valid >= kRingSize - 1) continue;  // the rings turned past the trigger meanwhile

        EXPECT_EQ(window.triggerIndex, 0);
        EXPECT_EQ(window.count, freeRun ? std::min(valid, n) : std::min(valid + n / 2, n));
        const int32_t trigger = window.count - valid;  // window sample of the trigger
        EXPECT_EQ(window.firstPosition, (kRingSize - trigger) % kRingSize);
        EXPECT_EQ(window.firstTakenSample, trigger);
        if (!freeRun) {
            EXPECT_EQ(window.triggerSample, trigger);
        }
        const auto& samples = window.samples[0];
        for (int32_t i = trigger + 1; i <= window.count; ++i) {
            ASSERT_EQ(static_cast<uint16_t>(samples[static_cast<size_t>(i)] -
                                            samples[static_cast<size_t>(i) - 1]),
                      1)
                << "sample " << i;
        }
    }
    steps.request_stop();
    steps.join();
    linkConnected = 0;
}

}  // namespace
}  // namespace kovra
