// The signals a Pulse Monitor channel can show: one table per model family, 47 entries each.
// Signal i samples DriverTelemetry.channels[i]; the two tables differ only in the names of the
// two position signals (encoder or hall sensor, as the model's row says).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "link/driver_telemetry.h"
#include "link/model_facts.h"

namespace kovra {

// Decides a channel's scale list and how the plot maps its values.
enum class SignalKind : int32_t {
    Bit = 0,
    DrivePowerVoltage = 1,
    Speed = 2,
    Position = 3,
    Current = 4,
    VoltageInput = 5,
};

// Signal i samples telemetry channel i: one signal per channel.
inline constexpr int kSignalCount = kChannelCount;

struct SignalDef {
    uint32_t nameId;  // string id of the signal's name
    SignalKind kind;
};

// The English text of a string id; the core has no string table, so the caller passes one.
using EnglishText = std::function<std::string(uint32_t stringId)>;

// How a kind's stored value is shown: raw stored values are hundredths of a volt and tenths of an
// ampere; positions and bits are shown raw, without a unit.
struct DisplayUnit {
    const char* unit;  // "" for raw values without a unit
    int decimals;
    double divisor;
};
DisplayUnit displayUnit(SignalKind kind);

// A ring keeps 16 bits; only speeds are signed, every other kind is an unsigned word.
int32_t rawValue(SignalKind kind, int16_t stored);
// Appends a raw value, or the difference of two, in the kind's display unit without the unit
// ("24.00", "987"), without the user's locale: the exports, the read-out and the captions all
// show a value this way.
void appendDisplayValue(std::string& out, SignalKind kind, int32_t raw);

// The signal's name with its unit, as the exported files head its column:
// "Motor1 Rotation speed [rpm]".
std::string signalHeading(ModelKind model, int signalIndex, const EnglishText& english);

// The kind's name as the command line lists it ("Bit", "Speed", ...).
const char* signalKindName(SignalKind kind);

// The kind a channel's display holds, or nothing for a channel that is off (-1) or out of range.
std::optional<SignalKind> plottedKind(int32_t channelKind);

// Entry `signalIndex` (0 to 46) of the table of `model`; a model outside the list reads RX11's
// table.
SignalDef signalDef(ModelKind model, int signalIndex);

// Whether a channel's source names a signal (the others, such as kSourceOff, show nothing).
constexpr bool isSignal(int32_t source) { return source >= 0 && source < kSignalCount; }

}  // namespace kovra
