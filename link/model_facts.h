// The driver model families the tool knows and everything that depends on which one is
// selected, one row per model: every page, the plot, the files, the command lines and the
// simulated driver read the model's row instead of asking "is it RX12?" themselves.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "link/motion_command.h"
#include "resources/en/resource_ids.h"

namespace kovra {

// 0 = "RX11(standard)", 1 = "RX12(standard)"; -1 only when no model entry is selected. Every
// per-model table is indexed by it.
using ModelKind = int32_t;
inline constexpr ModelKind kModelRx11 = 0;
inline constexpr ModelKind kModelRx12 = 1;
inline constexpr int kModelCount = 2;

// What the driver's two position words count.
enum class PositionSensor {
    Encoder,     // encoder counts
    HallSensor,  // hall sensor state, 1 to 6
};

struct ModelFacts {
    const char* optionName;      // the word after --model on the command lines
    std::string_view modelName;  // fixed text of the parameter file's default name
    int nameId;                  // string id of the model list's entry
    PositionSensor position;
    // The Pulse Monitor offers the wider speed scale list when it is set up for this model.
    bool wideSpeedScales;
    bool hasNodeDeviceId;  // parameter 39 is its node device id; otherwise it is not configurable
    int32_t maxSpeedRpm;   // the fastest speed either way that the model may be given
};

inline constexpr std::array<ModelFacts, kModelCount> kModelFacts{{
    {"rx11", "RX11(standard)", res::kStrModelRx11, PositionSensor::Encoder, false, false,
     kMaxSpeedRpm},
    {"rx12", "RX12(standard)", res::kStrModelRx12, PositionSensor::HallSensor, true, true,
     kMaxSpeedRpm},
}};

// The row of `model`; with no model selected (-1) or any other value outside the list, RX11's
// row, so a stray index can never read past the table.
constexpr const ModelFacts& modelFacts(ModelKind model) {
    const bool known = model >= 0 && model < kModelCount;
    return kModelFacts[static_cast<size_t>(known ? model : kModelRx11)];
}

// The model a command line's --model word names, or nothing for any other word.
constexpr std::optional<ModelKind> modelOfOption(std::string_view word) {
    for (ModelKind m = 0; m < kModelCount; ++m) {
        if (std::string_view(kModelFacts[static_cast<size_t>(m)].optionName) == word) return m;
    }
    return std::nullopt;
}

// The option words in model order, joined by `separator` ("rx11|rx12" for "|").
inline std::string modelOptionWords(std::string_view separator) {
    std::string words;
    for (const ModelFacts& facts : kModelFacts) {
        if (!words.empty()) words += separator;
        words += facts.optionName;
    }
    return words;
}

}  // namespace kovra
