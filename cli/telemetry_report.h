// One readable line of the driver's state, as the monitor prints it.
#pragma once

#include <string>

#include "link/driver_telemetry.h"

namespace kovra::cli {

std::string telemetryReport(const DriverTelemetry& telemetry);

}  // namespace kovra::cli
