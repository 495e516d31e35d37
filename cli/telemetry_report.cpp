#include "cli/telemetry_report.h"

#include <initializer_list>
#include <utility>

#include "cli/english_strings.h"
#include "link/telemetry_text.h"
#include "waveform/signal_table.h"

namespace kovra::cli {

namespace {

using ChannelRange = std::pair<int, int>;  // first and last channel, inclusive

// The names of the bit channels that are set, or "none".
std::string setBits(const DriverTelemetry& telemetry, std::initializer_list<ChannelRange> ranges) {
    std::string names;
    for (const auto& [first, last] : ranges) {
        for (int channel = first; channel <= last; ++channel) {
            if (telemetry.channels[channel] == 0) continue;
            if (!names.empty()) names += ", ";
            // The bit channels carry the same names on both models.
            names += englishString(static_cast<int>(signalDef(kModelRx11, channel).nameId));
        }
    }
    return names.empty() ? "none" : names;
}

std::string motorReport(const DriverTelemetry& telemetry, int motor) {
    return "Motor" + std::to_string(motor + 1) + " " +
           std::to_string(telemetry.channels[kChannelSpeed1 + motor]) + " rpm, position " +
           std::to_string(telemetry.channels[kChannelPosition1 + motor]) + ", " +
           formatCurrent(telemetry.channels[kChannelCurrent1 + motor]) + " A, input " +
           formatVoltage(telemetry.channels[kChannelVoltage1 + motor]) + " V";
}

}  // namespace

std::string telemetryReport(const DriverTelemetry& telemetry) {
    return motorReport(telemetry, 0) + " | " + motorReport(telemetry, 1) + " | supply " +
           formatVoltage(telemetry.channels[kChannelDriveVoltage]) + " V\n" +
           "  status: " + setBits(telemetry, {{0, 7}}) + "\n" +
           "  errors: " + setBits(telemetry, {{9, 16}, {25, 32}}) + "\n" +
           "  inputs: " + setBits(telemetry, {{17, 24}}) + "\n" +
           "  outputs: " + setBits(telemetry, {{33, 38}}) + "\n";
}

}  // namespace kovra::cli
