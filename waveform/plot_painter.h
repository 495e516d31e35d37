// The Pulse Monitor picture, painted onto any device: the page's graph area, a saved image and
// the tests all go through paintPlot, so a file shows exactly what the screen does.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "link/model_facts.h"
#include "waveform/channel_display.h"

class QFont;
class QPainter;
class QSize;

namespace kovra {

enum class PlotWindowMode { None, FreeRun, Triggered };

// One picture's worth of capture state, all of it taken from the same capture step.
struct PlotFrame {
    ChannelDisplays channels;
    // The display window: `count` + 1 samples per channel at x positions 0 to `count`.
    PlotWindowMode mode = PlotWindowMode::None;
    int32_t count = 0;
    // The first window sample taken in this capture; the traces start there.
    int32_t firstSample = 0;
    std::array<const int16_t*, kCaptureChannels> samples{};
    // The window sample that met the trigger, -1 when it is not in the window.
    int32_t triggerSample = -1;
    int32_t triggerChannel = 0;
    int32_t samplesPerScreen = 10;
    int32_t postTriggerValid = 0;
    int32_t captureComplete = 0;
    ModelKind model = kModelRx11;
    QString channelPrefix;  // "Ch." before the channel number
};

// The picture's text face: IPAPGothic, undithered, in a 12-pixel cell.
const QFont& plotFont();

// Paints the whole picture at (0, 0) in `size`. `triggerX` is the trigger sample's x as last
// seen in a triggered window; the marker keeps following it from one picture to the next.
void paintPlot(QPainter& painter, const QSize& size, const PlotFrame& frame, float& triggerX);

}  // namespace kovra
