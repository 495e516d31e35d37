// Telemetry values as the user reads them: the fixed conversions the pages and the command line
// show (the log divides in single precision on its own). Channel names are string-table texts,
// named by the signal table.
#pragma once

#include <cstdint>
#include <string>

namespace kovra {

// Current in A from a word in 0.1 A, one decimal.
std::string formatCurrent(int32_t tenthsOfAmpere);
// Voltage in V from a word in 0.01 V, two decimals.
std::string formatVoltage(int32_t hundredthsOfVolt);

}  // namespace kovra
