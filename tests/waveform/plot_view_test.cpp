// What the user does to a picture, without the window system: the view's zoom and pan limits,
// the cursors' A/B cycle, the true time axis from the samples' own times and the read-out text.
#include "waveform/plot_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "waveform/cursor_readout.h"
#include "waveform/signal_table.h"
#include "waveform/time_axis.h"

namespace kovra {
namespace {

using std::chrono::milliseconds;

constexpr int32_t kSpeed1 = 39;
constexpr int32_t kCurrent1 = 43;
constexpr int32_t kEchoOperation = 0;

// A window of count + 1 samples taken every `periodMs`, trigger sample at `trigger`.
DisplayWindow timedWindow(int32_t count, int32_t trigger, int periodMs = 20) {
    DisplayWindow window;
    window.mode = WindowMode::Triggered;
    window.count = count;
    window.samplesPerScreen = count;
    window.triggerSample = trigger;
    window.postTriggerValid = count - trigger;
    for (int32_t i = 0; i <= count; ++i) {
        window.times[static_cast<size_t>(i)] =
            SampleClock::time_point(milliseconds(1000 + i * periodMs));
    }
    return window;
}

TEST(PlotView, ZoomStaysBetweenTenStepsAndTheWholeRingAroundTheCursor) {
    PlotView view;
    EXPECT_EQ(view.range(100).first, 0);
    EXPECT_EQ(view.range(100).steps, 100) << "the written view";

    view.zoom(100, 100, 50.0, 1);
    EXPECT_EQ(view.range(100).steps, 80);
    EXPECT_EQ(view.range(100).first, 10) << "sample 50 stays in the middle";
    view.zoom(100, 100, 50.0, 40);
    EXPECT_EQ(view.range(100).steps, PlotView::kFewestSteps);
    EXPECT_EQ(view.range(100).first, 45);
    view.zoom(100, 100, 50.0, -80);
    EXPECT_EQ(view.range(100).steps, PlotView::kMostSteps);
    EXPECT_EQ(view.range(100).first, 0) << "never before the window's first sample";
    EXPECT_EQ(view.range(300).steps, PlotView::kMostSteps) << "a zoomed range ignores N";

    view.showWritten();
    EXPECT_FALSE(view.zoomed());
    EXPECT_EQ(view.range(300).steps, 300);
}

TEST(PlotView, PanStaysWithinTheWindow) {
    struct Case {
        const char* name;
        int32_t pan;
        int32_t first;
    } const cases[] = {{"later", 10, 30},
                       {"past the last sample", 500, 36},
                       {"earlier", -20, 16},
                       {"before the first sample", -500, 0}};
    PlotView view;
    view.zoom(100, 100, 50.0, 2);  // 64 steps from sample 18
    ASSERT_EQ(view.range(100).steps, 64);
    view.pan(100, 100, 2);
    ASSERT_EQ(view.range(100).first, 20);
    for (const Case& c : cases) {
        view.pan(100, 100, c.pan);
        EXPECT_EQ(view.range(100).first, c.first) << c.name;
        EXPECT_EQ(view.range(100).steps, 64) << c.name;
    }
    // A range wider than the window does not move.
    PlotView wide;
    wide.pan(100, 40, 25);
    EXPECT_EQ(wide.range(100).first, 0);
}

TEST(PlotView, ClicksPlaceAThenBThenAAgain) {
    const DataSpan data{3, 100};
    PlotView view;
    view.place();
    EXPECT_FALSE(view.a) << "no cursor to place";
    view.hoverAt(20, data);
    view.place();
    view.hoverAt(250, data);
    EXPECT_EQ(view.hover, 100) << "kept within the data";
    view.place();
    EXPECT_EQ(view.a, 20);
    EXPECT_EQ(view.b, 100);
    view.hoverAt(0, data);
    view.place();
    EXPECT_EQ(view.a, 3);
    EXPECT_FALSE(view.b) << "a third click starts again with A";
    view.clearCursors();
    EXPECT_FALSE(view.a);
    EXPECT_EQ(view.hover, 3) << "the moving cursor stays";

    // The arrow keys start in the middle of the range on screen.
    PlotView keys;
    keys.moveHover(1, 100, data);
    EXPECT_EQ(keys.hover, 50);
    keys.moveHover(-60, 100, data);
    EXPECT_EQ(keys.hover, 3);
}

TEST(PlotView, AnEmptyWindowHasNoCursorsTimesOrReadout) {
    const DisplayWindow empty;
    PlotView view;
    view.hoverAt(5, dataSpan(empty));
    view.moveHover(1, 10, dataSpan(empty));
    view.place();
    EXPECT_FALSE(view.hover);
    EXPECT_FALSE(view.a);
    view.zoom(10, empty.count, 5.0, 3);
    EXPECT_EQ(view.range(10).steps, PlotView::kFewestSteps);
    view.a = 4;  // left from an earlier capture
    EXPECT_EQ(cursorReadout(empty, kModelRx11, view, {"Ch.", [](uint32_t) { return "x"; }}), "");
    EXPECT_FALSE(samplePeriodMs(empty));
    EXPECT_FALSE(msPerDivision(empty, {0, 10}));
    for (const auto& mark : timeMarks(empty, plotGeometry(1092, 430, 10))) EXPECT_FALSE(mark);

    // Samples before Start are no data either.
    DisplayWindow notYet = timedWindow(10, 5);
    notYet.firstTakenSample = 11;
    EXPECT_TRUE(dataSpan(notYet).empty());
    EXPECT_FALSE(windowTimeMs(notYet, 5.0));
}

TEST(TimeAxis, MeasuredFromTheSampleTimesRelativeToTheTrigger) {
    // The driver's 20 ms period: 100 steps across are 200 ms a division, whatever the text says.
    DisplayWindow window = timedWindow(100, 50);
    EXPECT_DOUBLE_EQ(*samplePeriodMs(window), 20.0);
    EXPECT_DOUBLE_EQ(*msPerDivision(window, writtenRange(100)), 200.0);
    EXPECT_DOUBLE_EQ(*msPerDivision(window, {30, 10}), 20.0) << "zoomed";
    EXPECT_DOUBLE_EQ(*windowTimeMs(window, 56), 120.0);
    EXPECT_DOUBLE_EQ(*windowTimeMs(window, 0), -1000.0);

    // The marks under the grid lines: the middle one on the trigger sample.
    const TimeMarks marks = timeMarks(window, plotGeometry(1092, 430, 100));
    ASSERT_TRUE(marks[4]);
    EXPECT_EQ(marks[4]->x, 546);
    EXPECT_NEAR(marks[4]->ms, 0.0, 1e-3);
    EXPECT_NEAR(marks[0]->ms, (110 / 10.92 - 50) * 20, 1e-3);

    // A late sample is placed by its own time; outside the data at the mean period.
    window.times[51] += milliseconds(8);
    EXPECT_DOUBLE_EQ(*windowTimeMs(window, 51), 28.0);
    EXPECT_DOUBLE_EQ(*windowTimeMs(window, 50.5), 14.0);
    window.firstTakenSample = 40;
    EXPECT_DOUBLE_EQ(*windowTimeMs(window, 30), -400.0);

    // Once the trigger sample has scrolled out, it is still the reference.
    window.triggerSample = -1;
    window.postTriggerValid = 150;
    EXPECT_DOUBLE_EQ(*windowTimeMs(window, 0), 1000.0);

    // Free run counts from the first sample taken.
    window.mode = WindowMode::FreeRun;
    EXPECT_DOUBLE_EQ(*windowTimeMs(window, 40), 0.0);
}

TEST(CursorReadout, ValuesInDisplayUnitsAndDifferencesBetweenAAndB) {
    DisplayWindow window = timedWindow(100, 50);
    window.channelSource = {kSpeed1, kSourceOff, kCurrent1, kEchoOperation};
    window.samples[0][56] = 987;
    window.samples[2][56] = 12;
    window.samples[3][56] = 1;
    window.samples[0][60] = 1487;
    window.samples[2][60] = 9;
    const ReadoutTexts texts{"Ch.", [](uint32_t id) { return "S" + std::to_string(id); }};
    PlotView view;
    view.hover = 56;
    EXPECT_EQ(cursorReadout(window, kModelRx11, view, texts),
              "+120 ms  Ch.1 S171 987 rpm  Ch.3 S175 1.2 A  Ch.4 S132 1");
    EXPECT_EQ(shortCursorReadout(window, kModelRx11, view, texts),
              "+120 ms  Ch.1 987 rpm  Ch.3 1.2 A  Ch.4 1");

    view.place();
    view.hover = 60;
    view.place();
    EXPECT_EQ(cursorReadout(window, kModelRx11, view, texts),
              "A +120 ms  Ch.1 S171 987 rpm  Ch.3 S175 1.2 A  Ch.4 S132 1   |   "
              "B +200 ms  Ch.1 S171 1487 rpm  Ch.3 S175 0.9 A  Ch.4 S132 0   |   "
              "B-A +80 ms  Ch.1 +500 rpm  Ch.3 -0.3 A  Ch.4 -1");
    EXPECT_EQ(shortCursorReadout(window, kModelRx11, view, texts),
              "A +120 ms  B +200 ms  B-A +80 ms  Ch.1 987 \u2192 1487 rpm (+500)  "
              "Ch.3 1.2 \u2192 0.9 A (-0.3)  Ch.4 1 \u2192 0 (-1)");

    // A cursor left outside the data of a window (another capture) reads nothing.
    window.count = 58;
    EXPECT_EQ(cursorReadoutParts(window, kModelRx11, view, texts).size(), 1u) << "A alone";
}

}  // namespace
}  // namespace kovra
