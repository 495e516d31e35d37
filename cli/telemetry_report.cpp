/*
 * Builds the monitor's report from a DriverTelemetry snapshot. Each figure is formatted from its
 * channel, then replaced by "-" when no frame of the type that carries it has been received yet.
 * Frames 0xA3 to 0xA6 feed the per-motor speed, position, current and input voltage. 0xA1 feeds
 * the supply voltage and status bits, and 0xA2 the error, input and output bits. The result is one
 * summary line and four indented lines, each ending in a newline.
 */
#include "cli/telemetry_report.h"

#include <initializer_list>

#include "cli/english_strings.h"
#include "link/telemetry_text.h"
#include "waveform/signal_table.h"

namespace kovra::cli {

namespace {

// "-" stands for a value whose frame has not come yet: a received 0 and nothing at all differ.
constexpr const char* kNotReceived = "-";

// The text is always built; the frame type only decides whether it or the dash is returned.
std::string ifReceived(const DriverTelemetry& telemetry, uint8_t type, const std::string& text) {
    return telemetry.received(type) ? text : kNotReceived;
}

// The names of the bit channels that are set, or "none".
std::string setBits(const DriverTelemetry& telemetry, std::initializer_list<ChannelRange> ranges) {
    std::string names;
    for (const ChannelRange& range : ranges) {
        // Both ends of each range are included.
        for (int channel = range.first; channel <= range.last; ++channel) {
            if (telemetry.channels[channel] == 0) continue;
            if (!names.empty()) names += ", ";
            // The bit channels carry the same names on both models.
            names += englishString(static_cast<int>(signalDef(kModelRx11, channel).nameId));
        }
    }
    // An empty result means no channel was set, which stays distinct from the dash for a frame not
    // yet received.
    return names.empty() ? "none" : names;
}

std::string motorReport(const DriverTelemetry& telemetry, int motor) {
    // The second motor's channels follow the first's. Motor 0 reads kChannelSpeed1 itself, motor 1
    // reads kChannelSpeed1 + 1, and the label prints them as Motor1 and Motor2.
    const auto value = [&](int channel) { return telemetry.channels[channel + motor].load(); };
    return "Motor" + std::to_string(motor + 1) + " " +
           ifReceived(telemetry, 0xA3, std::to_string(value(kChannelSpeed1))) + " rpm, position " +
           ifReceived(telemetry, 0xA4, std::to_string(value(kChannelPosition1))) + ", " +
           ifReceived(telemetry, 0xA5, formatCurrent(value(kChannelCurrent1))) + " A, input " +
           ifReceived(telemetry, 0xA6, formatVoltage(value(kChannelVoltage1))) + " V";
}

}  // namespace

std::string telemetryReport(const DriverTelemetry& telemetry) {
    // The errors span two channel ranges, both carried by the 0xA2 frame.
    const std::string errorBits = setBits(telemetry, {kErrorChannels1, kErrorChannels2});
    return motorReport(telemetry, 0) + " | " + motorReport(telemetry, 1) + " | supply " +
           ifReceived(telemetry, 0xA1, formatVoltage(telemetry.channels[kChannelDriveVoltage])) +
           " V\n" +
           "  status: " + ifReceived(telemetry, 0xA1, setBits(telemetry, {kStatusBitChannels})) +
           "\n" + "  errors: " + ifReceived(telemetry, 0xA2, errorBits) + "\n" +
           "  inputs: " + ifReceived(telemetry, 0xA2, setBits(telemetry, {kInputChannels})) + "\n" +
           "  outputs: " + ifReceived(telemetry, 0xA2, setBits(telemetry, {kOutputChannels})) +
           "\n";
}

}  // namespace kovra::cli
