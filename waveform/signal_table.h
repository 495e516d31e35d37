// The signals a Pulse Monitor channel can show: one table per model family, 47 entries each.
// Signal i samples DriverTelemetry.channels[i]; the two tables differ only in the names of the
// two position signals (encoder or hall sensor, as the model's row says).
#pragma once

#include <cstdint>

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

// The kind's name as the command line lists it ("Bit", "Speed", ...).
const char* signalKindName(SignalKind kind);

// Entry `signalIndex` (0 to 46) of the table of `model`; a model outside the list reads RX11's
// table.
SignalDef signalDef(ModelKind model, int signalIndex);

}  // namespace kovra
