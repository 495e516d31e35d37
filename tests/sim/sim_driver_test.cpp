// The simulated driver on a real pseudo-terminal, driven with raw frames from the PC's end.
#include <gtest/gtest.h>

#include <thread>

#include "params/param_frames.h"
#include "sim/simulated_port.h"
#include "sim_line.h"

namespace kovra::sim {
namespace {

using namespace std::chrono_literals;
using test::SimLine;

// Indexes into the twelve words SimLine::command returns, two per telemetry frame in order: 0 is
// the first word of frame A1, 2 and 3 are the words of frame A2, 4 and 5 those of frame A3.
constexpr int kStatus = 0, kErrorsInputs = 2, kErrorsOutputs = 3, kSpeed1 = 4, kSpeed2 = 5;
constexpr uint16_t kCommunicationError = 0x80;
constexpr uint16_t kOvercurrentError = 0x10;
// Shares its value with kOvercurrentError but is tested in the status word, not in an error word.
constexpr uint16_t kStatusError = 0x10;

// Ten model seconds per real second: a 1 s ramp takes 100 ms, the 2 s time-out 200 ms.
constexpr double kFastTime = 10.0;

// Fails the test with the errno when no pseudo-terminal could be opened and returns the port, null
// in that case; tests declare it before the SimLine so the line closes first.
std::unique_ptr<SimulatedPort> openPort(SimOptions options = {}) {
    SimulatedPortOpen opened = openSimulatedPort(options);
    EXPECT_NE(opened.port, nullptr) << "errno " << opened.systemError;
    return std::move(opened.port);
}

SimOptions fastTime() {
    SimOptions options;
    options.timeScale = kFastTime;
    return options;
}

// Reinterprets the word as two's complement, so 0xFC18 reads as -1000.
int16_t signedWord(uint16_t word) { return static_cast<int16_t>(word); }

// Repeats the command every 20 ms, as the PC's send cycle does, until `done` holds for its
// reply or `bound` has passed; returns the speeds of Motor1 seen on the way.
template <typename Done>
std::vector<int16_t> cycleUntil(const SimLine& line, uint8_t control, int16_t speed1,
                                int16_t speed2, Done done, std::chrono::milliseconds bound = 3s) {
    std::vector<int16_t> speeds;
    // steady_clock keeps the bound unaffected by wall-clock changes; running out of time is not
    // itself a failure, so callers check the last speed.
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < deadline) {
        const auto words = line.command(control, speed1, speed2);
        if (!words) {
            ADD_FAILURE() << "no valid reply";
            break;
        }
        // The speed is stored before the check, so the last element is the one that met `done`.
        speeds.push_back(signedWord((*words)[kSpeed1]));
        if (done(*words)) break;
        std::this_thread::sleep_for(20ms);
    }
    return speeds;
}

TEST(SimDriver, AnswersAMotionCommandWithAcknowledgementAndSixTelemetryFrames) {
    const auto port = openPort();
    SimLine line(port->path());
    ASSERT_TRUE(line.ok());
    // The raw reply is checked first for its length and acknowledgement head; command() then
    // repeats the exchange and parses the six frames.
    const std::string reply = line.exchange("#8C010003E8FC182B\r", test::kMotionReplyLength);
    ASSERT_EQ(reply.size(), test::kMotionReplyLength);
    EXPECT_EQ(reply.substr(0, 3), "#8C");
    const auto words = line.command(kControlOperation, 1000, -1000);
    ASSERT_TRUE(words);
    EXPECT_EQ((*words)[kStatus] & 0x07, 0x01);  // Operation echoed
    EXPECT_NEAR((*words)[1], 2400, 100);        // drive power around 24.00 V
    // Nothing more follows: telemetry answers commands only.
    EXPECT_EQ(line.receive(1, 100ms), "");
}

TEST(SimDriver, OperationRampsMotor1ToTheCommandAndBackToRest) {
    const auto port = openPort(fastTime());
    SimLine line(port->path());
    ASSERT_TRUE(line.ok());
    // At ten times model speed a 1 s ramp spans about five 20 ms cycles, so several intermediate
    // speeds are expected.
    const auto up = cycleUntil(line, kControlOperation, 1000, 0,
                               [](const auto& w) { return signedWord(w[kSpeed1]) == 1000; });
    ASSERT_FALSE(up.empty());
    EXPECT_EQ(up.back(), 1000);
    EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
    EXPECT_GT(up.size(), 2u) << "the speed should ramp, not jump";

    // Control 0 drops Operation while still sending 1000, and Motor1 must come to rest regardless.
    const auto down =
        cycleUntil(line, 0, 1000, 0, [](const auto& w) { return signedWord(w[kSpeed1]) == 0; });
    ASSERT_FALSE(down.empty());
    EXPECT_EQ(down.back(), 0);
    // Reverse iterators make is_sorted check that the speed never rises on the way down.
    EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend()));
}

TEST(SimDriver, EndOfLinkStopsBothMotorsWithoutACommunicationError) {
    const auto port = openPort(fastTime());
    SimLine line(port->path());
    ASSERT_TRUE(line.ok());
    cycleUntil(line, kControlOperation, 1000, -1000, [](const auto& w) {
        return signedWord(w[kSpeed1]) == 1000 && signedWord(w[kSpeed2]) == -1000;
    });
    ASSERT_TRUE(line.command(kControlEndOfLink, 0, 0));
    // Well past the stop time and the 2 s time-out in model time.
    std::this_thread::sleep_for(500ms);
    const auto words = line.command(kControlEndOfLink, 0, 0);
    ASSERT_TRUE(words);
    EXPECT_EQ((*words)[kSpeed1], 0);
    EXPECT_EQ((*words)[kSpeed2], 0);
    // The silence after end-of-link, longer than the time-out, must leave the communication error
    // clear.
    EXPECT_EQ((*words)[kErrorsInputs] & kCommunicationError, 0);
}

TEST(SimDriver, SilenceLongerThanTheTimeOutLatchesACommunicationError) {
    const auto port = openPort(fastTime());
    SimLine line(port->path());
    ASSERT_TRUE(line.ok());
    // Parameter 37 set to 5 gives a 0.5 s time-out; the 8-character reply ending in '*' is the
    // acceptance.
    ASSERT_EQ(line.exchange(buildWriteRequest(37, 5), 8), "$00W17*\r");  // 0.5 s
    ASSERT_TRUE(line.command(kControlOperation, 500, 500));
    // Ten times the time-out passes with no command, so the next reply already carries the latched
    // error in both error words and in the status word.
    std::this_thread::sleep_for(500ms);  // 5 model seconds
    auto words = line.command(kControlOperation, 500, 500);
    ASSERT_TRUE(words);
    EXPECT_TRUE((*words)[kErrorsInputs] & kCommunicationError);
    EXPECT_TRUE((*words)[kErrorsOutputs] & kCommunicationError);
    EXPECT_TRUE((*words)[kStatus] & kStatusError);
    // The bit stays set until a command carries kControlErrorReset; the reply to that same command
    // already shows it cleared.
    words = line.command(kControlOperation | kControlErrorReset, 500, 500);
    ASSERT_TRUE(words);
    EXPECT_EQ((*words)[kErrorsInputs] & kCommunicationError, 0);
    EXPECT_FALSE((*words)[kStatus] & kStatusError);
}

struct ParamExchange {
    std::string request;
    std::string reply;
};

TEST(SimDriver, AnswersParameterRequestsInOrder) {
    const auto port = openPort();
    SimLine line(port->path());
    ASSERT_TRUE(line.ok());
    // Accepted replies end in '*' and refused ones in '/', and the replies differ in length, so
    // each exchange reads exactly the expected reply's size.
    const ParamExchange exchanges[] = {
        {buildReadRequest(30), "$00R006474*\r"},  // factory default 100
        {buildWriteRequest(30, 150), "$00W17*\r"},
        {buildReadRequest(30), "$00R009679*\r"},
        {buildWriteRequest(30, 201), "$00W17/\r"},  // above the range
        {buildWriteRequest(150, 0), "$00W17/\r"},   // no such address
        {buildReadRequest(69), "$00R12/\r"},        // not readable
        {std::string(kInitializeRequest), "$00W17*\r"},
        {buildReadRequest(30), "$00R006474*\r"},  // back to 100
    };
    for (const auto& e : exchanges) {
        SCOPED_TRACE(e.request);
        EXPECT_EQ(line.exchange(e.request, e.reply.size()), e.reply);
    }
    // A request with a bad checksum is ignored.
    std::string broken = buildReadRequest(30);
    // Flips the low bit of the last checksum digit, turning '2' into '3'; nothing may come back
    // within 200 ms.
    broken[9] ^= 1;
    EXPECT_EQ(line.exchange(broken, 1, 200ms), "");
}

// The demo's driver becomes a driver of the model chosen at Connect; each model keeps its own
// parameters.
TEST(SimDriver, BecomesADriverOfTheModelItIsTold) {
    constexpr int kPosition1 = 6;
    const auto port = openPort();
    SimLine line(port->path());
    ASSERT_TRUE(line.ok());
    EXPECT_EQ(line.exchange(buildWriteRequest(30, 150), 8), "$00W17*\r");
    EXPECT_EQ(line.exchange(buildReadRequest(69), 8), "$00R12/\r");  // RX11 has no 69
    auto words = line.command(0, 0, 0);
    ASSERT_TRUE(words);
    EXPECT_EQ((*words)[kPosition1], 0);  // encoder counts at rest

    // The line stays open across the switch; the next exchanges already see RX12.
    port->useModel(kModelRx12);
    EXPECT_EQ(line.exchange(buildReadRequest(69), 12).substr(0, 4), "$00R");
    EXPECT_EQ(line.exchange(buildReadRequest(30), 12), "$00R006474*\r");  // RX12's own 100
    words = line.command(0, 0, 0);
    ASSERT_TRUE(words);
    EXPECT_EQ((*words)[kPosition1], 1);  // hall state 1 of 6 at rest

    port->useModel(kModelRx11);
    // The 150 written before the switches survives the round trip through RX12.
    EXPECT_EQ(line.exchange(buildReadRequest(30), 12), "$00R009679*\r");  // 150 kept
}

TEST(SimDriver, KeepsServingWhenThePcClosesAndReopensThePort) {
    const auto port = openPort();
    for (int round = 0; round < 3; ++round) {
        // Each round opens the PC's end and closes it at the end of the iteration; the simulator
        // must answer again after every reopen.
        SimLine line(port->path());
        ASSERT_TRUE(line.ok());
        EXPECT_TRUE(line.command(0, 0, 0)) << "round " << round;
    }
}

TEST(SimDriver, BreaksTelemetryFramesOnRequest) {
    SimOptions badChecksums;
    // Every second telemetry frame is broken: frames at indexes 1, 3 and 5 fail to parse, the
    // others pass.
    badChecksums.faults.badChecksumEvery = 2;
    const auto port = openPort(badChecksums);
    SimLine line(port->path());
    ASSERT_TRUE(line.ok());
    const std::string reply = line.exchange(buildMotionCommand(0, 0, 0), test::kMotionReplyLength);
    ASSERT_EQ(reply.size(), test::kMotionReplyLength);
    for (int i = 0; i < 6; ++i) {
        // Skips the 6-character acknowledgement; each telemetry frame is 14 characters.
        const auto frame = parseTelemetry(reply.substr(6 + i * 14, 14));
        EXPECT_EQ(frame.has_value(), i % 2 == 0) << "frame " << i;
    }

    SimOptions shortFrames;
    // Cuts the sixth frame by five characters, so the 90-character reply arrives as 85 and its
    // last 9 characters start with that frame's type; the 300 ms timeout ends the wait for the
    // missing bytes.
    shortFrames.faults.shortFrameEvery = 6;
    const auto shortPort = openPort(shortFrames);
    SimLine shortLine(shortPort->path());
    const std::string cut =
        shortLine.exchange(buildMotionCommand(0, 0, 0), test::kMotionReplyLength, 300ms);
    EXPECT_EQ(cut.size(), test::kMotionReplyLength - 5);
    EXPECT_EQ(cut.substr(cut.size() - 9, 3), "#A6");
}

TEST(SimDriver, ShowsParameterFaultsOnRequest) {
    SimOptions ng;
    ng.faults.ngParamAddresses = {31};
    SimOptions malformed;
    malformed.faults.malformedParamReplies = true;
    struct Case {
        const char* name;
        SimOptions options;
        ParamExchange exchange;
    };
    // Each case opens its own port with its own options; in malformed replies '?' takes the place
    // of the closing '*'.
    const Case cases[] = {
        {"listed address refused", ng, {buildReadRequest(31), "$00R12/\r"}},
        {"other address answered", ng, {buildReadRequest(30), "$00R006474*\r"}},
        {"malformed read reply", malformed, {buildReadRequest(30), "$00R006474?\r"}},
        {"malformed write reply", malformed, {buildWriteRequest(30, 150), "$00W17?\r"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto port = openPort(c.options);
        SimLine line(port->path());
        EXPECT_EQ(line.exchange(c.exchange.request, c.exchange.reply.size()), c.exchange.reply);
    }
}

TEST(SimDriver, DelaysOrWithholdsRepliesOnRequest) {
    SimOptions delayed;
    delayed.faults.replyDelay = 300ms;
    const auto port = openPort(delayed);
    SimLine line(port->path());
    line.send(buildReadRequest(30));
    // With a 300 ms delay nothing arrives in the first 150 ms, yet the whole reply comes within 2
    // s.
    EXPECT_EQ(line.receive(1, 150ms), "");
    EXPECT_EQ(line.receive(12, 2s), "$00R006474*\r");

    SimOptions silent;
    silent.faults.silentAfter = 0ms;
    const auto silentPort = openPort(silent);
    SimLine silentLine(silentPort->path());
    // Silence from the start: no byte answers the first command.
    EXPECT_EQ(silentLine.exchange(buildMotionCommand(0, 0, 0), 1, 300ms), "");
}

TEST(SimDriver, RaisesTheMotorFaultAtItsTime) {
    SimOptions options;
    options.faults.motor1OvercurrentAt = 0ms;
    const auto port = openPort(options);
    SimLine line(port->path());
    const auto words = line.command(kControlOperation, 1000, 1000);
    ASSERT_TRUE(words);
    // The two low bits are masked out; of the rest only the overcurrent bit may be set in the
    // input word, and none in the output word.
    EXPECT_EQ((*words)[kErrorsInputs] & 0xFC, kOvercurrentError);
    EXPECT_EQ((*words)[kErrorsOutputs] & 0xFC, 0);
}

TEST(SimDriver, StopsDrainingTheLineOnRequest) {
    SimOptions options;
    // The simulator stops reading at once, so bytes sent pile up in the terminal's buffer.
    options.faults.stopReadingAfter = 0ms;
    const auto port = openPort(options);
    SimLine line(port->path());
    ASSERT_TRUE(line.ok());
    // The terminal's buffer fills and a non-blocking write finally refuses.
    const std::string frame = buildMotionCommand(0, 0, 0);
    std::size_t written = 0;
    // The 8 MiB cap, 8 << 20 bytes, bounds the loop should the buffer never fill; the line is
    // non-blocking, so a full buffer makes write fail rather than wait.
    while (written < (8u << 20)) {
        const ssize_t n = ::write(line.fd(), frame.data(), frame.size());
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    EXPECT_EQ(errno, EAGAIN);
    EXPECT_LT(written, 8u << 20);
}

}  // namespace
}  // namespace kovra::sim
