// The driver's parameters as the tool knows them: one table of 120 entries per model family.
// Entry i describes the parameter at address i + 30.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "link/model_facts.h"

namespace kovra {

inline constexpr int kParamCount = 120;  // entries per table
inline constexpr int kFirstParamAddress = 30;
inline constexpr int kLastParamAddress = kFirstParamAddress + kParamCount - 1;  // 149
inline constexpr int kPageSlotCount = 38;

struct ParamDef {
    int32_t readFlag;  // 1: Read fetches it from the driver
    int32_t showFlag;  // 1: it owns an edit box (page slot) on the Parameter Settings page
    std::string name;  // Japanese name as Shift-JIS (code page 932) bytes
    int32_t value;     // current value, 0 at start
    int32_t minValue;  // inclusive bounds that Write checks
    int32_t maxValue;
};

using ParamTable = std::span<ParamDef, kParamCount>;

// Both tables, entry i of model m at 120 * m + i. Touched by the user-interface thread only.
extern std::array<ParamDef, kModelCount * kParamCount> paramDefs;

// The table of a model; `model` must be kModelRx11 or kModelRx12.
ParamTable paramTable(ModelKind model);

constexpr int paramAddress(int index) { return index + kFirstParamAddress; }
constexpr int paramIndexOfAddress(int address) { return address - kFirstParamAddress; }

// Addresses 34 to 36 keep an edit box but read "Non configurable" on every model; address 39 is
// the node device id where the model has one and not configurable elsewhere.
inline constexpr int kFirstFixedAddress = 34;
inline constexpr int kLastFixedAddress = 36;
inline constexpr int kNodeDeviceIdAddress = 39;

// Not configurable on any model.
constexpr bool addressFixed(int address) {
    return address >= kFirstFixedAddress && address <= kLastFixedAddress;
}
// Whether the Parameter Settings page may give the parameter at `address` a value on `model`.
constexpr bool addressConfigurable(ModelKind model, int address) {
    return !addressFixed(address) &&
           (address != kNodeDeviceIdAddress || modelFacts(model).hasNodeDeviceId);
}

// The number of shown entries before `index` in its table (the same for both models).
int pageSlot(int index);
// The address that page slot `slot` shows (0 to kPageSlotCount - 1).
int slotAddress(int slot);
// Shown and configurable on `model`.
bool pageEntryActive(ModelKind model, int index);

}  // namespace kovra
