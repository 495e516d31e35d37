#include "link/telemetry_text.h"

#include <array>
#include <cstdio>

namespace kovra {

std::string formatCurrent(int32_t tenthsOfAmpere) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", tenthsOfAmpere / 10.0);
    return text;
}

std::string formatVoltage(int32_t hundredthsOfVolt) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", hundredthsOfVolt / 100.0);
    return text;
}

namespace {

constexpr std::array<const char*, 39> kBitChannelNames = {
    "Motion command Echo back (Operation)",
    "Motion command Echo back (Brake release)",
    "Motion command Echo back (Error reset)",
    "Driver status (Running)",
    "Driver status (Error)",
    "Driver status (Low voltage(warning))",
    "Driver status (Low voltage)",
    "Driver status (Low voltage(emergency))",
    "Drive power voltage value",
    "Error (Drive Power voltage error (Low voltage))",
    "Error (Drive Power voltage error (Over voltage))",
    "Motor1 error (Driver internal error)",
    "Motor1 error (Sensor error)",
    "Motor1 error (Overcurrent error)",
    "Motor1 error (Speed error)",
    "Motor1 error (Overload protection error)",
    "Motor1 error (Communication error)",
    "IN1: Motor1 CW rotation input",
    "IN2: Motor1 CCW rotation input",
    "IN3: Motor2 CW rotation input",
    "IN4: Motor2 CCW rotation input",
    "IN5: Reset input",
    "IN6: Brake release input",
    "IN7: Emergency stop input",
    "IN8: Spare input",
    "Error (Control Power voltage error (Low voltage))",
    "Error (Control Power voltage error (Over voltage))",
    "Motor2 error (Driver internal error)",
    "Motor2 error (Sensor error)",
    "Motor2 error (Overcurrent error)",
    "Motor2 error (Speed error)",
    "Motor2 error (Overload protection error)",
    "Motor2 error (Communication error)",
    "OUT1: Running output",
    "OUT2: Error output",
    "OUT3: Motor1 rotating A-phase output",
    "OUT4: Motor1 rotating B-phase output",
    "OUT5: Motor2 rotating A-phase output",
    "OUT6: Motor2 rotating B-phase output",
};

}  // namespace

const char* bitChannelName(int channel) {
    if (channel < 0 || channel >= static_cast<int>(kBitChannelNames.size())) return "";
    return kBitChannelNames[static_cast<std::size_t>(channel)];
}

}  // namespace kovra
