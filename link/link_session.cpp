/*
 * Drives one open link. open sets the flags, opens the port, stores the first frame, starts the
 * send thread, waits the head start, then starts the receive thread. close stores the released
 * frame and, while the link is up, the end-of-link frame, giving each kClosingStep on the line
 * before stopping the workers; the destructor closes a session still open.
 */
#include "link/link_session.h"

#include <utility>

#include "link/link_flags.h"
#include "link/motion_command.h"
#include "link/timing.h"

namespace kovra {

LinkSession::LinkSession(WorkerContext context, LinkHooks hooks,
                         std::chrono::microseconds senderHeadStart)
    : context_(std::move(context)), hooks_(std::move(hooks)), senderHeadStart_(senderHeadStart) {}

LinkSession::~LinkSession() {
    if (open_) close();
}

OpenResult LinkSession::open(const std::string& portName) {
    linkConnected = 1;
    cyclicPaused = 0;
    const OpenResult opened = openLink(portName);
    if (opened.link == nullptr) {
        linkState = -1;
        linkConnected = 0;
        return opened;
    }
    open_ = true;
    linkState = 0;
    // Stored before the send thread starts, so its first copy finds this frame.
    hooks_.storeFirstFrame();
    txRunning = 1;
    startSender(context_);
    waitFor(senderHeadStart_);
    if (hooks_.beforeReceiver) hooks_.beforeReceiver();
    rxRunning = 1;
    startReceiver(context_);
    paramReplyStatus = kParamReplyNone;
    return opened;
}

void LinkSession::close(const std::function<void()>& beforeEndOfLink) {
    open_ = false;
    linkConnected = 0;
    // A paused exchange (an interrupted parameter transaction) would send none of the closing
    // frames.
    cyclicPaused = 0;
    hooks_.storeReleasedFrame();
    waitFor(kClosingStep);
    if (beforeEndOfLink) beforeEndOfLink();
    // Only while the link is up (0).
    if (linkState == 0) storeEndOfLinkFrame();
    waitFor(kClosingStep);
    stopWorkers();
    linkState = -1;
}

}  // namespace kovra
