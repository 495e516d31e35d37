/*
 * Turns fixed-point telemetry words into text: 123 tenths reads as 12.3 A.
 */
#include "link/telemetry_text.h"

#include "link/number_text.h"

namespace kovra {

std::string formatCurrent(int32_t tenthsOfAmpere) { return fixedText(tenthsOfAmpere / 10.0, 1); }

std::string formatVoltage(int32_t hundredthsOfVolt) {
    return fixedText(hundredthsOfVolt / 100.0, 2);
}

}  // namespace kovra
