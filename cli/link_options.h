// What the commands that run the cyclic exchange share: the motion options, the communication
// log in a folder, and the send thread's message on the terminal.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

#include "cli/cli_args.h"
#include "cli/link_session.h"
#include "link/comm_log.h"
#include "link/comm_worker.h"
#include "link/message_service.h"

namespace kovra::cli {

// --operation, --brake-release, --error-reset, --speed1 N, --speed2 N (-3000 to 3000).
MotionSettings takeMotionOptions(CliArgs& args);

// The send thread's message, shown on the terminal; the command then ends.
class TerminalMessages : public MessageService {
public:
    void postMessage(int stringId) override;
    // Written by the send thread, read by the command's wait loop.
    std::atomic<int> linkLost{0};
};

// The communication log, the terminal's messages and the worker context that hands both to the
// send and receive threads: what every command that runs the cyclic exchange sets up alike.
class LoggedLink {
public:
    LoggedLink();
    LoggedLink(const LoggedLink&) = delete;
    LoggedLink& operator=(const LoggedLink&) = delete;

    // Opens a new log file in `folder` and says where on `notices`; prints why not on stderr and
    // returns false when it cannot.
    bool openLog(std::string folder, std::FILE* notices);
    // Gives `tap` every log line from now on, whether or not a log file is open.
    void attachTap(LogLineTap* tap) { log_.attachTap(tap); }
    // Ends the log lines, closes the file and lets the tap go; a command calls it before the
    // end-of-link frame.
    void closeLog();

    WorkerContext context;
    TerminalMessages messages;

private:
    CommLog log_;
    // 1 while the log is open. Writer: the command's main thread; readers: send and receive
    // threads.
    std::atomic<int32_t> retrieveLog_{0};
};

}  // namespace kovra::cli
