// The Pulse Monitor picture, painted onto any device: the page's graph area, a saved image and
// the tests all go through paintPlot, so a file shows exactly what the screen does.
#pragma once

#include <QString>

#include "link/model_facts.h"
#include "waveform/channel_display.h"
#include "waveform/plot_geometry.h"
#include "waveform/plot_view.h"

class QColor;
class QColor;
class QFont;
class QPainter;
class QSize;

namespace kovra {

// What the page adds to a display window to draw it: each channel's kind and scale, the model
// whose position sensor decides that mapping, the channel names' prefix, and the range on
// screen with the cursors.
struct PlotSetup {
    ChannelDisplays channels;
    ModelKind model = kModelRx11;
    QString channelPrefix;  // "Ch." before the channel number
    PlotView view;
    // A capture read back from a file: it knows its trigger sample but no trigger channel.
    bool savedCapture = false;

    SampleRange range(const DisplayWindow& window) const {
        return view.range(window.samplesPerScreen);
    }
};

// The colour of channel `band` + 1: its trace, its name and its caption line.
const QColor& channelColour(int band);
// The picture's background, and the colour of its grid and texts; the strip and the caption
// under a picture share them.
const QColor& plotBackground();
const QColor& plotTextColour();

// The picture's text face: IPAPGothic, undithered, in a 12-pixel cell.
const QFont& plotFont();

// Paints the whole picture at (0, 0) in `size`, the cursors on top of it. `triggerX` is the trigger
// sample's x as last seen in a triggered window; the marker keeps following it from one picture to
// the next.
void paintPlot(QPainter& painter, const QSize& size, const DisplayWindow& window,
               const PlotSetup& setup, float& triggerX);

}  // namespace kovra
