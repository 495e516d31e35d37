/*
 * Checks the order in which LinkSession brings the link up and down, using a pseudo-terminal as
 * the port. open runs storeFirstFrame before the send thread is flagged running and waits out the
 * head start. It then runs beforeReceiver before the receive thread is flagged running, leaving
 * linkState at 0 and linkConnected at 1. close runs the caller's callback and writes runs of
 * released then end-of-link frames even while cyclicPaused is set. It leaves linkState at -1 and
 * activeLink null. A failed open reports the error and calls neither store hook.
 */
#include "link/link_session.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "link/link_flags.h"
#include "link/motion_command.h"
#include "link/serial_link.h"
#include "link/wire_codec.h"
#include "support/pty_pair.h"

namespace kovra {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kRunning = buildMotionCommand(kControlOperation, 1000, 0);
const std::string kReleased = buildMotionCommand(0, 1000, 0);
const std::string kEndOfLink = buildMotionCommand(0x80, 0, 0);

// The frames in what the link wrote, grouped into runs of equal frames.
std::vector<std::pair<std::string, int>> frameRuns(const std::string& sent) {
    std::vector<std::pair<std::string, int>> runs;
    // Only whole commands are taken; a partial tail shorter than kMotionCommandLength is ignored.
    for (size_t at = 0; at + kMotionCommandLength <= sent.size(); at += kMotionCommandLength) {
        const std::string frame = sent.substr(at, kMotionCommandLength);
        // Consecutive equal frames share one run, so a stream R R X X X gives {R,2} then {X,3}.
        if (runs.empty() || runs.back().first != frame) runs.emplace_back(frame, 0);
        ++runs.back().second;
    }
    return runs;
}

TEST(LinkSession, OpensSenderFirstAndClosesWithReleasedThenEndOfLinkFrames) {
    test::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    std::vector<std::string> steps;
    LinkHooks hooks;
    hooks.storeFirstFrame = [&] {
        steps.push_back(txRunning.load() == 0 ? "first frame" : "first frame late");
        storeMotionFrame(kRunning);
    };
    hooks.beforeReceiver = [&] {
        steps.push_back(rxRunning.load() == 0 ? "before receiver" : "receiver early");
    };
    hooks.storeReleasedFrame = [&] { storeMotionFrame(kReleased); };
    constexpr auto kHeadStart = 200ms;
    LinkSession session(WorkerContext{}, hooks, kHeadStart);

    const auto start = Clock::now();
    ASSERT_NE(session.open(pty.slavePath()).link, nullptr);
    // open blocks for at least the head start passed to the constructor, so the sender has the
    // line alone before the receiver is started.
    EXPECT_GE(Clock::now() - start, kHeadStart);
    EXPECT_EQ(steps, (std::vector<std::string>{"first frame", "before receiver"}));
    EXPECT_EQ(linkState.load(), 0);
    EXPECT_EQ(linkConnected.load(), 1);
    EXPECT_EQ(rxRunning.load(), 1);
    // The very first bytes on the line are the first frame: never an empty one.
    EXPECT_EQ(pty.receive(kMotionCommandLength, 1s), kRunning);

    // An interrupted parameter transaction leaves the exchange paused; the close still sends.
    cyclicPaused.store(1);
    // Drains the frames the running exchange has already written, so the bytes read after close
    // hold only the closing frames.
    pty.receive(100000, 30ms);
    session.close([&] { steps.push_back("before end of link"); });
    EXPECT_EQ(steps.back(), "before end of link");
    const auto runs = frameRuns(pty.receive(100000, 300ms));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, kReleased);
    EXPECT_EQ(runs[1].first, kEndOfLink);
    // 100 ms each at one frame per 20 ms; generous for a loaded machine.
    EXPECT_GE(runs[0].second, 2);
    // Two runs, each repeated at least twice, show that close kept sending through the pause
    // rather than writing each frame once.
    EXPECT_GE(runs[1].second, 2);
    EXPECT_EQ(linkState.load(), -1);
    EXPECT_EQ(linkConnected.load(), 0);
    EXPECT_EQ(activeLink, nullptr);
    EXPECT_FALSE(session.isOpen());
}

TEST(LinkSession, FailedOpenLeavesTheLinkDownAndStartsNothing) {
    int stores = 0;
    LinkHooks hooks;
    hooks.storeFirstFrame = [&] { ++stores; };
    hooks.storeReleasedFrame = [&] { ++stores; };
    LinkSession session(WorkerContext{}, hooks);
    // A path that does not exist must fail as NotFound before any hook or thread is touched.
    const OpenResult opened = session.open("/dev/kovra-no-such-port");
    EXPECT_EQ(opened.error, OpenError::NotFound);
    EXPECT_FALSE(session.isOpen());
    EXPECT_EQ(stores, 0);
    EXPECT_EQ(linkState.load(), -1);
    EXPECT_EQ(linkConnected.load(), 0);
    EXPECT_EQ(txRunning.load(), 0);
}

}  // namespace
}  // namespace kovra
