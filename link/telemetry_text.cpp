#include "link/telemetry_text.h"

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

}  // namespace kovra
