#include "cli/telemetry_report.h"

#include <initializer_list>

#include "cli/english_strings.h"
#include "link/telemetry_text.h"
#include "waveform/signal_table.h"

namespace kovra::cli {

namespace {

// The names of the bit channels that are set, or "none".
std::string setBits(const DriverTelemetry& telemetry, std::initializer_list<ChannelRange> ranges) {
    std::string names;
    for (const ChannelRange& range : ranges) {
        for (int channel = range.first; channel <= range.last; ++channel) {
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
           "  status: " + setBits(telemetry, {kStatusBitChannels}) + "\n" +
           "  errors: " + setBits(telemetry, {kErrorChannels1, kErrorChannels2}) + "\n" +
           "  inputs: " + setBits(telemetry, {kInputChannels}) + "\n" +
           "  outputs: " + setBits(telemetry, {kOutputChannels}) + "\n";
}

}  // namespace kovra::cli
