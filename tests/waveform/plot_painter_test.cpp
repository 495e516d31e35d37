// The Pulse Monitor picture painted into an image of the page's usual size, its pixels read.
#include "waveform/plot_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <array>
#include <vector>

#include "waveform/plot_caption.h"
#include "waveform/plot_geometry.h"

namespace kovra {
namespace {

// The graph area's usual size. With 10 steps across, each step is 1092 / 10 = 109.2 pixels wide,
// and that width places every sample, step edge and marker checked below.
constexpr int kW = 1092;
constexpr int kH = 430;

// These are the exact colours the painter is expected to use. Every pixel check compares for
// equality, so a change to the painter's palette must be made here too.
const QRgb kBackground = qRgb(50, 50, 50);
const QRgb kGrid = qRgb(150, 150, 150);
// By the checks below, channel 1 draws in red, channel 2 in green and channel 3 in yellow. White
// is the trigger marker.
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// A window over exactly the given values.
struct Scene {
    // window holds the samples to draw and setup holds each channel's kind and scale. paintPlot
    // writes triggerX, which is read back after paint().
    DisplayWindow window;
    PlotSetup setup;
    float triggerX = 0.0f;

    // With this prefix the channel names come out as "Ch.1" to "Ch.4", and the text checks look
    // for them.
    Scene() { setup.channelPrefix = QStringLiteral("Ch."); }
    // Copies the values into the channel from window position 0 and marks the window free-run.
    // Every call sets the mode and count again, so the last call decides the window's length.
    // Positions past the vector keep whatever they held before.
    void show(int channel, SignalKind kind, std::vector<int16_t> values, int32_t scaleIndex = 0) {
        auto& display = setup.channels[static_cast<size_t>(channel)];
        display.channelKind = static_cast<int32_t>(kind);
        display.scaleIndex = scaleIndex;
        std::copy(values.begin(), values.end(),
                  window.samples[static_cast<size_t>(channel)].begin());
        window.mode = WindowMode::FreeRun;
        // count is the index of the newest sample, one less than the number of values. For
        // example, four values give count 3, so the trace ends at 3 × 109.2 = 327.6.
        window.count = static_cast<int32_t>(values.size()) - 1;
    }
    // The image is filled black first, so any pixel the painter leaves alone reads as black and
    // can never pass as kBackground.
    QImage paint(int w = kW, int h = kH) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        paintPlot(painter, image.size(), window, setup, triggerX);
        return image;
    }
};

// Counts only exact colour matches, so blended edge pixels are never counted.
int countInRow(const QImage& image, int y, QRgb colour) {
    int n = 0;
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
}

// Both y0 and y1 are included in the count.
int countInColumn(const QImage& image, int x, int y0, int y1, QRgb colour) {
    int n = 0;
    for (int y = y0; y <= y1; ++y) n += image.pixel(x, y) == colour;
    return n;
}

// A QRect's right() and bottom() are its last pixels (left + width − 1), so both loops use <=.
int countInRect(const QImage& image, const QRect& rect, QRgb colour) {
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) n += image.pixel(x, y) == colour;
    }
    return n;
}

// The expected 109.2 is 1092 / 10. Four bands run down the image: the first from row 2 to 109, the
// last ending at the image's full height of 430.
TEST(PlotGeometry, BandsGridAndOffsetsOfTheUsualGraphArea) {
    const PlotGeometry g = plotGeometry(kW, kH, 10);
    EXPECT_EQ(g.q, 107);
    EXPECT_EQ(g.d, 109);
    EXPECT_EQ(g.o, 4);
    EXPECT_EQ(g.top(0), 2);
    EXPECT_EQ(g.bottom(0), 109);
    EXPECT_EQ(g.bottom(3), 430);
    EXPECT_FLOAT_EQ(g.s, 109.2f);
}

// Each case passes kind, value, factor and model to sampleRow and expects the row, truncated to an
// int. The middle of the usable part is (112.34 + 212.66) / 2 = 162.5, which gives 162. Speed 1500
// of a full 3000 at factor 1 gives 162.5 − 50.16 / 2 ≈ 137.4, so 137.
TEST(PlotGeometry, ValueRowsAndClampingPerKind) {
    const PlotGeometry g = plotGeometry(kW, kH, 10);
    // Band 1 runs from row 109 to 216; its usable part from 112.34 to 212.66.
    struct Case {
        const char* name;
        SignalKind kind;
        int16_t v;
        int32_t factor;
        ModelKind model;
        int row;
    };
    // Values past the range land on the margins rather than outside the band. Factor 2 doubles a
    // speed, so 1500 already reaches the top.
    const Case cases[] = {
        {"BitZeroAtBottomMargin", SignalKind::Bit, 0, 1, kModelRx11, 212},
        {"BitOneAtTopMargin", SignalKind::Bit, 1, 16, kModelRx11, 112},
        {"SpeedZeroInTheMiddle", SignalKind::Speed, 0, 1, kModelRx11, 162},
        {"Speed3000AtTop", SignalKind::Speed, 3000, 1, kModelRx11, 112},
        {"Speed6000Clamped", SignalKind::Speed, 6000, 1, kModelRx11, 112},
        {"SpeedMinus3000AtBottom", SignalKind::Speed, -3000, 1, kModelRx11, 212},
        {"Speed1500HalfwayAtFactor1", SignalKind::Speed, 1500, 1, kModelRx11, 137},
        {"Speed1500AtTopAtFactor2", SignalKind::Speed, 1500, 2, kModelRx11, 112},
        {"Voltage100VAtTop", SignalKind::DrivePowerVoltage, 10000, 1, kModelRx11, 112},
        {"Current200AAtTop", SignalKind::Current, 2000, 1, kModelRx11, 112},
        {"CurrentNegativeClampedToBottom", SignalKind::Current, -25536, 1, kModelRx11, 212},
        {"VoltageInput5VAtTop", SignalKind::VoltageInput, 500, 1, kModelRx11, 112},
        {"EncoderPositionIgnoresFactor", SignalKind::Position, 10000, 16, kModelRx11, 162},
        {"HallPosition6AtTop", SignalKind::Position, 6, 1, kModelRx12, 112},
        {"HallPosition3HalfUp", SignalKind::Position, 3, 1, kModelRx12, 162},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(sampleRow(g, 1, c.kind, c.v, c.factor, c.model)), c.row)
            << c.name;
    }
}

// Rows 109, 216 and 323 are the lines between bands. Having more than half the width but not
// nearly all of it in grid colour shows that each line is dashed.
TEST(PlotPainter, DashedGridWithoutLinesAtTheEdges) {
    Scene scene;
    const QImage image = scene.paint();
    for (int y : {109, 216, 323}) {
        const int grid = countInRow(image, y, kGrid);
        EXPECT_GT(grid, kW / 2) << "row " << y;
        EXPECT_LT(grid, kW - 100) << "row " << y << " is dashed";
    }
    // Vertical lines stand at x 110, 219, …, 982, nine in all. That is why row 0 holds exactly 9
    // grid pixels: one where each dashed line begins.
    for (int x = 110; x <= 982; x += 109) EXPECT_GT(countInColumn(image, x, 0, kH - 1, kGrid), 200);
    EXPECT_EQ(countInRow(image, 0, kGrid), 9) << "no line along the top edge";
    // Columns 0, 109 and the last one hold only the three crossings of the inner horizontal lines.
    // There is no vertical line at the edges or at 109.
    for (int x : {0, 109, kW - 1}) {
        EXPECT_EQ(countInColumn(image, x, 0, kH - 1, kGrid), 3) << "only crossings at x " << x;
    }
    EXPECT_EQ(image.pixel(500, 50), kBackground);
}

TEST(PlotPainter, BitStepTraceWithNameAndScaleTexts) {
    Scene scene;
    scene.show(0, SignalKind::Bit, {0, 1, 1, 0});
    const QImage image = scene.paint();
    // If KOVRA_PLOT_DUMP is set, the picture is written to that path for a look by eye. The checks
    // do not depend on it.
    if (qEnvironmentVariableIsSet("KOVRA_PLOT_DUMP"))
        image.save(qEnvironmentVariable("KOVRA_PLOT_DUMP"));
    // Low from x 0 to 109 at row 105, high to x 327 at row 5, down at x 327.
    EXPECT_EQ(image.pixel(60, 105), kRed);
    EXPECT_EQ(image.pixel(60, 5), kBackground);
    EXPECT_EQ(image.pixel(200, 5), kRed);
    EXPECT_EQ(image.pixel(300, 5), kRed);
    EXPECT_EQ(image.pixel(200, 105), kBackground);
    // The steps fall at 109.2 and 3 × 109.2 = 327.6. Both are truncated to whole columns.
    EXPECT_GE(countInColumn(image, 109, 6, 104, kRed), 95) << "rising step at s";
    EXPECT_GE(countInColumn(image, 327, 6, 104, kRed), 95) << "falling step at 3s";
    EXPECT_EQ(image.pixel(400, 105), kBackground) << "the window ends at its newest sample";
    // "Ch.1" in the cell above the band's bottom line; "1" and "0" at the right edge.
    EXPECT_GT(countInRect(image, QRect(0, 97, 30, 12), kRed), 10);
    // The scale texts for the top and the bottom of band 1 are drawn in grid colour at the right
    // edge.
    EXPECT_GT(countInRect(image, QRect(kW - 18, 4, 18, 12), kGrid), 3);
    EXPECT_GT(countInRect(image, QRect(kW - 18, 96, 18, 12), kGrid), 3);
}

// With firstTakenSample 2 the trace begins at x 218.4. The empty rectangle runs from x 40 to 216,
// which leaves out the name at the far left.
TEST(PlotPainter, TraceStartsAtTheFirstSampleTakenInThisCapture) {
    Scene scene;
    scene.show(0, SignalKind::Bit, {1, 1, 0, 0});
    scene.window.firstTakenSample = 2;
    const QImage image = scene.paint();
    // The channel's name sits at the left end of the band, in its colour.
    EXPECT_EQ(countInRect(image, QRect(40, 0, 177, 106), kRed), 0) << "nothing before sample 2";
    EXPECT_EQ(image.pixel(250, 105), kRed);
    EXPECT_EQ(image.pixel(300, 105), kRed);

    // A first taken sample past count 3 leaves no sample to draw, so no red appears anywhere right
    // of the name.
    scene.window.firstTakenSample = 4;  // none taken yet
    EXPECT_EQ(countInRect(scene.paint(), QRect(40, 0, kW - 40, 108), kRed), 0);
}

// Scale index 1 gives factor 2. Each x probed lies inside one sample's held step; for example, x
// 150 lies between 109.2 and 218.4 and so shows sample 1.
TEST(PlotPainter, SpeedTraceAroundTheMiddleOfItsBandAndClamped) {
    Scene scene;
    scene.show(1, SignalKind::Speed, {0, 3000, 6000, -3000, -6000, 1500}, 1);
    const QImage image = scene.paint();
    EXPECT_EQ(image.pixel(50, 162), kGreen) << "0 in the middle";
    EXPECT_EQ(image.pixel(150, 112), kGreen) << "3000 clamped at factor 2";
    EXPECT_EQ(image.pixel(250, 112), kGreen) << "6000 clamped";
    EXPECT_EQ(image.pixel(350, 212), kGreen) << "-3000 clamped";
    EXPECT_EQ(image.pixel(450, 212), kGreen) << "-6000 clamped";
    EXPECT_EQ(countInRect(image, QRect(0, 0, kW, 109), kGreen), 0) << "nothing above the band";
    EXPECT_EQ(countInRect(image, QRect(0, 217, kW, kH - 217), kGreen), 0)
        << "nothing below the band";
    // Scale index 1: "1500" at 28 from the right, "-1500" at 34.
    EXPECT_GT(countInRect(image, QRect(kW - 28, 107 + 4, 28, 12), kGrid), 3);
    EXPECT_GT(countInRect(image, QRect(kW - 34, 216 - 13, 34, 12), kGrid), 3);
    // The 30 pixels further left hold no grid text, so the "1500" label fits within its 28 pixels.
    EXPECT_EQ(countInRect(image, QRect(kW - 60, 107 + 4, 30, 12), kGrid), 0);
}

TEST(PlotPainter, ChannelThatIsOffDrawsNothingAndEmptyWindowOnlyLabels) {
    Scene scene;
    scene.show(2, SignalKind::Current, {2000, 2000, 2000});
    scene.window.mode = WindowMode::None;
    const QImage image = scene.paint();
    EXPECT_EQ(countInRect(image, QRect(50, 230, 900, 70), qRgb(255, 255, 0)), 0) << "no trace";
    EXPECT_GT(countInRect(image, QRect(0, 311, 30, 12), qRgb(255, 255, 0)), 10) << "name";
    // Channels 1, 2 and 4 are off: their bands hold only grid and background.
    for (const QRect band :
         {QRect(0, 0, kW, 109), QRect(0, 110, kW, 106), QRect(0, 324, kW, 106)}) {
        // A band drawn only in background and grid has those two counts add up to its whole area.
        const int area = band.width() * band.height();
        EXPECT_EQ(countInRect(image, band, kBackground) + countInRect(image, band, kGrid), area);
    }
}

// With a trigger channel but no triggered window, the marker stands at the middle column, kW / 2 −
// 1 = 545, over the full height. Once triggered, it moves to triggerSample × 109.2 = 218.4.
TEST(PlotPainter, TriggerMarkerWaitsInTheMiddleThenFollowsTheTriggerSample) {
    Scene scene;
    scene.window.triggerChannel = 2;
    EXPECT_EQ(countInColumn(scene.paint(), kW / 2 - 1, 0, kH - 1, kWhite), kH) << "waiting";

    // N = 10, window of 11 samples whose trigger sample is at x position 2.
    scene.show(0, SignalKind::Bit, std::vector<int16_t>(11, 0));
    scene.window.mode = WindowMode::Triggered;
    scene.window.triggerSample = 2;
    scene.window.postTriggerValid = 8;
    const QImage following = scene.paint();
    EXPECT_FLOAT_EQ(scene.triggerX, 2 * 109.2f);
    EXPECT_GT(countInColumn(following, 218, 0, kH - 1, kWhite), kH - 20);
    EXPECT_EQ(countInColumn(following, kW / 2 - 1, 0, kH - 1, kWhite), 0);

    // A complete capture draws no marker at all. Neither does free run (trigger channel 0).
    scene.window.captureComplete = 1;
    const QImage complete = scene.paint();
    EXPECT_EQ(countInRect(complete, QRect(0, 0, kW, kH), kWhite), 0) << "gone once complete";

    scene.window.captureComplete = 0;
    scene.window.triggerChannel = 0;
    EXPECT_EQ(countInRect(scene.paint(), QRect(0, 0, kW, kH), kWhite), 0) << "free run: none";
}

// Sizes down to 1×1 must paint without failing. Zero samples per screen gives a step width of 0.
TEST(PlotPainter, DegenerateSizesDrawWithoutFault) {
    Scene scene;
    scene.show(1, SignalKind::Speed, {0, 3000, -3000});
    scene.window.triggerChannel = 1;
    for (const QSize size : {QSize(1, 1), QSize(kW, 1), QSize(1, kH), QSize(7, 3)}) {
        const QImage image = scene.paint(size.width(), size.height());
        EXPECT_EQ(image.size(), size);
    }
    scene.window.samplesPerScreen = 0;
    EXPECT_FLOAT_EQ(plotGeometry(kW, kH, 0).s, 0.0f);
    EXPECT_FALSE(scene.paint().isNull());
}

TEST(PlotCaption, LinesWiderThanThePictureWrapBetweenTheirItems) {
    Scene scene;
    const QImage picture = scene.paint(300, 100);
    CaptionFacts facts;
    facts.timeScale = QStringLiteral("300ms");
    facts.model = QStringLiteral("RX11(standard)");
    // captionedPicture adds a caption strip below the picture. Making it once without a read-out
    // gives a baseline height.
    const QImage withoutReadout = captionedPicture(picture, scene.window, scene.setup, facts);
    facts.readout = {
        QStringLiteral("A +120 ms  Ch.1 Motor1 Rotation speed 987 rpm  Ch.2 Motion "
                       "command Echo back (Operation) 1  Ch.3 Motor1 Current value "
                       "1.2 A")};
    const QImage captioned = captionedPicture(picture, scene.window, scene.setup, facts);
    const int line =
        withoutReadout.height() - picture.height();  // the strip and two lines, and margins
    // The long read-out must add more than half the baseline caption's height, so it has wrapped
    // onto more lines.
    EXPECT_GT(captioned.height() - withoutReadout.height(), line / 2)
        << "the read-out takes several lines";
    // This strip is the last 6 columns of the caption only. If it is all background, no wrapped
    // line reaches the right edge.
    const QRect rightEdge(picture.width() - 6, picture.height(), 6,
                          captioned.height() - picture.height());
    EXPECT_EQ(countInRect(captioned, rightEdge, kBackground),
              rightEdge.width() * rightEdge.height())
        << "no text runs off the right edge";
}

}  // namespace
}  // namespace kovra
