#include "link/serial_link.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "link/port_error_text.h"
#include "link/timing.h"
#include "resources/en/resource_ids.h"

namespace kovra {

SerialLink* activeLink = nullptr;

namespace {

// The one link there can be; activeLink points here while it is open.
SerialLink theLink;

// How long a read or write waits before trying a device that reports hang-up again.
constexpr std::chrono::milliseconds kGoneRetryInterval{10};

OpenError classifyOpenErrno(int error) {
    switch (error) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
        case ENOTDIR:
            return OpenError::NotFound;
        case EACCES:
        case EPERM:
            return OpenError::PermissionDenied;
        case EBUSY:  // another process holds TIOCEXCL
            return OpenError::Busy;
        default:
            return OpenError::ConfigureFailed;
    }
}

OpenResult failOpen(int fd, OpenError error, int systemError) {
    if (fd >= 0) ::close(fd);
    return OpenResult{nullptr, error, systemError};
}

bool applyLineSettings(int fd, termios settings) {
    cfmakeraw(&settings);  // binary transfer: no echo, no line editing, no character translation
    cfsetispeed(&settings, B115200);
    cfsetospeed(&settings, B115200);
    settings.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_iflag &= ~(IXON | IXOFF | IXANY);
    // Reads return at once with whatever is buffered; readExact does the waiting.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    return tcsetattr(fd, TCSANOW, &settings) == 0;
}

bool clearModemLines(int fd) {
    const int lines = TIOCM_DTR | TIOCM_RTS;
    if (ioctl(fd, TIOCMBIC, &lines) == 0) return true;
    // A pseudo-terminal has no modem lines.
    return errno == ENOTTY || errno == EINVAL;
}

// USB adapters otherwise hold received bytes for up to 16 ms; drivers without the mode refuse.
void requestLowLatency(int fd) {
    serial_struct serial{};
    if (ioctl(fd, TIOCGSERIAL, &serial) != 0) return;
    serial.flags |= ASYNC_LOW_LATENCY;
    ioctl(fd, TIOCSSERIAL, &serial);
}

struct Transferred {
    std::size_t moved = 0;
    bool deviceGone = false;  // the last attempt found the device gone
};

// Moves `count` bytes with `transfer` (a read or a write of the remainder) until all have moved,
// `bound` has passed or `wakeFd` (may be -1) is signalled, waiting in poll for `events` meanwhile.
// A device that is gone (hang-up, EIO, a read of 0) makes no progress but must not make us spin:
// its attempts are spaced by kGoneRetryInterval until the deadline.
template <typename Transfer>
Transferred transferUntil(int fd, int wakeFd, short events, std::size_t count,
                          std::chrono::microseconds bound, Transfer transfer) {
    const auto deadline = LinkClock::now() + bound;
    if (fd < 0) {  // no link: as silent as a line nobody answers on
        sleepUntil(deadline);
        return {};
    }
    Transferred result;
    bool pollSaidReady = false;
    while (result.moved < count) {
        const ssize_t n = transfer(result.moved);
        if (n > 0) {
            result.moved += static_cast<std::size_t>(n);
            result.deviceGone = false;
            pollSaidReady = false;
            continue;
        }
        // With VMIN and VTIME at 0 an empty line reads as 0 bytes, just like EAGAIN; only right
        // after poll said the line was ready does nothing (or an error) mean the device is gone.
        const bool nothingYet = n == 0 || (n < 0 && (errno == EAGAIN || errno == EINTR));
        result.deviceGone = !nothingYet || pollSaidReady;
        const auto now = LinkClock::now();
        if (now >= deadline) break;
        // poll ignores the wake entry while wakeFd is -1.
        pollfd pfds[2] = {{fd, events, 0}, {wakeFd, POLLIN, 0}};
        const bool waitForLine = nothingYet && !pollSaidReady;
        const auto wait = waitForLine
                              ? deadline - now
                              : std::min<LinkClock::duration>(deadline - now, kGoneRetryInterval);
        const auto waitMs = std::chrono::ceil<std::chrono::milliseconds>(wait);
        poll(waitForLine ? pfds : &pfds[1], waitForLine ? 2 : 1, static_cast<int>(waitMs.count()));
        if (pfds[1].revents != 0) break;
        pollSaidReady = waitForLine && pfds[0].revents != 0;
    }
    return result;
}

}  // namespace

std::string portPathFor(const std::string& portName) {
    // Pseudo-terminals and extra ports come as full paths; system ports by their bare name.
    if (!portName.empty() && portName.front() == '/') return portName;
    return "/dev/" + portName;
}

OpenResult openLink(const std::string& portName) {
    if (activeLink != nullptr) return OpenResult{nullptr, OpenError::Busy, EBUSY};
    const std::string path = portPathFor(portName);

    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failOpen(-1, classifyOpenErrno(errno), errno);
    // TIOCEXCL alone does not keep out root, so the advisory lock covers cooperating programs.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        return failOpen(fd, error == EWOULDBLOCK ? OpenError::Busy : OpenError::ConfigureFailed,
                        error);
    }
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) {
        const int error = errno;
        return failOpen(
            fd, error == ENOTTY ? OpenError::NotASerialPort : OpenError::ConfigureFailed, error);
    }
    if (ioctl(fd, TIOCEXCL) != 0 || !applyLineSettings(fd, settings) || !clearModemLines(fd)) {
        return failOpen(fd, OpenError::ConfigureFailed, errno);
    }
    requestLowLatency(fd);
    const int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0) return failOpen(fd, OpenError::ConfigureFailed, errno);

    theLink = SerialLink{fd, wakeFd, path};
    activeLink = &theLink;
    return OpenResult{activeLink, OpenError::None, 0};
}

void closeLink() {
    if (activeLink == nullptr) return;
    ioctl(activeLink->fd, TIOCNXCL);
    ::close(activeLink->fd);
    ::close(activeLink->wakeFd);
    theLink = SerialLink{};
    activeLink = nullptr;
}

FrameWriteResult writeFrame(const char* text, std::size_t length) {
    if (activeLink == nullptr) return {0, FrameWriteError::NoLink};
    const int fd = activeLink->fd;
    const Transferred sent =
        transferUntil(fd, -1, POLLOUT, length, kWriteTimeout,
                      [&](std::size_t done) { return ::write(fd, text + done, length - done); });
    if (sent.moved == length) return {length, FrameWriteError::None};
    return {sent.moved, sent.deviceGone ? FrameWriteError::DeviceGone : FrameWriteError::TimedOut};
}

std::size_t readExact(char* buffer, std::size_t count) { return readAtLeast(buffer, count, count); }

std::size_t readAtLeast(char* buffer, std::size_t count, std::size_t capacity) {
    const int fd = activeLink != nullptr ? activeLink->fd : -1;
    const int wakeFd = activeLink != nullptr ? activeLink->wakeFd : -1;
    return transferUntil(
               fd, wakeFd, POLLIN, count, kReadTimeout,
               [&](std::size_t done) { return ::read(fd, buffer + done, capacity - done); })
        .moved;
}

bool linkDeviceGone() {
    if (activeLink == nullptr) return false;
    pollfd pfd{activeLink->fd, POLLIN, 0};
    return poll(&pfd, 1, 0) > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void interruptReads() {
    if (activeLink != nullptr) eventfd_write(activeLink->wakeFd, 1);
}

namespace {

std::string deviceGroupName(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return {};
    group entry{};
    group* found = nullptr;
    char buffer[1024];
    if (getgrgid_r(info.st_gid, &entry, buffer, sizeof buffer, &found) != 0 || found == nullptr) {
        return {};
    }
    return found->gr_name;
}

}  // namespace

OpenFailureMessage openFailureMessage(const OpenResult& result, const std::string& portPath,
                                      int languageIndex) {
    switch (result.error) {
        case OpenError::None:
            return {};
        case OpenError::NotFound:
            return {res::kStrPortNotFound, {portPath}};
        case OpenError::PermissionDenied: {
            const std::string group = deviceGroupName(portPath);
            if (group.empty()) return {res::kStrPortPermission, {portPath}};
            return {res::kStrPortPermissionOfGroup, {portPath, group}};
        }
        case OpenError::Busy:
            return {res::kStrPortBusy, {portPath}};
        case OpenError::NotASerialPort:
            return {res::kStrNotASerialPort, {portPath}};
        case OpenError::ConfigureFailed:
            break;
    }
    return {res::kStrPortSetupFailed,
            {portPath, portErrorReason(result.systemError, languageIndex)}};
}

}  // namespace kovra
