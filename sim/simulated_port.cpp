#include "sim/simulated_port.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace kovra::sim {
namespace {

SimulatedPortOpen failed(int masterFd) {
    const int error = errno;
    if (masterFd >= 0) ::close(masterFd);
    return SimulatedPortOpen{nullptr, error};
}

// The line settings stay with the terminal while the master is open, so raw mode set here is
// what the PC finds; without it the terminal would echo the driver's frames back to the driver.
bool makeRaw(const char* path) {
    const int slave = ::open(path, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) return false;
    termios settings{};
    bool ok = tcgetattr(slave, &settings) == 0;
    if (ok) {
        cfmakeraw(&settings);
        settings.c_cflag |= CLOCAL | CREAD;
        cfsetspeed(&settings, B115200);
        ok = tcsetattr(slave, TCSANOW, &settings) == 0;
    }
    const int error = errno;
    // Closing the slave leaves the master reporting hang-ups until the PC opens the port; the
    // driver treats that as an idle line. Holding it open instead would keep stale replies
    // queued for the next program that opens the port.
    ::close(slave);
    errno = error;
    return ok;
}

}  // namespace

SimulatedPort::SimulatedPort(int masterFd, std::string path, SimOptions options)
    : masterFd_(masterFd),
      path_(std::move(path)),
      driver_(std::make_unique<SimDriver>(masterFd, std::move(options))) {}

SimulatedPort::~SimulatedPort() {
    driver_.reset();
    ::close(masterFd_);
}

SimulatedPortOpen openSimulatedPort(const SimOptions& options) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) return failed(-1);
    char path[128];
    if (grantpt(master) != 0 || unlockpt(master) != 0 ||
        ptsname_r(master, path, sizeof path) != 0 || !makeRaw(path)) {
        return failed(master);
    }
    const int flags = fcntl(master, F_GETFL);
    if (flags < 0 || fcntl(master, F_SETFL, flags | O_NONBLOCK) != 0) return failed(master);
    return SimulatedPortOpen{std::make_unique<SimulatedPort>(master, path, options), 0};
}

}  // namespace kovra::sim
