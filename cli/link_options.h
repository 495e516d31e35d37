// What the commands that run the cyclic exchange share: the motion options, the communication
// log in a folder, and the send thread's message on the terminal.
#pragma once

#include <atomic>
#include <cstdio>
#include <string>

#include "cli/cli_args.h"
#include "cli/link_session.h"
#include "link/message_service.h"

namespace kovra {
class CommLog;
}

namespace kovra::cli {

// --operation, --brake-release, --error-reset, --speed1 N, --speed2 N (-3000 to 3000).
MotionSettings takeMotionOptions(CliArgs& args);

// Opens a new log file in `folder` and says where on `notices`; prints why not on stderr and
// returns false when it cannot.
bool openLogIn(CommLog& log, std::string folder, std::FILE* notices);

// The send thread's message, shown on the terminal; the command then ends.
class TerminalMessages : public MessageService {
public:
    void postMessage(int stringId) override;
    // Written by the send thread, read by the command's wait loop.
    std::atomic<int> linkLost{0};
};

}  // namespace kovra::cli
