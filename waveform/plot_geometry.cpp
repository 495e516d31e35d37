#include "waveform/plot_geometry.h"

#include <array>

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

constexpr int kScaleEntries = 5;
using ScaleRow = std::array<ScaleLabels, kScaleEntries>;

constexpr ScaleRow kDrivePowerVoltageLabels{{{"100", 25, "0", 18},
                                             {"50", 20, "0", 18},
                                             {"25", 20, "0", 18},
                                             {"12.5", 25, "0", 18},
                                             {"6.25", 25, "0", 18}}};
constexpr ScaleRow kSpeedLabels{{{"3000", 28, "-3000", 34},
                                 {"1500", 28, "-1500", 34},
                                 {"750", 25, "-750", 28},
                                 {"375", 25, "-375", 28},
                                 {"187.5", 28, "-187.5", 34}}};
constexpr ScaleRow kCurrentLabels{{{"200", 25, "0", 18},
                                   {"100", 25, "0", 18},
                                   {"50", 20, "0", 18},
                                   {"25", 20, "0", 18},
                                   {"12.5", 25, "0", 18}}};
// Voltage inputs offer three scales only.
constexpr std::array<ScaleLabels, 3> kVoltageInputLabels{
    {{"5", 18, "0", 18}, {"2.5", 20, "0", 18}, {"1.25", 25, "0", 18}}};
constexpr ScaleLabels kBitLabels{"1", 18, "0", 18};
constexpr ScaleLabels kEncoderPositionLabels{"20000", 34, "0", 18};
constexpr ScaleLabels kHallPositionLabels{"6", 18, "1", 18};

template <size_t N>
ScaleLabels pick(const std::array<ScaleLabels, N>& row, int32_t scaleIndex) {
    const bool listed = scaleIndex >= 0 && scaleIndex < static_cast<int32_t>(N);
    return row[listed ? static_cast<size_t>(scaleIndex) : 0];
}

}  // namespace

PlotGeometry plotGeometry(int width, int height, int32_t samplesPerScreen) {
    PlotGeometry g;
    g.w = width;
    g.h = height;
    g.q = height / kPlotBands;
    g.d = width / 10;
    g.o = height / 93;
    g.k = static_cast<float>(g.q) / kBandUnits;
    g.m = g.k * kBandMarginUnits;
    g.s = samplesPerScreen > 0 ? static_cast<float>(width) / static_cast<float>(samplesPerScreen)
                               : 0.0f;
    return g;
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

ScaleLabels scaleLabels(SignalKind kind, int32_t scaleIndex, ModelKind model) {
    switch (kind) {
        case SignalKind::Bit:
            return kBitLabels;
        case SignalKind::DrivePowerVoltage:
            return pick(kDrivePowerVoltageLabels, scaleIndex);
        case SignalKind::Speed:
            return pick(kSpeedLabels, scaleIndex);
        case SignalKind::Position:
            return modelFacts(model).position == PositionSensor::HallSensor
                       ? kHallPositionLabels
                       : kEncoderPositionLabels;
        case SignalKind::Current:
            return pick(kCurrentLabels, scaleIndex);
        case SignalKind::VoltageInput:
            return pick(kVoltageInputLabels, scaleIndex);
    }
    return kBitLabels;
}

std::optional<SignalKind> plottedKind(int32_t channelKind) {
    if (channelKind < static_cast<int32_t>(SignalKind::Bit) ||
        channelKind > static_cast<int32_t>(SignalKind::VoltageInput)) {
        return std::nullopt;
    }
    return static_cast<SignalKind>(channelKind);
}

}  // namespace kovra
