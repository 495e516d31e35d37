// An open link with both worker threads running at once, as tests want it: the cyclic command
// stored first, parameter replies parsed, and everything stopped and closed at the end.
#pragma once

#include <functional>
#include <string>

#include "link/comm_worker.h"
#include "link/link_flags.h"
#include "link/motion_command.h"
#include "link/serial_link.h"
#include "link/wire_codec.h"
#include "params/param_reply_parser.h"

namespace kovra::test {

class RunningLink {
public:
    explicit RunningLink(const std::string& portPath, uint8_t controlBits = 0, int16_t speed1 = 0,
                         int16_t speed2 = 0, std::function<void()> captureStep = {}) {
        opened_ = openLink(portPath).error == OpenError::None;
        if (!opened_) return;
        storeMotionFrame(buildMotionCommand(controlBits, speed1, speed2));
        cyclicPaused.store(0);
        paramReplyStatus.store(kParamReplyNone);
        txRunning.store(1);
        rxRunning.store(1);
        WorkerContext context;
        context.paramReplyParser = parseParamReply;
        context.captureStep = std::move(captureStep);
        startSender(context);
        startReceiver(context);
    }
    ~RunningLink() { stopWorkers(); }
    RunningLink(const RunningLink&) = delete;
    RunningLink& operator=(const RunningLink&) = delete;

    bool ok() const { return opened_; }

private:
    bool opened_ = false;
};

}  // namespace kovra::test
