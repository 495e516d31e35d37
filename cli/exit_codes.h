// Exit codes of kovra-cli, one per kind of failure a script may want to tell apart.
#pragma once

namespace kovra::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the driver refused or did not answer
inline constexpr int kExitUsage = 2;    // bad command line
inline constexpr int kExitPortNotFound = 3;
inline constexpr int kExitPortBusy = 4;  // another program holds the port
inline constexpr int kExitPermissionDenied = 5;
inline constexpr int kExitPortFailed = 6;    // opened but could not be configured, or not a tty
inline constexpr int kExitLogFailed = 7;     // the log file could not be opened
inline constexpr int kExitLinkLost = 8;      // a frame could not be written, the device is gone,
                                             // or the driver stopped sending telemetry
inline constexpr int kExitFileFailed = 9;    // a parameter or capture file could not be read or
                                             // written, or a parameter file is not a whole set
inline constexpr int kExitNoTrigger = 10;    // the capture was not released within its time-out
inline constexpr int kExitInterrupted = 11;  // Ctrl-C, SIGTERM or SIGHUP ended a transaction or
                                             // capture

}  // namespace kovra::cli
