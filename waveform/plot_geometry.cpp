#include "waveform/plot_geometry.h"

#include <cmath>

namespace kovra {

namespace {

// Value units per raw unit at factor 1, chosen so that a band's 60000 usable units show the
// kind's full scale: 1 (bit), 100 V, 3000 rpm either way, 200 A, 5 V.
constexpr float kBitUnits = 60000.0f;
constexpr float kDrivePowerVoltageUnits = 6.0f;
constexpr float kSpeedUnits = 10.0f;
constexpr float kCurrentUnits = 30.0f;
constexpr float kVoltageInputUnits = 120.0f;
// An encoder position runs up to 20000; a hall sensor state only from 1 to 6.
constexpr float kEncoderPositionUnits = 3.0f;
constexpr float kHallPositionUnits = 10000.0f;
// Speeds are signed: their zero sits in the middle of the band.
constexpr float kSpeedZeroUnits = 32000.0f;

}  // namespace

PlotGeometry plotGeometry(int width, int height, SampleRange shown) {
    PlotGeometry g;
    g.w = width;
    g.h = height;
    g.q = height / kPlotBands;
    g.d = width / 10;
    g.o = height / 93;
    g.k = static_cast<float>(g.q) / kBandUnits;
    g.m = g.k * kBandMarginUnits;
    g.s = shown.steps > 0 ? static_cast<float>(width) / static_cast<float>(shown.steps) : 0.0f;
    g.first = shown.first;
    return g;
}

int32_t sampleAtColumn(const PlotGeometry& g, double x) {
    if (g.s <= 0.0f) return g.first;
    return g.first + static_cast<int32_t>(std::lround(x / static_cast<double>(g.s)));
}

float sampleRow(const PlotGeometry& g, int band, SignalKind kind, int16_t v, int32_t factor,
                ModelKind model) {
    const float value = static_cast<float>(v);
    const float f = static_cast<float>(factor);
    const float base = static_cast<float>(g.bottom(band)) - g.m;
    float y = base;
    switch (kind) {
        case SignalKind::Bit:
            y = base - value * kBitUnits * g.k;
            break;
        case SignalKind::DrivePowerVoltage:
            y = base - value * kDrivePowerVoltageUnits * f * g.k;
            break;
        case SignalKind::Speed:
            y = static_cast<float>(g.bottom(band)) - kSpeedZeroUnits * g.k -
                value * kSpeedUnits * f * g.k;
            break;
        case SignalKind::Position: {
            const bool hall = modelFacts(model).position == PositionSensor::HallSensor;
            const float u = hall ? kHallPositionUnits : kEncoderPositionUnits;
            y = base - value * u * g.k;
            break;
        }
        case SignalKind::Current:
            y = base - value * kCurrentUnits * f * g.k;
            break;
        case SignalKind::VoltageInput:
            y = base - value * kVoltageInputUnits * f * g.k;
            break;
    }
    const float lowest = static_cast<float>(g.bottom(band)) - g.m;
    const float highest = static_cast<float>(g.top(band)) + g.m;
    if (y > lowest) y = lowest;
    if (y < highest) y = highest;
    return y;
}

}  // namespace kovra
