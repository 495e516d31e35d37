/*
 * Builds one 47-entry SignalDef table per model at compile time and maps each signal kind to its
 * display unit, raw value form, heading and name. Name ids are consecutive from the first signal's
 * string id, and the kind follows from fixed channel indices. Only the two position names differ
 * between models. signalDef picks a table by model and needs signalIndex within 0 to 46.
 */
#include "waveform/signal_table.h"

#include <array>

#include "link/number_text.h"
#include "resources/en/resource_ids.h"

namespace kovra {

namespace {

// Names run from the first signal's string in signal order; a model with an encoder names its
// position signals with strings of their own.
constexpr auto kFirstSignalNameId = static_cast<uint32_t>(res::kStrSigEchoOperation);

// Whether the signal is the Motor1 or Motor2 channel of the pair starting at `motor1Channel`.
constexpr bool inPair(int signalIndex, int motor1Channel) {
    return signalIndex == motor1Channel || signalIndex == motor1Channel + 1;
}

// The drive voltage is a single channel and every other plotted kind is a pair. Example:
// kChannelSpeed1 and kChannelSpeed1 + 1 are both Speed, and any index outside these gives Bit.
constexpr SignalKind kindOf(int signalIndex) {
    if (signalIndex == kChannelDriveVoltage) return SignalKind::DrivePowerVoltage;
    if (inPair(signalIndex, kChannelSpeed1)) return SignalKind::Speed;
    if (inPair(signalIndex, kChannelPosition1)) return SignalKind::Position;
    if (inPair(signalIndex, kChannelCurrent1)) return SignalKind::Current;
    if (inPair(signalIndex, kChannelVoltage1)) return SignalKind::VoltageInput;
    return SignalKind::Bit;
}

constexpr std::array<SignalDef, kSignalCount> buildTable(ModelKind model) {
    std::array<SignalDef, kSignalCount> table{};
    for (int i = 0; i < kSignalCount; ++i) {
        // Signal i gets the first signal's id plus i, so the resource ids must run in signal
        // order.
        table[static_cast<size_t>(i)] = {kFirstSignalNameId + static_cast<uint32_t>(i), kindOf(i)};
    }
    // Encoder models replace only the two position names; hall-sensor models keep the consecutive
    // ids.
    if (modelFacts(model).position == PositionSensor::Encoder) {
        table[kChannelPosition1].nameId = res::kStrSigMotor1EncoderPosition;
        table[kChannelPosition1 + 1].nameId = res::kStrSigMotor2EncoderPosition;
    }
    return table;
}

constexpr std::array<std::array<SignalDef, kSignalCount>, kModelCount> kSignalTables{
    buildTable(kModelRx11), buildTable(kModelRx12)};

}  // namespace

DisplayUnit displayUnit(SignalKind kind) {
    switch (kind) {
        case SignalKind::DrivePowerVoltage:
        case SignalKind::VoltageInput:
            // Stored volts are hundredths: a raw 2400 shows as "24.00".
            return {"V", 2, 100.0};
        case SignalKind::Current:
            return {"A", 1, 10.0};
        case SignalKind::Speed:
            return {"rpm", 0, 1.0};
        default:
            return {"", 0, 1.0};
    }
}

// Only speeds keep their sign; a stored -1 of any other kind reads as 65535.
int32_t rawValue(SignalKind kind, int16_t stored) {
    if (kind == SignalKind::Speed) return stored;
    return static_cast<uint16_t>(stored);
}

void appendDisplayValue(std::string& out, SignalKind kind, int32_t raw) {
    const DisplayUnit unit = displayUnit(kind);
    if (unit.decimals == 0) {
        appendInteger(out, raw);
    } else {
        // The divisor is a double, so the division keeps the fraction: a current raw 123 gives
        // 12.3.
        appendFixed(out, raw / unit.divisor, unit.decimals);
    }
}

std::string signalHeading(ModelKind model, int signalIndex, const EnglishText& english) {
    const SignalDef signal = signalDef(model, signalIndex);
    std::string heading = english(signal.nameId);
    const char* unit = displayUnit(signal.kind).unit;
    // Bits and positions have an empty unit, so their heading is the name alone, with no brackets.
    if (*unit != '\0') heading += std::string(" [") + unit + "]";
    return heading;
}

const char* signalKindName(SignalKind kind) {
    switch (kind) {
        case SignalKind::Bit:
            return "Bit";
        case SignalKind::DrivePowerVoltage:
            return "DrivePowerVoltage";
        case SignalKind::Speed:
            return "Speed";
        case SignalKind::Position:
            return "Position";
        case SignalKind::Current:
            return "Current";
        case SignalKind::VoltageInput:
            return "VoltageInput";
    }
    return "";
}

// -1 (off) and anything above VoltageInput give nothing; 0 to 5 map directly onto the enum.
std::optional<SignalKind> plottedKind(int32_t channelKind) {
    if (channelKind < static_cast<int32_t>(SignalKind::Bit) ||
        channelKind > static_cast<int32_t>(SignalKind::VoltageInput)) {
        return std::nullopt;
    }
    return static_cast<SignalKind>(channelKind);
}

SignalDef signalDef(ModelKind model, int signalIndex) {
    const bool known = model >= 0 && model < kModelCount;
    const ModelKind table = known ? model : kModelRx11;
    return kSignalTables[static_cast<size_t>(table)][static_cast<size_t>(signalIndex)];
}

}  // namespace kovra
