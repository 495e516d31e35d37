// What ends a command before its time, so that it leaves as Disconnect does instead of ending
// the process with the driver left mid-exchange: Ctrl-C, SIGTERM, SIGHUP (the terminal or the
// SSH session is gone), and a reader of standard output that quits.
#pragma once

#include <string_view>

namespace kovra::cli {

// From now on SIGINT, SIGTERM and SIGHUP only set the flag that stopSignalled() reads, and
// SIGPIPE is ignored, so a reader that quits shows as a failed write instead.
void catchStopSignals();
bool stopSignalled();

// Writes `text` to standard output at once. A write that fails asks the command to stop, as a
// signal does, and returns false.
bool writeOut(std::string_view text);
// True once a write to standard output failed.
bool outputBroken();

// Either of the two: the command stops sending requests and closes the link.
bool stopRequested();

}  // namespace kovra::cli
