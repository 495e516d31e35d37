/*
 * Drives the serial link against a pseudo-terminal pair: the slave side is opened as the port, and
 * the test reads and writes the master side to act as the driver. The link is one global,
 * activeLink, which openLink sets and closeLink clears. TearDown closes it, so each test starts
 * with no link, and writeFrame and readExact act on whatever link is open. Tests cover the raw
 * line settings, failures that leave no descriptor behind, busy detection through an exclusive
 * lock, reads bounded at about one second, interruption lasting until close, a hung-up peer, a
 * write that cannot finish, and the user message for each failure.
 */
#include "link/serial_link.h"

#include <dirent.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <termios.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "resources/en/resource_ids.h"
#include "support/pty_pair.h"

namespace kovra {
namespace {

using namespace std::chrono_literals;

// Counts the entries of /proc/self/fd, which include the dot entries and the directory's own
// descriptor. That offset is the same on every call, so only differences between counts mean
// anything. Without /proc the count is 0 and comparisons always match.
int openDescriptorCount() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir) != nullptr) ++count;
        closedir(dir);
    }
    return count;
}

// CPU time of the calling thread only, so time spent asleep does not count; for example, 1 s and
// 250000000 ns give 1.25.
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class SerialLinkTest : public ::testing::Test {
protected:
    // A failed pty pair is a fatal failure in SetUp, so no test body runs without a port.
    void SetUp() override { ASSERT_TRUE(pty.ok()); }
    void TearDown() override { closeLink(); }
    test::PtyPair pty;
};

TEST(PortPath, BareNamesLiveInDevFullPathsAreKept) {
    EXPECT_EQ(portPathFor("ttyUSB0"), "/dev/ttyUSB0");
    EXPECT_EQ(portPathFor("/dev/pts/7"), "/dev/pts/7");
    EXPECT_EQ(portPathFor(""), "/dev/");
}

TEST_F(SerialLinkTest, OpensRawLineAt115200WithoutFlowControl) {
    const OpenResult result = openLink(pty.slavePath());
    ASSERT_EQ(result.error, OpenError::None);
    ASSERT_NE(result.link, nullptr);
    EXPECT_EQ(activeLink, result.link);
    EXPECT_EQ(activeLink->portPath, pty.slavePath());

    termios line{};
    ASSERT_EQ(tcgetattr(pty.slaveFd(), &line), 0);
    EXPECT_EQ(cfgetospeed(&line), B115200);
    EXPECT_EQ(cfgetispeed(&line), B115200);
    EXPECT_EQ(line.c_cflag & CSIZE, tcflag_t{CS8});
    EXPECT_EQ(line.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(line.c_cflag & (CLOCAL | CREAD), tcflag_t{CLOCAL | CREAD});
    EXPECT_EQ(line.c_iflag & (IXON | IXOFF | ICRNL), 0u);
    EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(line.c_oflag & OPOST, 0u);
    // With VMIN and VTIME both 0, read returns at once with whatever is queued, so the one-second
    // read bound seen in later tests comes from waiting, not from the line settings.
    EXPECT_EQ(line.c_cc[VMIN], 0);
    EXPECT_EQ(line.c_cc[VTIME], 0);

    closeLink();
    EXPECT_EQ(activeLink, nullptr);
    closeLink();  // a second close does nothing
}

TEST_F(SerialLinkTest, FailedOpeningsLeaveNothingOpen) {
    const int descriptorsBefore = openDescriptorCount();
    const struct {
        std::string path;
        OpenError expected;
    } cases[] = {
        {"/dev/kovra-no-such-port", OpenError::NotFound},
        {"/dev/null", OpenError::NotASerialPort},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const OpenResult result = openLink(c.path);
        EXPECT_EQ(result.error, c.expected);
        EXPECT_EQ(result.link, nullptr);
        EXPECT_EQ(activeLink, nullptr);
        // systemError carries the non-zero errno that openFailureMessage later turns into a
        // reason.
        EXPECT_NE(result.systemError, 0);
        // Equal counts show that no failed attempt left a descriptor open.
        EXPECT_EQ(openDescriptorCount(), descriptorsBefore);
    }
}

TEST_F(SerialLinkTest, PortHeldElsewhereIsBusy) {
    // Another program holding the port, and a second opening of our own open port.
    const int holder = ::open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // An exclusive flock held on another descriptor of the same pty is what openLink reports as
    // Busy. Two attempts show that the refusal neither leaks a descriptor nor changes when
    // repeated.
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    const int descriptorsBefore = openDescriptorCount();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const OpenResult result = openLink(pty.slavePath());
        EXPECT_EQ(result.error, OpenError::Busy);
        EXPECT_EQ(activeLink, nullptr);
        EXPECT_EQ(openDescriptorCount(), descriptorsBefore);
    }
    ::close(holder);

    // Once the holder is gone the port opens, and a second openLink on the same port is refused as
    // Busy.
    ASSERT_NE(openLink(pty.slavePath()).link, nullptr);
    const OpenResult again = openLink(pty.slavePath());
    EXPECT_EQ(again.error, OpenError::Busy);
    EXPECT_NE(activeLink, nullptr);  // the open link stays
}

TEST_F(SerialLinkTest, FramesTravelBothWays) {
    ASSERT_NE(openLink(pty.slavePath()).link, nullptr);
    // The frame buildMotionCommand gives for control 0x80 and both speeds 0.
    const std::string frame = "#8C80000000000050\r";
    const FrameWriteResult written = writeFrame(frame.data(), frame.size());
    EXPECT_TRUE(written.complete());
    EXPECT_EQ(written.written, frame.size());
    EXPECT_EQ(pty.receive(frame.size(), 2s), frame);

    pty.send("#A10009096055\r");
    char buffer[14];
    ASSERT_EQ(readExact(buffer, sizeof buffer), sizeof buffer);
    EXPECT_EQ(std::string(buffer, sizeof buffer), "#A10009096055\r");
}

TEST_F(SerialLinkTest, ShortReadReturnsAfterItsBound) {
    ASSERT_NE(openLink(pty.slavePath()).link, nullptr);
    pty.send("ab");
    char buffer[5];
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = threadCpuSeconds();
    // Only 2 of the 5 bytes arrive, so readExact returns 2 once its bound runs out, after at least
    // 900 ms and in under 3 s.
    EXPECT_EQ(readExact(buffer, sizeof buffer), 2u);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, 900ms);
    EXPECT_LT(elapsed, 3s);
    EXPECT_LT(threadCpuSeconds() - cpuStart, 0.1);  // waited in poll, not spinning
}

// A read waiting on a silent line ends when interrupted, keeping what arrived, and so do the
// reads after it until the link closes; the next link's reads keep their bound again.
TEST_F(SerialLinkTest, InterruptedReadsReturnAtOnceUntilTheLinkCloses) {
    ASSERT_NE(openLink(pty.slavePath()).link, nullptr);
    pty.send("ab");
    std::thread stopper([] {
        std::this_thread::sleep_for(100ms);
        // Interrupts from another thread while readExact waits for the three missing bytes.
        interruptReads();
    });
    char buffer[5];
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(readExact(buffer, sizeof buffer), 2u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 600ms);
    stopper.join();
    start = std::chrono::steady_clock::now();
    // The interruption persists, so a later read returns 0 at once instead of waiting out its
    // bound.
    EXPECT_EQ(readExact(buffer, 1), 0u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 100ms);

    closeLink();
    // closeLink ends the interruption, so the new link's read of a silent line waits its full
    // bound again.
    ASSERT_NE(openLink(pty.slavePath()).link, nullptr);
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(readExact(buffer, 1), 0u);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 900ms);
}

TEST_F(SerialLinkTest, HungUpPeerFailsWithinBoundsWithoutSpinning) {
    ASSERT_NE(openLink(pty.slavePath()).link, nullptr);
    pty.closeMaster();

    const double cpuStart = threadCpuSeconds();
    auto start = std::chrono::steady_clock::now();
    char buffer[1];
    EXPECT_EQ(readExact(buffer, 1), 0u);
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, 900ms);  // a failed read counts as an empty one and keeps its bound
    EXPECT_LT(elapsed, 3s);

    start = std::chrono::steady_clock::now();
    const FrameWriteResult written = writeFrame("#8C", 3);
    EXPECT_EQ(written.error, FrameWriteError::DeviceGone);
    EXPECT_EQ(written.written, 0u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    // The read and the write together must use under 0.3 s of CPU, so neither may spin on the
    // hung-up descriptor.
    EXPECT_LT(threadCpuSeconds() - cpuStart, 0.3);
}

// A driver that stops reading: the line fills, and the frame that no longer fits fails after the
// write bound with what did go out. Without a link nothing is tried.
TEST_F(SerialLinkTest, WriteThatCannotFinishSaysWhy) {
    EXPECT_EQ(writeFrame("#8C", 3).error, FrameWriteError::NoLink);

    ASSERT_NE(openLink(pty.slavePath()).link, nullptr);
    const std::string filler(4096, 'x');
    // Writes straight to the link's descriptor until three 10 ms rounds in a row accept nothing,
    // which means the pty buffer is full. The loop relies on write failing, not blocking, once no
    // room is left.
    for (int quietRounds = 0; quietRounds < 3;) {
        std::this_thread::sleep_for(10ms);
        bool wrote = false;
        while (::write(activeLink->fd, filler.data(), filler.size()) > 0) wrote = true;
        quietRounds = wrote ? 0 : quietRounds + 1;
    }
    const auto start = std::chrono::steady_clock::now();
    // The 18-character frame cannot fit, so writeFrame gives up after its bound of at least 900 ms
    // and reports TimedOut with fewer than 18 bytes sent.
    const FrameWriteResult written = writeFrame("#8C80000000000050\r", 18);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 900ms);
    EXPECT_EQ(written.error, FrameWriteError::TimedOut);
    EXPECT_FALSE(written.complete());
    EXPECT_LT(written.written, 18u);
}

TEST(OpenFailureMessage, NamesWhatTheUserCanDo) {
    // mkstemp replaces XXXXXX in place, giving a real file whose owning group the permission
    // message must name.
    char path[] = "/tmp/kovra-port-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    struct stat info {};
    ASSERT_EQ(fstat(fd, &info), 0);
    const group* owner = getgrgid(info.st_gid);
    ASSERT_NE(owner, nullptr);

    const std::string port = path;
    const struct {
        OpenError error;
        OpenFailureMessage expected;
    } cases[] = {
        {OpenError::PermissionDenied, {res::kStrPortPermissionOfGroup, {port, owner->gr_name}}},
        {OpenError::Busy, {res::kStrPortBusy, {port}}},
        {OpenError::NotFound, {res::kStrPortNotFound, {port}}},
        {OpenError::NotASerialPort, {res::kStrNotASerialPort, {port}}},
        {OpenError::ConfigureFailed,
         {res::kStrPortSetupFailed, {port, "input/output error on the device"}}},
    };
    for (const auto& c : cases) {
        const OpenFailureMessage message =
            openFailureMessage(OpenResult{nullptr, c.error, EIO}, port, 0);
        EXPECT_EQ(message.stringId, c.expected.stringId);
        EXPECT_EQ(message.arguments, c.expected.arguments);
    }
    // A default OpenResult yields string id 0, so no message is shown.
    EXPECT_EQ(openFailureMessage(OpenResult{}, port, 0).stringId, 0);

    // The reason of 266 follows the program's language, not the system's; an errno outside the
    // table is named.
    const struct {
        int error;
        int language;
        const char* reason;
    } reasons[] = {{EIO, 1, "デバイスの入出力エラー"},
                   {EINVAL, 0, "the device does not take these port settings"},
                   {EFAULT, 0, "EFAULT"},
                   {EFAULT, 1, "EFAULT"}};
    for (const auto& r : reasons) {
        const OpenFailureMessage message = openFailureMessage(
            OpenResult{nullptr, OpenError::ConfigureFailed, r.error}, port, r.language);
        ASSERT_EQ(message.arguments.size(), 2u);
        EXPECT_EQ(message.arguments[1], r.reason) << r.error << " " << r.language;
    }
    ::close(fd);
    std::remove(path);
}

}  // namespace
}  // namespace kovra
