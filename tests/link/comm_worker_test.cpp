#include "link/comm_worker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "link/comm_log.h"
#include "link/driver_telemetry.h"
#include "link/link_flags.h"
#include "link/message_service.h"
#include "link/motion_command.h"
#include "link/serial_link.h"
#include "resources/en/resource_ids.h"
#include "support/pty_pair.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"

namespace kovra {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kFrame = buildMotionCommand(kControlOperation, 1000, -1000);

struct RecordingMessages : MessageService {
    void postMessage(int stringId) override {
        lastId.store(stringId);
        count.fetch_add(1);
    }
    std::atomic<int> count{0};   // written by the send thread, read by the test
    std::atomic<int> lastId{0};  // same
};

using test::waitFor;

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct TelemetrySnapshot {
    std::array<uint16_t, kFrameWordCount> words;
    std::array<int32_t, kChannelCount> channels;
    bool operator==(const TelemetrySnapshot&) const = default;
};

TelemetrySnapshot snapshot() {
    TelemetrySnapshot taken{};
    for (int i = 0; i < kFrameWordCount; ++i) taken.words[i] = driverTelemetry.frameWords[i];
    for (int i = 0; i < kChannelCount; ++i) taken.channels[i] = driverTelemetry.channels[i];
    return taken;
}

class CommWorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.ok());
        ASSERT_NE(openLink(pty.slavePath()).link, nullptr);
        storeMotionFrame(kFrame);
        driverTelemetry.frameSeen.store(0);
        cyclicPaused.store(0);
        txRunning.store(1);
        rxRunning.store(1);
        context.messages = &messages;
        context.retrieveLog = &retrieveLog;
        context.log = &log;
        context.paramReplyParser = [this](ByteReader&) { replies.fetch_add(1); };
        context.captureStep = [this] { captureSteps.fetch_add(1); };
    }
    void TearDown() override { stopWorkers(); }

    // Arrival time of each of the next `count` frames on the driver's side.
    std::vector<Clock::time_point> frameArrivals(int count) {
        std::vector<Clock::time_point> arrivals;
        for (int i = 0; i < count; ++i) {
            const std::string frame = pty.receive(kFrame.size(), 1s);
            if (frame != kFrame) break;
            arrivals.push_back(Clock::now());
        }
        return arrivals;
    }

    test::PtyPair pty;
    RecordingMessages messages;
    CommLog log;
    std::atomic<int32_t> retrieveLog{0};  // the check box: written by the test, read by workers
    std::atomic<int> replies{0};          // written by the receive thread, read by the test
    std::atomic<int> captureSteps{0};     // same
    WorkerContext context;
};

TEST_F(CommWorkerTest, SendsTheCommandEvery20Milliseconds) {
    startSender(context);
    const auto arrivals = frameArrivals(11);
    ASSERT_EQ(arrivals.size(), 11u);
    const auto meanPeriod = (arrivals.back() - arrivals.front()) / 10;
    EXPECT_GT(meanPeriod, 15ms);
    EXPECT_LT(meanPeriod, 30ms);
    // Nobody answers: the exchange goes on, and no sign of life is seen.
    EXPECT_EQ(txRunning.load(), 1);
    EXPECT_EQ(driverTelemetry.frameSeen.load(), 0);
}

// Late cycles, provoked two ways: busy threads that load every core, and the frame held under
// motionFrameLock (as a plot redraw does) at phases that move through the cycle. A late send
// must be followed by a full period, never by a catch-up burst. The gaps are taken from the
// send thread's own log lines: the far end of a pseudo-terminal sees the bytes only when a
// kernel worker, as loaded as everything else, hands them over.
TEST_F(CommWorkerTest, NoTwoCommandsCloserThanThePeriodWhenCyclesRunLate) {
    test::TempDir dir;
    ASSERT_TRUE(log.openPath(dir.file("link.log")));
    retrieveLog.store(1);
    std::atomic<int> loadRunning{1};  // cleared by the test, read by the load threads
    std::vector<std::thread> load;
    for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i) {
        load.emplace_back([&] {
            while (loadRunning.load() == 1) {
            }
        });
    }
    std::thread lateFrames([&] {
        for (int i = 0; i < 40 && loadRunning.load() == 1; ++i) {
            std::this_thread::sleep_for(23ms);
            std::lock_guard hold(motionFrameLock);
            std::this_thread::sleep_for(std::chrono::milliseconds(3 + i % 9));
        }
    });

    std::vector<SendStamps> stamps;  // filled by the send thread, read after it has ended
    stamps.reserve(1000);
    context.sendObserver = [&stamps](const SendStamps& sent) {
        if (stamps.size() < stamps.capacity()) stamps.push_back(sent);
    };
    startSender(context);
    const auto arrivals = frameArrivals(60);
    loadRunning.store(0);
    lateFrames.join();
    for (auto& thread : load) thread.join();
    stopWorkers();

    ASSERT_EQ(arrivals.size(), 60u);
    const std::vector<int32_t> sent = sendLineTimesMs(test::readWholeFile(dir.file("link.log")));
    ASSERT_GE(sent.size(), 60u);
    // Whole milliseconds on both ends: a 20 ms gap reads as 19 at the least.
    int32_t shortestMs = 1000;
    for (size_t i = 1; i < sent.size(); ++i)
        shortestMs = std::min(shortestMs, sent[i] - sent[i - 1]);
    EXPECT_GE(shortestMs, 18);
    // The send thread's own stamps: no cycle starts and no write call follows the one before it
    // by less than the period, however late it came.
    ASSERT_GE(stamps.size(), 60u);
    for (size_t i = 1; i < stamps.size(); ++i) {
        EXPECT_GE(stamps[i].cycleStart - stamps[i - 1].cycleStart, kCyclePeriod) << i;
        EXPECT_GE(stamps[i].writeCall - stamps[i - 1].writeCall, kCyclePeriod) << i;
    }
}

TEST_F(CommWorkerTest, PauseSendsNothingAndResumingSendsAtOnce) {
    startSender(context);
    ASSERT_EQ(frameArrivals(1).size(), 1u);
    cyclicPaused.store(1);
    pty.receive(1000, 30ms);  // a frame already under way may still arrive
    EXPECT_EQ(pty.receive(1, 150ms), "");

    const auto resumed = Clock::now();
    cyclicPaused.store(0);
    const auto arrivals = frameArrivals(1);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_LT(arrivals.front() - resumed, 18ms);  // not a period later
}

TEST_F(CommWorkerTest, StopEndsBothThreadsAndClosesTheLink) {
    startSender(context);
    startReceiver(context);
    ASSERT_EQ(frameArrivals(2).size(), 2u);

    // The driver is silent: the receive thread sits in its one-second read until woken.
    const auto start = Clock::now();
    stopWorkers();
    const auto took = Clock::now() - start;
    std::printf("stopWorkers on a silent line took %.1f ms\n",
                std::chrono::duration<double, std::milli>(took).count());
    EXPECT_LT(took, 500ms);
    EXPECT_EQ(activeLink, nullptr);
    EXPECT_EQ(cyclicPaused.load(), 1);
    EXPECT_EQ(txRunning.load(), 0);
    EXPECT_EQ(rxRunning.load(), 0);
    pty.receive(1000, 30ms);
    EXPECT_EQ(pty.receive(1, 100ms), "");
}

TEST_F(CommWorkerTest, TelemetryAndAcknowledgementsReachTheSnapshot) {
    startReceiver(context);
    pty.send("#8C27\r");
    EXPECT_TRUE(waitFor([] { return driverTelemetry.frameSeen.load() == 1; }, 3s));

    driverTelemetry.frameSeen.store(0);
    pty.send("#A10009096055\r#A305DCFF0655\r$");  // "$": everything before it has been read
    ASSERT_TRUE(waitFor([this] { return replies.load() == 1; }, 3s));
    EXPECT_EQ(driverTelemetry.channels[kChannelSpeed1 + 1], -250);
    EXPECT_EQ(driverTelemetry.channels[kChannelSpeed1], 1500);
    EXPECT_EQ(driverTelemetry.frameWords[0], 0x0009);
    EXPECT_EQ(driverTelemetry.channels[kChannelStatusBits], 1);
    EXPECT_EQ(driverTelemetry.channels[kChannelStatusBits + 3], 1);
    EXPECT_EQ(driverTelemetry.channels[kChannelDriveVoltage], 2400);
    EXPECT_EQ(driverTelemetry.frameSeen.load(), 1);
}

TEST_F(CommWorkerTest, GarbageChangesNothingButA6HeadersStillStepTheCapture) {
    startReceiver(context);
    const TelemetrySnapshot before = snapshot();
    // Bad checksum, unknown type, a double "#", an A6 header with a garbled body; the "$" at the
    // end tells the test that everything before it has been read.
    pty.send("xy#A10009096059\r#A7123##A3000100020\r#A6zzzzzzzzzzz$");
    ASSERT_TRUE(waitFor([this] { return replies.load() == 1; }, 5s));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(driverTelemetry.frameSeen.load(), 0);
    EXPECT_EQ(captureSteps.load(), 1);
}

TEST_F(CommWorkerTest, LogsSentAndReceivedFramesOnlyWhileLoggingIsOn) {
    test::TempDir dir;
    ASSERT_TRUE(log.openPath(dir.file("link.log")));
    startSender(context);
    startReceiver(context);
    const std::string positions = withChecksum("#A4FFFF0000", "\r");
    pty.send(positions);
    ASSERT_EQ(frameArrivals(3).size(), 3u);
    ASSERT_TRUE(waitFor([] { return driverTelemetry.frameSeen.load() == 1; }, 3s));
    EXPECT_EQ(test::readWholeFile(dir.file("link.log")), "");  // the box is not checked

    retrieveLog.store(1);
    pty.send(positions);
    ASSERT_TRUE(waitFor(
        [&] {
            const std::string text = test::readWholeFile(dir.file("link.log"));
            return text.find(", 0xA4,65535,0\n") != std::string::npos &&
                   text.find(", 0x8C,1,1000,-1000\n") != std::string::npos;
        },
        3s));
}

TEST_F(CommWorkerTest, WriteFailurePostsOneMessageAndEndsBothThreads) {
    // A driver that never reads: fill the line until writes block, also after the kernel has
    // moved what it buffered on towards the reader.
    const std::string filler(4096, 'x');
    for (int quietRounds = 0; quietRounds < 3;) {
        std::this_thread::sleep_for(10ms);
        bool wrote = false;
        while (::write(activeLink->fd, filler.data(), filler.size()) > 0) wrote = true;
        quietRounds = wrote ? 0 : quietRounds + 1;
    }
    startSender(context);
    startReceiver(context);
    ASSERT_TRUE(waitFor([] { return txRunning.load() == 0; }, 5s));
    EXPECT_EQ(rxRunning.load(), 0);
    EXPECT_EQ(cyclicPaused.load(), 1);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(messages.count.load(), 1);
    EXPECT_EQ(messages.lastId.load(), res::kStrCommandSendError);

    const auto start = Clock::now();
    stopWorkers();  // finds both threads ended or ending
    EXPECT_LT(Clock::now() - start, 3s);
    EXPECT_EQ(activeLink, nullptr);
}

TEST_F(CommWorkerTest, PeerHangUpKeepsReceiverWaitingWithoutSpinning) {
    cyclicPaused.store(1);  // no write failure: only the receive side is under test
    startSender(context);
    startReceiver(context);
    pty.closeMaster();

    const double cpuStart = processCpuSeconds();
    std::this_thread::sleep_for(500ms);
    EXPECT_LT(processCpuSeconds() - cpuStart, 0.15);
    EXPECT_EQ(rxRunning.load(), 1);
    EXPECT_EQ(messages.count.load(), 0);

    const auto start = Clock::now();
    stopWorkers();
    EXPECT_LT(Clock::now() - start, 3s);
}

}  // namespace
}  // namespace kovra
