// What a linked program sends the driver as it closes with Motor1 running at 1000 rpm: Operation
// frames still in flight, frames without control bits that keep the speed, end-of-link frames,
// then nothing. The driver stops the motors before the link goes.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kovra::test {

inline constexpr char kEndOfLinkFrame[] = "#8C80000000000050\r";
inline constexpr std::size_t kFrameLength = 18;

// The whole frames of `sent`, in order.
inline std::vector<std::string> framesOf(const std::string& sent) {
    std::vector<std::string> frames;
    for (std::size_t at = 0; at + kFrameLength <= sent.size(); at += kFrameLength) {
        frames.push_back(sent.substr(at, kFrameLength));
    }
    return frames;
}

// `frame` is `head` followed by six upper-case hex digits and CR.
inline bool frameWithHead(const std::string& frame, std::string_view head) {
    if (frame.size() != kFrameLength || frame.compare(0, head.size(), head) != 0) return false;
    for (std::size_t i = head.size(); i + 1 < frame.size(); ++i) {
        const char c = frame[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return frame.back() == '\r';
}

inline void expectClosingOrder(const std::vector<std::string>& frames) {
    std::size_t i = 0;
    while (i < frames.size() && frameWithHead(frames[i], "#8C010003E8")) ++i;  // in flight
    const std::size_t releasedStart = i;
    while (i < frames.size() && frameWithHead(frames[i], "#8C000003E8")) ++i;
    const std::size_t endStart = i;
    while (i < frames.size() && frames[i] == kEndOfLinkFrame) ++i;
    EXPECT_EQ(i, frames.size()) << "unexpected frame " << (i < frames.size() ? frames[i] : "");
    // 100 ms each at one frame per 20 ms; generous for a loaded machine.
    EXPECT_GE(endStart - releasedStart, 2u);
    EXPECT_GE(frames.size() - endStart, 2u);
}

}  // namespace kovra::test
