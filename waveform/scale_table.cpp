/*
 * Keeps every vertical scale as a constant table and answers three questions from it: which list a
 * kind offers, which factor an index draws a trace with, and which texts the band shows.
 * scaleFactor and scaleLabels both go through entryOrFirst, so an index outside the list falls
 * back to entry 0 instead of failing. Kinds without a list draw with factor 1 and get fixed texts.
 * The wide speed list differs from the standard one only in its entry texts.
 */
#include "waveform/scale_table.h"

#include <array>

namespace kovra {

namespace {

constexpr int kScaleEntries = 5;
using ScaleRow = std::array<ScaleEntry, kScaleEntries>;

// Factors double from entry to entry (1, 2, 4, 8, 16), so entry "25" at index 2 draws with factor
// 4. The band's top text repeats the entry's text, with 0 at the bottom.
constexpr ScaleRow kDrivePowerVoltageScales{{{"100", 1, {"100", 25, "0", 18}},
                                             {"50", 2, {"50", 20, "0", 18}},
                                             {"25", 4, {"25", 20, "0", 18}},
                                             {"12.5", 8, {"12.5", 25, "0", 18}},
                                             {"6.25", 16, {"6.25", 25, "0", 18}}}};
// Speed bands are centred on zero: entry "6000" shows 3000 at the top and -3000 at the bottom.
constexpr ScaleRow kSpeedScales{{{"6000", 1, {"3000", 28, "-3000", 34}},
                                 {"3000", 2, {"1500", 28, "-1500", 34}},
                                 {"1500", 4, {"750", 25, "-750", 28}},
                                 {"750", 8, {"375", 25, "-375", 28}},
                                 {"375", 16, {"187.5", 28, "-187.5", 34}}}};
constexpr ScaleRow kCurrentScales{{{"200", 1, {"200", 25, "0", 18}},
                                   {"100", 2, {"100", 25, "0", 18}},
                                   {"50", 4, {"50", 20, "0", 18}},
                                   {"25", 8, {"25", 20, "0", 18}},
                                   {"12.5", 16, {"12.5", 25, "0", 18}}}};
// Voltage inputs offer three scales only.
constexpr std::array<ScaleEntry, 3> kVoltageInputScales{{{"5", 1, {"5", 18, "0", 18}},
                                                         {"2.5", 2, {"2.5", 20, "0", 18}},
                                                         {"1.25", 4, {"1.25", 25, "0", 18}}}};

// The faster models name their speed entries by a wider range; what an entry does stays that of
// the standard entry at the same index.
constexpr ScaleRow withTexts(const ScaleRow& row,
                             const std::array<std::string_view, kScaleEntries>& texts) {
    ScaleRow renamed = row;
    for (size_t i = 0; i < renamed.size(); ++i) renamed[i].text = texts[i];
    return renamed;
}
// Only the texts change: "8000" at index 0 still draws with factor 1 and shows 3000 and -3000.
constexpr ScaleRow kWideSpeedScales =
    withTexts(kSpeedScales, {"8000", "4000", "2000", "1000", "500"});

// Fixed texts for the kinds that have no scale list.
constexpr ScaleLabels kBitLabels{"1", 18, "0", 18};
constexpr ScaleLabels kEncoderPositionLabels{"20000", 34, "0", 18};
constexpr ScaleLabels kHallPositionLabels{"6", 18, "1", 18};

}  // namespace

std::span<const ScaleEntry> scaleList(SignalKind kind, bool wideSpeedRange) {
    switch (kind) {
        case SignalKind::DrivePowerVoltage:
            return kDrivePowerVoltageScales;
        case SignalKind::Speed:
            return wideSpeedRange ? kWideSpeedScales : kSpeedScales;
        case SignalKind::Current:
            return kCurrentScales;
        case SignalKind::VoltageInput:
            return kVoltageInputScales;
        case SignalKind::Bit:
        case SignalKind::Position:
            break;
    }
    // Bit and Position fall through to an empty list; so does any value outside the enum.
    return {};
}

namespace {

// The selected entry, or the first one when none is selected; nothing for a kind without a list.
const ScaleEntry* entryOrFirst(SignalKind kind, int32_t scaleIndex) {
    const std::span<const ScaleEntry> list = scaleList(kind);
    if (list.empty()) return nullptr;
    // Example: Current with index -1 or 5 gives entry 0 ("200", factor 1); VoltageInput with index
    // 3 also gives entry 0, because its list has only three entries.
    const bool listed = scaleIndex >= 0 && static_cast<size_t>(scaleIndex) < list.size();
    return &list[listed ? static_cast<size_t>(scaleIndex) : 0];
}

}  // namespace

int32_t scaleFactor(SignalKind kind, int32_t scaleIndex) {
    const ScaleEntry* entry = entryOrFirst(kind, scaleIndex);
    return entry != nullptr ? entry->factor : 1;
}

ScaleLabels scaleLabels(SignalKind kind, int32_t scaleIndex, ModelKind model) {
    if (const ScaleEntry* entry = entryOrFirst(kind, scaleIndex)) return entry->labels;
    // Any sensor other than a hall sensor gets the encoder texts.
    if (kind == SignalKind::Position) {
        return modelFacts(model).position == PositionSensor::HallSensor ? kHallPositionLabels
                                                                        : kEncoderPositionLabels;
    }
    // Bits, and any other kind without a list that is not a position.
    return kBitLabels;
}

}  // namespace kovra
