// The Pulse Monitor picture, painted onto any device: the page's graph area, a saved image and
// the tests all go through paintPlot, so a file shows exactly what the screen does.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "params/param_tables.h"
#include "waveform/channel_display.h"

class QPainter;
class QSize;

namespace kovra {

enum class PlotWindowMode { None, FreeRun, Triggered };

// One picture's worth of capture state, read once per redraw. The rings are read in place.
struct PlotFrame {
    ChannelDisplays channels;
    std::array<const int16_t*, 4> rings{};  // kSampleRingLength values each
    int ringLength = 0;
    // The display window: `count` + 1 samples from ring position `firstPosition` on.
    PlotWindowMode mode = PlotWindowMode::None;
    int32_t count = 0;
    int32_t firstPosition = 0;
    int32_t triggerIndex = 0;
    int32_t triggerChannel = 0;
    int32_t samplesPerScreen = 10;
    int32_t postTriggerValid = 0;
    int32_t captureComplete = 0;
    ModelKind model = kModelRx11;
    QString channelPrefix;  // "Ch." before the channel number
};

// Paints the whole picture at (0, 0) in `size`. `triggerX` is the trigger sample's x as last
// seen in a triggered window; the marker keeps following it from one picture to the next.
void paintPlot(QPainter& painter, const QSize& size, const PlotFrame& frame, float& triggerX);

}  // namespace kovra
