// Where the Pulse Monitor picture puts things: the four bands, the grid, the label positions and
// the pixel row of a sample value. Pure arithmetic, so the painter, the exports and the tests
// share one mapping.
//
// Integer divisions round toward zero; k, m and s are single precision, and every coordinate is
// truncated toward zero only when it is drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "link/model_facts.h"
#include "waveform/signal_table.h"

namespace kovra {

inline constexpr int kPlotBands = 4;
// A band spans 64000 value units; 2000 at each edge stay free, so a full-scale trace never
// touches a grid line.
inline constexpr float kBandUnits = 64000.0f;
inline constexpr float kBandMarginUnits = 2000.0f;

struct PlotGeometry {
    int w = 0;       // client width
    int h = 0;       // client height
    int q = 0;       // band height, h / 4
    int d = 0;       // grid spacing across, w / 10
    int o = 0;       // label offset, h / 93
    float k = 0.0f;  // pixels per value unit
    float m = 0.0f;  // band margin in pixels
    float s = 0.0f;  // x step per sample

    // Grid rows above and below band j (channel j + 1); rows above band 0 may stay empty.
    int top(int band) const { return h - (kPlotBands - band) * q; }
    int bottom(int band) const { return h - (kPlotBands - 1 - band) * q; }
};

// `samplesPerScreen` at 0 or below gives an x step of 0 rather than a division by zero.
PlotGeometry plotGeometry(int width, int height, int32_t samplesPerScreen);

// The row of value v in band j, clamped to the band's usable part. `factor` is the channel's
// scale factor; Bit and Position ignore it, Position's multiplier depends on the model.
float sampleRow(const PlotGeometry& g, int band, SignalKind kind, int16_t v, int32_t factor,
                ModelKind model);

// The texts at the upper and lower right of a band and their distances from the right edge.
struct ScaleLabels {
    std::string_view top;
    int topInset;
    std::string_view bottom;
    int bottomInset;
};

// A scale index outside the kind's list (none selected yet) shows index 0's texts, which are the
// ones that match the factor 1 the trace is drawn with then.
ScaleLabels scaleLabels(SignalKind kind, int32_t scaleIndex, ModelKind model);

// The kind of a ChannelDisplay entry, or nothing for a channel that is off or out of range.
std::optional<SignalKind> plottedKind(int32_t channelKind);

}  // namespace kovra
