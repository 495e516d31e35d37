// Where the Pulse Monitor picture puts things: the four bands, the grid, the label positions and
// the pixel row of a sample value. Pure arithmetic, so the painter, the exports and the tests
// share one mapping.
//
// Integer divisions round toward zero; k, m and s are single precision, and every coordinate is
// truncated toward zero only when it is drawn.
#pragma once

#include <cstdint>

#include "link/model_facts.h"
#include "waveform/signal_table.h"

namespace kovra {

inline constexpr int kPlotBands = 4;
// A band spans 64000 value units; 2000 at each edge stay free, so a full-scale trace never
// touches a grid line.
inline constexpr float kBandUnits = 64000.0f;
inline constexpr float kBandMarginUnits = 2000.0f;

// The window samples the picture spans: window sample `first` at the left edge and `first` +
// `steps` at the right edge. The written view starts at sample 0 and spans the time scale's N.
struct SampleRange {
    int32_t first = 0;
    int32_t steps = 10;
    bool operator==(const SampleRange&) const = default;
};
constexpr SampleRange writtenRange(int32_t samplesPerScreen) { return {0, samplesPerScreen}; }

struct PlotGeometry {
    int w = 0;          // client width
    int h = 0;          // client height
    int q = 0;          // band height, h / 4
    int d = 0;          // grid spacing across, w / 10
    int o = 0;          // label offset, h / 93
    float k = 0.0f;     // pixels per value unit
    float m = 0.0f;     // band margin in pixels
    float s = 0.0f;     // x step per sample
    int32_t first = 0;  // window sample at the left edge

    // Where window sample i lies across; truncated toward zero only when drawn.
    float x(int32_t sample) const { return static_cast<float>(sample - first) * s; }

    // Grid rows above and below band j (channel j + 1); rows above band 0 may stay empty.
    int top(int band) const { return h - (kPlotBands - band) * q; }
    int bottom(int band) const { return h - (kPlotBands - 1 - band) * q; }
};

// The picture over `shown`; a range of 0 steps or fewer gives an x step of 0 rather than a
// division by zero.
PlotGeometry plotGeometry(int width, int height, SampleRange shown);
// The written view at N = `samplesPerScreen`.
inline PlotGeometry plotGeometry(int width, int height, int32_t samplesPerScreen) {
    return plotGeometry(width, height, writtenRange(samplesPerScreen));
}

// The window sample nearest to column x (it may lie outside the window); `shown.first` when
// the x step is 0.
int32_t sampleAtColumn(const PlotGeometry& g, double x);

// The row of value v in band j, clamped to the band's usable part. `factor` is the channel's
// scale factor; Bit and Position ignore it, Position's multiplier depends on the model.
float sampleRow(const PlotGeometry& g, int band, SignalKind kind, int16_t v, int32_t factor,
                ModelKind model);

}  // namespace kovra
