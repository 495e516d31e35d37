// Ctrl-C and SIGTERM ask a command to leave as Disconnect does, instead of ending the process
// with the driver left mid-exchange.
#pragma once

namespace kovra::cli {

// From now on SIGINT and SIGTERM only set the flag that stopSignalled() reads.
void catchStopSignals();
bool stopSignalled();

}  // namespace kovra::cli
