// An open link as tests want it: the link session with both worker threads started at once
// (no head start), parameter replies parsed, and the closing frames, stop and close at the end.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "link/link_session.h"
#include "link/motion_command.h"
#include "link/wire_codec.h"
#include "params/param_reply_parser.h"

namespace kovra::test {

class RunningLink {
public:
    explicit RunningLink(const std::string& portPath, uint8_t controlBits = 0, int16_t speed1 = 0,
                         int16_t speed2 = 0, std::function<void()> captureStep = {})
        : session_(context(std::move(captureStep)), hooks(controlBits, speed1, speed2),
                   std::chrono::microseconds{0}) {
        opened_ = session_.open(portPath).link != nullptr;
    }

    bool ok() const { return opened_; }

private:
    static WorkerContext context(std::function<void()> captureStep) {
        WorkerContext context;
        context.paramReplyParser = parseParamReply;
        context.captureStep = std::move(captureStep);
        return context;
    }
    static LinkHooks hooks(uint8_t controlBits, int16_t speed1, int16_t speed2) {
        LinkHooks hooks;
        hooks.storeFirstFrame = [=] {
            storeMotionFrame(buildMotionCommand(controlBits, speed1, speed2));
        };
        hooks.storeReleasedFrame = [=] { storeMotionFrame(buildMotionCommand(0, speed1, speed2)); };
        return hooks;
    }

    LinkSession session_;
    bool opened_ = false;
};

}  // namespace kovra::test
