// The capture rules as step sequences: ring positions, the trigger modes, the display window of
// both release kinds, and what Start, Stop, the resets and the time scale leave behind.
#include "waveform/waveform_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "link/driver_telemetry.h"
#include "link/link_flags.h"
#include "waveform/capture_freeze.h"

namespace kovra {
namespace {

// Indices into the telemetry's channel values. arm puts A behind capture channel 0 and B behind
// channel 1, and trigger channels count from 1, so trigger channel 1 watches A and channel 2
// watches B.
constexpr int kSignalA = 0;   // a bit signal
constexpr int kSignalB = 39;  // Motor1 Rotation speed

class CaptureTest : public ::testing::Test {
protected:
    // linkConnected is a flag shared by every test; startCapture refuses while it is 0, so each
    // test opens it here and closes it again afterwards.
    void SetUp() override { linkConnected = 1; }
    void TearDown() override { linkConnected = 0; }

    // Sets channel c's source, the trigger (0 = free run), N, and starts.
    void arm(int32_t triggerChannel, int32_t level = 0, int32_t timeScale = 0) {
        capture.channelSource[0] = kSignalA;
        capture.channelSource[1] = kSignalB;
        capture.triggerLevel = level;
        // The level is stored first because setTriggerChannel derives each channel's trigger mode
        // from the current level.
        setTriggerChannel(capture, triggerChannel);
        // Index 0 gives N = 10, 1 gives 100 and 4 gives 400, as the tests below rely on.
        setTimeScale(capture, timeScale);
        ASSERT_TRUE(startCapture(capture));
    }
    void step(int32_t a, int32_t b = 0) {
        telemetry.channels[kSignalA] = a;
        telemetry.channels[kSignalB] = b;
        captureStep(capture, telemetry);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step(0);
    }

    // Heap: the record and the snapshot are a few kilobytes each.
    std::unique_ptr<WaveformCapture> owned = std::make_unique<WaveformCapture>();
    WaveformCapture& capture = *owned;
    std::unique_ptr<DriverTelemetry> ownedTelemetry = std::make_unique<DriverTelemetry>();
    DriverTelemetry& telemetry = *ownedTelemetry;
};

TEST_F(CaptureTest, RingPositionsStartAtZeroWrapAndRestartAfterTheLinkClosed) {
    arm(1, 0);  // a rising edge that never comes: the rings just turn
    // The first step after Start writes at position 0 without advancing.
    step(0);
    EXPECT_EQ(capture.sampleIndex, 0);
    step(0);
    EXPECT_EQ(capture.sampleIndex, 1);
    steps(398);
    EXPECT_EQ(capture.sampleIndex, 399);
    // The 400th sample wraps to position 0, so the rings hold 400 positions.
    step(0);
    EXPECT_EQ(capture.sampleIndex, 0);
    // The rising edge never came, so there is no window to show.
    EXPECT_EQ(windowExtent(capture).mode, WindowMode::None);

    resetForLinkClosed(capture);
    EXPECT_EQ(capture.captureRunning, 0);
    // Running is set directly, without Start, to see where the rings restart after the reset.
    capture.captureRunning = 1;
    step(0);
    EXPECT_EQ(capture.sampleIndex, 0);  // written in place, not advanced
    step(0);
    EXPECT_EQ(capture.sampleIndex, 1);
}

TEST_F(CaptureTest, TriggerModesReleaseOnTheirConditionOnly) {
    struct Case {
        const char* name;
        // 0 rising, 1 falling, 2 high, 3 low, -1 none.
        int32_t level;  // trigger level entry on channel 1
        std::vector<int32_t> values;
        int releaseStep;  // 1-based; 0 = never
    };
    const Case cases[] = {
        {"rising after two zeros", 0, {0, 0, 1}, 3},
        {"rising never from high", 0, {1, 1, 1}, 0},
        {"rising not at the first evaluation", 0, {5}, 0},
        {"rising needs exactly zero before", 0, {-5, 7, 0, 3}, 4},
        {"falling", 1, {1, 0}, 2},
        {"falling needs a positive value before", 1, {-5, 0}, 0},
        {"high level", 2, {0, -3, 7}, 3},
        {"low level", 3, {3, -1, 0}, 3},
        {"no level selected is free run on that channel", -1, {4}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture per case, so no edge history or release carries over from the previous
        // case.
        owned = std::make_unique<WaveformCapture>();
        WaveformCapture& fresh = *owned;
        fresh.channelSource[0] = kSignalB;
        fresh.triggerLevel = c.level;
        setTriggerChannel(fresh, 1);
        ASSERT_TRUE(startCapture(fresh));
        int released = 0;
        for (size_t i = 0; i < c.values.size(); ++i) {
            telemetry.channels[kSignalB] = c.values[i];
            captureStep(fresh, telemetry);
            // Records the first step at which the capture released, counted from 1.
            if (released == 0 && fresh.triggered == 1) released = static_cast<int>(i) + 1;
        }
        EXPECT_EQ(released, c.releaseStep);
        // A level of -1 releases as free run, which is not a condition hit.
        EXPECT_EQ(fresh.conditionHit, c.releaseStep != 0 && c.level >= 0 ? 1 : 0);
    }
}

TEST_F(CaptureTest, FreeRunReleasesAtOnceAndItsWindowGrowsThenScrolls) {
    arm(0);
    step(1);
    EXPECT_EQ(capture.freeRunHit, 1);
    EXPECT_EQ(capture.conditionHit, 0);
    // The release sample is the window's first position; count is the number of steps since it, so
    // the window holds count + 1 samples.
    const int32_t release = capture.sampleIndex;
    steps(4);
    WindowExtent extent = windowExtent(capture);
    EXPECT_EQ(extent.mode, WindowMode::FreeRun);
    EXPECT_EQ(extent.count, 4);
    EXPECT_EQ(extent.firstPosition, release);
    steps(6);
    EXPECT_EQ(windowExtent(capture).count, 10);
    EXPECT_EQ(windowExtent(capture).firstPosition, release);
    steps(3);
    extent = windowExtent(capture);
    EXPECT_EQ(extent.count, 10);
    // With N = 10 the count stops at 10, and each further step moves the first position on by one.
    EXPECT_EQ(extent.firstPosition, release + 3);  // the newest sample stays at x = 10

    // A time-scale change in free run leaves captureComplete alone.
    const int32_t complete = capture.captureComplete;
    // Unlike the condition capture in the next test but one, free run does not re-evaluate
    // completion here.
    setTimeScale(capture, 4);
    EXPECT_EQ(capture.captureComplete, complete);
}

TEST_F(CaptureTest, AllChannelsOffNeverReleaseAFreeRun) {
    // No source is set, so every channel keeps its default from construction and none of them ever
    // releases.
    setTriggerChannel(capture, 0);
    ASSERT_TRUE(startCapture(capture));
    steps(5);
    EXPECT_EQ(capture.triggered, 0);
    EXPECT_EQ(windowExtent(capture).mode, WindowMode::None);
}

TEST_F(CaptureTest, TriggerOnAnOffChannelNeverReleases) {
    // arm fills only capture channels 0 and 1, so channel 3 has no source, and even large values
    // cannot meet its high level.
    arm(3, 2);  // high level on channel 3, which is off
    for (int i = 0; i < 20; ++i) step(1, 1000);
    EXPECT_EQ(capture.triggered, 0);
    EXPECT_EQ(displayWindow(capture).mode, WindowMode::None);
}

TEST_F(CaptureTest, TriggeredWindowKeepsTheTriggerInTheMiddleUntilItIsFull) {
    arm(1, 0, 1);  // rising edge on channel 1, N = 100
    // 120 steps before the trigger, so the 50 samples left of it all come from this run.
    steps(120);
    step(1, 500);  // the trigger sample
    const int32_t trigger = capture.sampleIndex;
    EXPECT_EQ(capture.triggerIndex, trigger);

    struct Expect {
        int after;  // steps after the trigger sample
        int32_t count;
        int32_t triggerX;
        int32_t complete;
    };
    const Expect table[] = {
        {0, 50, 50, 0},  {10, 60, 50, 0},  {50, 100, 50, 0},  {60, 100, 40, 0},
        {99, 100, 1, 0}, {100, 100, 0, 1}, {101, 100, -1, 1},
    };
    int taken = 0;
    for (const Expect& e : table) {
        for (; taken < e.after; ++taken) step(1, 500 + taken);
        SCOPED_TRACE(e.after);
        const DisplayWindow window = displayWindow(capture);
        EXPECT_EQ(window.mode, WindowMode::Triggered);
        EXPECT_EQ(window.count, e.count);
        EXPECT_EQ(window.triggerSample, e.triggerX);
        EXPECT_EQ(window.captureComplete, e.complete);
        // The window always ends at the newest sample.
        EXPECT_EQ((window.firstPosition + window.count) % kRingSize, capture.sampleIndex);
        // The newest value: after = 10 runs taken 0 to 9, so the last step wrote 509; at after = 0
        // it is the trigger's own 500.
        EXPECT_EQ(window.samples[1][static_cast<size_t>(window.count)],
                  e.after == 0 ? 500 : 500 + e.after - 1);
    }
}

TEST_F(CaptureTest, TimeScaleChangesReevaluateCompletionOfAConditionCapture) {
    arm(1, 2, 4);  // high level, N = 400
    step(1);
    // 50 steps after the trigger are fewer than N = 400, so the capture is not complete.
    steps(50);
    EXPECT_EQ(capture.captureComplete, 0);
    setTimeScale(capture, 0);  // N = 10: 50 post-trigger steps are more than enough
    EXPECT_EQ(capture.captureComplete, 1);
    setTimeScale(capture, 4);
    // Completion is worked out again for each new N, so switching back to 400 clears it.
    EXPECT_EQ(capture.captureComplete, 0);
    setTimeScale(capture, 7);  // no such entry: N stays
    EXPECT_EQ(capture.samplesPerScreen, 400);

    // 400 ring positions hold the trigger plus 399 steps after it, so nothing more can come.
    steps(349);  // 399 post-trigger steps: the rings hold the trigger and what followed
    EXPECT_EQ(capture.postTriggerWrapped, 1);
    setTimeScale(capture, 4);
    // Once the post-trigger steps have wrapped, the capture counts as complete even though 399 is
    // short of N.
    EXPECT_EQ(capture.captureComplete, 1);
}

TEST_F(CaptureTest, PostTriggerCountWrapsWhileTheValidCountStaysAt399) {
    arm(0, 0, 4);
    step(0);
    // The step before this one was the release; these 398 steps count as post-trigger.
    steps(398);
    EXPECT_EQ(capture.postTriggerValid, 398);
    EXPECT_EQ(capture.postTriggerWrapped, 0);
    steps(1);
    EXPECT_EQ(capture.postTriggerWrapped, 1);
    steps(51);
    // The count runs on modulo the ring: 399 + 51 = 450, which leaves 50.
    EXPECT_EQ(capture.postTriggerCount, 50);
    EXPECT_EQ(capture.postTriggerValid, 399);
    const WindowExtent extent = windowExtent(capture);
    // 399 is the widest a free-run window gets on a 400-position ring.
    EXPECT_EQ(extent.count, 399);
    EXPECT_EQ((extent.firstPosition + extent.count) % kRingSize, capture.sampleIndex);
}

// Worked examples for the table below: free run at N = 100 releases at step 1 and reaches count
// 100 at step 101. A rising edge at step 3 with N = 100 fills its 100-wide window 50 steps later,
// at step 53. At N = 400 the window is full at step 3 + 200 = 203.
struct FreezeCase {
    int32_t triggerChannel;  // 0 free run, 1 a rising edge at step 3
    int32_t timeScale;
    int32_t widest;
    int freezeStep;  // 1-based
};
// At 400 steps across, the rings count at most 399 steps after a free-run release.
constexpr FreezeCase kFreezeCases[] = {
    {0, 0, 10, 11}, {0, 1, 100, 101}, {0, 2, 200, 201}, {0, 3, 300, 301}, {0, 4, 399, 400},
    {1, 0, 10, 8},  {1, 1, 100, 53},  {1, 2, 200, 103}, {1, 3, 300, 153}, {1, 4, 400, 203},
};

TEST_F(CaptureTest, EveryTimeScaleFreezesAtTheWidestWindowItCanReach) {
    for (const FreezeCase& c : kFreezeCases) {
        SCOPED_TRACE(testing::Message() << "trigger channel " << c.triggerChannel << ", scale "
                                        << kTimeScaleTexts[static_cast<size_t>(c.timeScale)]);
        const auto fresh = std::make_unique<WaveformCapture>();
        fresh->channelSource[0] = kSignalA;
        setTriggerChannel(*fresh, c.triggerChannel);
        setTimeScale(*fresh, c.timeScale);
        ASSERT_TRUE(startCapture(*fresh));
        const WindowMode mode = c.triggerChannel == 0 ? WindowMode::FreeRun : WindowMode::Triggered;
        // widestWindow gives the bound from the mode and N alone, before any step.
        EXPECT_EQ(widestWindow(mode, fresh->samplesPerScreen), c.widest);
        int frozeAt = 0;
        int32_t widestSeen = 0;
        for (int i = 1; i <= 1000; ++i) {
            // The signal rises at step 3, which releases the trigger-channel-1 cases; free run has
            // already released at step 1.
            telemetry.channels[kSignalA] = i >= 3 ? 1 : 0;
            captureStep(*fresh, telemetry);
            const WindowExtent extent = windowExtent(*fresh);
            widestSeen = std::max(widestSeen, extent.count);
            // The first step whose extent counts as full is the freeze step.
            if (frozeAt == 0 && windowFull(extent, fresh->samplesPerScreen)) frozeAt = i;
        }
        EXPECT_EQ(frozeAt, c.freezeStep);
        // Nothing wider ever comes, so waiting longer could not give a fuller picture.
        EXPECT_EQ(widestSeen, c.widest);
    }
    // An empty extent is never full.
    EXPECT_FALSE(windowFull(WindowExtent{}, 10));
}

// The step itself stops a single shot, so the held window is the full one whatever comes after
// it and however late the page looks.
TEST_F(CaptureTest, SingleShotStopsAtTheStepThatFillsTheWindowAndHoldsIt) {
    for (const FreezeCase& c : kFreezeCases) {
        SCOPED_TRACE(testing::Message() << "trigger channel " << c.triggerChannel << ", scale "
                                        << kTimeScaleTexts[static_cast<size_t>(c.timeScale)]);
        const auto fresh = std::make_unique<WaveformCapture>();
        fresh->channelSource[0] = kSignalA;
        fresh->singleShot = 1;
        setTriggerChannel(*fresh, c.triggerChannel);
        setTimeScale(*fresh, c.timeScale);
        ASSERT_TRUE(startCapture(*fresh));
        int stoppedAt = 0;
        // The loop ends at the step that stopped the capture.
        for (int i = 1; i <= 1000 && stoppedAt == 0; ++i) {
            // Nothing is held while the capture still runs.
            EXPECT_FALSE(singleShotHeld(*fresh));
            telemetry.channels[kSignalA] = i >= 3 ? 1 : 0;
            captureStep(*fresh, telemetry);
            if (fresh->captureRunning == 0) stoppedAt = i;
        }
        EXPECT_EQ(stoppedAt, c.freezeStep);
        EXPECT_TRUE(singleShotHeld(*fresh));
        const WindowExtent held = windowExtent(*fresh);
        EXPECT_EQ(held.count, c.widest);
        const int32_t newest = fresh->sampleIndex;
        // Steps after the stop neither advance the rings nor change the held window.
        for (int i = 0; i < 50; ++i) captureStep(*fresh, telemetry);
        EXPECT_EQ(fresh->sampleIndex, newest);
        EXPECT_EQ(windowExtent(*fresh).count, held.count);
        EXPECT_EQ(windowExtent(*fresh).firstPosition, held.firstPosition);
        EXPECT_EQ(fresh->triggered, 0);  // as Stop leaves it

        // A Start ends the hold at once, before any step applies it, and the next full window
        // is held again.
        ASSERT_TRUE(startCapture(*fresh));
        EXPECT_FALSE(singleShotHeld(*fresh));
        for (int i = 0; i < 1000 && fresh->captureRunning == 1; ++i) {
            // Alternating values keep giving rising edges, so the triggered cases release again.
            telemetry.channels[kSignalA] = i % 2;
            captureStep(*fresh, telemetry);
        }
        EXPECT_TRUE(singleShotHeld(*fresh));
        EXPECT_EQ(windowExtent(*fresh).count, c.widest);
    }
}

TEST_F(CaptureTest, WithoutSingleShotTheCaptureRunsOnAndStopEndsNoHold) {
    arm(0);
    // 500 steps go past every freeze step, and a capture that is not single shot keeps running.
    steps(500);
    EXPECT_EQ(capture.captureRunning, 1);
    EXPECT_FALSE(singleShotHeld(capture));
    stopCapture(capture);
    EXPECT_FALSE(singleShotHeld(capture));
}

TEST_F(CaptureTest, SamplesKeepTheLow16BitsSigned) {
    arm(0);
    const struct {
        int32_t value;
        int16_t stored;
    } table[] = {{-1500, -1500}, {40000, -25536}, {65535, -1}, {32767, 32767}, {0x12345, 0x2345}};
    for (const auto& row : table) {
        step(0, row.value);
        // sampleIndex is atomic, so it is read through load().
        EXPECT_EQ(capture.sampleBuffers[1][static_cast<size_t>(capture.sampleIndex.load())],
                  row.stored)
            << row.value;
    }
}

TEST_F(CaptureTest, SourcesOutsideTheSignalTableSampleNothing) {
    arm(0);
    // kChannelCount is one past the last valid source.
    capture.channelSource[2] = kChannelCount;  // a stored source past the table's end
    capture.channelSource[3] = 1'000'000;
    step(1, 7);
    const DisplayWindow window = displayWindow(capture);
    // A valid source records its value; both out-of-range sources read as 0 in the window.
    EXPECT_EQ(window.samples[1][0], 7);
    EXPECT_EQ(window.samples[2][0], 0);
    EXPECT_EQ(window.samples[3][0], 0);
}

TEST_F(CaptureTest, StartTwiceRearmsWithoutMovingTheRings) {
    arm(0);
    steps(5);
    ASSERT_EQ(windowExtent(capture).mode, WindowMode::FreeRun);
    const int32_t index = capture.sampleIndex;
    ASSERT_TRUE(startCapture(capture));
    // A second Start drops the released window but does not move the ring position.
    EXPECT_EQ(windowExtent(capture).mode, WindowMode::None);
    EXPECT_EQ(capture.sampleIndex, index);
    step(0);
    EXPECT_EQ(capture.sampleIndex, index + 1);
    // Free run releases on the first step after Start, so that sample becomes the trigger index.
    EXPECT_EQ(capture.triggerIndex, index + 1);
}

TEST_F(CaptureTest, StopFreezesTheWindowAndTheStepsStop) {
    arm(1, 2);
    step(1);
    steps(3);
    stopCapture(capture);
    EXPECT_EQ(capture.captureRunning, 0);
    // Stop clears triggered, but the window it leaves stays on view.
    EXPECT_EQ(capture.triggered, 0);
    const DisplayWindow frozen = displayWindow(capture);
    steps(5);
    const DisplayWindow later = displayWindow(capture);
    EXPECT_EQ(later.mode, WindowMode::Triggered);
    // Steps after Stop change nothing, so the window is frozen.
    EXPECT_EQ(later.count, frozen.count);
    EXPECT_EQ(later.firstPosition, frozen.firstPosition);

    // Only clearWindow removes the frozen window.
    clearWindow(capture);
    EXPECT_EQ(windowExtent(capture).mode, WindowMode::None);
}

TEST_F(CaptureTest, StartAndStopDoNothingWhileTheLinkIsClosed) {
    linkConnected = 0;
    setTriggerChannel(capture, 0);
    capture.channelSource[0] = kSignalA;
    EXPECT_FALSE(startCapture(capture));
    EXPECT_EQ(capture.captureRunning, 0);

    linkConnected = 1;
    ASSERT_TRUE(startCapture(capture));
    linkConnected = 0;
    stopCapture(capture);
    // Stop is ignored while the link is closed, so the capture stays marked as running.
    EXPECT_EQ(capture.captureRunning, 1);
}

TEST_F(CaptureTest, StartWithoutAnyTriggerModeLeavesTheCaptureStopped) {
    capture.channelSource[0] = kSignalA;
    // No trigger mode means there is nothing to wait for, so Start fails.
    setTriggerChannel(capture, 6);  // a stored channel outside 1..4 selects no channel
    EXPECT_FALSE(startCapture(capture));
    EXPECT_EQ(capture.captureRunning, 0);
}

TEST_F(CaptureTest, TriggerModesFollowTheTriggerChannelAndLevel) {
    capture.triggerLevel = 1;
    setTriggerChannel(capture, 0);
    // Trigger channel 0 puts every channel into free run, whatever the level.
    for (const auto& mode : capture.channelTriggerMode) EXPECT_EQ(mode, kTriggerFreeRun);
    setTriggerChannel(capture, 3);
    // Level 1 is falling; only the selected channel (index 2) gets a mode.
    EXPECT_EQ(capture.channelTriggerMode[2], kTriggerFalling);
    EXPECT_EQ(capture.channelTriggerMode[0], kTriggerNone);
    setTriggerLevel(capture, 3);
    // Changing the level updates the selected channel's mode, and the others stay at none.
    EXPECT_EQ(capture.channelTriggerMode[2], kTriggerLow);
    EXPECT_EQ(capture.channelTriggerMode[3], kTriggerNone);
}

TEST_F(CaptureTest, DisplayWindowCopiesSamplesAndTimesInWindowOrder) {
    arm(0, 0, 0);
    const SampleClock::time_point start{};
    for (int i = 0; i < 15; ++i) {
        telemetry.channels[kSignalB] = 100 + i;
        // Each step gets its own time point, 20 ms apart, so window times can be checked.
        captureStep(capture, telemetry, start + std::chrono::milliseconds(20 * i));
    }
    const DisplayWindow window = displayWindow(capture);
    ASSERT_EQ(window.count, 10);
    for (int i = 0; i <= 10; ++i) {
        // 15 steps with N = 10 leave the last 11 samples, values 104 to 114.
        EXPECT_EQ(window.samples[1][static_cast<size_t>(i)], 104 + i);
        EXPECT_EQ(window.times[static_cast<size_t>(i)],
                  start + std::chrono::milliseconds(20 * (4 + i)));
    }
    EXPECT_EQ(window.channelSource[1], kSignalB);
    // 11 samples fit in the ring, so no slot of this window has been overwritten.
    EXPECT_EQ(window.firstSampleOverwritten, 0);
}

TEST_F(CaptureTest, SlotsFromBeforeStartAreNotSamplesOfTheWindow) {
    arm(0);  // an earlier capture leaves 24 V in the ring
    for (int i = 0; i < 12; ++i) step(0, 2400);
    stopCapture(capture);
    arm(2, 2, 1);  // high level on channel 2, N = 100: the window begins 50 before the trigger
    step(0, 0);
    // Channel 2 watches signal B, so 7 meets the high level and triggers.
    step(0, 7);
    DisplayWindow window = displayWindow(capture);
    ASSERT_EQ(window.mode, WindowMode::Triggered);
    ASSERT_EQ(window.count, 50);
    EXPECT_EQ(window.triggerSample, 50);
    // x = 50 is the trigger and x = 49 is the zero taken just before it; everything further left
    // predates this Start.
    EXPECT_EQ(window.firstTakenSample, 49) << "only the sample before the trigger was taken";
    EXPECT_EQ(window.samples[1][48], 2400) << "the earlier capture's slot is still there";
    EXPECT_EQ(window.samples[1][49], 0);

    steps(60);
    window = displayWindow(capture);
    EXPECT_EQ(window.count, 100);
    // After 50 steps the window reaches 100, and 10 more move the trigger to x = 40, so the first
    // taken sample is x = 39.
    EXPECT_EQ(window.firstTakenSample, 39);
    steps(50);
    // 110 steps after the trigger, the trigger sits at x = -10 and every sample in the window was
    // taken in this run.
    EXPECT_EQ(displayWindow(capture).firstTakenSample, 0);

    // A link that closed and opened again: Start counts afresh.
    resetForLinkClosed(capture);
    arm(0, 0, 1);
    steps(3);
    window = displayWindow(capture);
    // Free run at N = 100 released on the first of the 3 steps, so count = 2, and none of it
    // predates Start.
    EXPECT_EQ(window.count, 2);
    EXPECT_EQ(window.firstTakenSample, 0);
}

TEST_F(CaptureTest, AFullWindowOverTheWholeRingMarksItsFirstSampleOverwritten) {
    arm(1, 2, 4);  // high level, N = 400
    step(1);
    steps(200);
    const DisplayWindow window = displayWindow(capture);
    ASSERT_EQ(window.count, 400);
    // A count of 400 means 401 samples on a 400-position ring, so the first sample's slot holds
    // the newest.
    EXPECT_EQ(window.firstSampleOverwritten, 1);
    EXPECT_EQ(window.triggerSample, 200);
}

}  // namespace
}  // namespace kovra
