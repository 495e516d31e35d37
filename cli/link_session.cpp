#include "cli/link_session.h"

#include <cstdio>

#include "cli/exit_codes.h"
#include "link/link_flags.h"
#include "link/motion_command.h"
#include "link/serial_link.h"
#include "link/timing.h"
#include "link/wire_codec.h"

namespace kovra::cli {

namespace {

constexpr int64_t kSenderHeadStartUs = 1'000'000;
constexpr int64_t kClosingStepUs = 100'000;

int exitCodeFor(OpenError error) {
    switch (error) {
        case OpenError::NotFound: return kExitPortNotFound;
        case OpenError::Busy: return kExitPortBusy;
        case OpenError::PermissionDenied: return kExitPermissionDenied;
        default: return kExitPortFailed;
    }
}

}  // namespace

int openSession(const std::string& port, const MotionSettings& motion,
                const WorkerContext& context) {
    const OpenResult opened = openLink(port);
    if (!opened.link) {
        std::fprintf(stderr, "Could not connect to %s: %s\n", port.c_str(),
                     describeOpenError(opened, portPathFor(port)).c_str());
        return exitCodeFor(opened.error);
    }
    paramReplyStatus = 0;
    cyclicPaused = 0;
    linkState = 0;
    linkConnected = 1;
    storeMotionFrame(buildMotionCommand(motion.controlBits, motion.speed1, motion.speed2));
    txRunning = 1;
    startSender(context);
    // What the driver sends meanwhile waits in the port's buffer and is read first.
    waitMicroseconds(kSenderHeadStartUs);
    rxRunning = 1;
    startReceiver(context);
    return kExitOk;
}

void closeSession(const MotionSettings& motion, const std::function<void()>& beforeEndOfLink) {
    storeMotionFrame(buildMotionCommand(0, motion.speed1, motion.speed2));
    waitMicroseconds(kClosingStepUs);
    if (beforeEndOfLink) beforeEndOfLink();
    storeEndOfLinkFrame();
    waitMicroseconds(kClosingStepUs);
    cyclicPaused = 1;
    stopWorkers();
    linkState = -1;
    linkConnected = 0;
}

}  // namespace kovra::cli
