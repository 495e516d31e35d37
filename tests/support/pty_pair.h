// A pseudo-terminal pair standing in for a serial port and the driver on its far end: the link
// opens slavePath() like a device; the test plays the driver on the master side.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>

#include "support/fd_transfer.h"

namespace kovra::test {

class PtyPair {
public:
    PtyPair() {
        char name[256] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) == 0) {
            slavePath_ = name;
            fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        }
    }
    ~PtyPair() {
        closeMaster();
        if (slave_ >= 0) ::close(slave_);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ok() const { return !slavePath_.empty(); }
    const std::string& slavePath() const { return slavePath_; }
    int masterFd() const { return master_; }
    // The fixture's own slave descriptor: keeps the pair alive between openings of the link
    // and lets a test look at the line settings the link applied.
    int slaveFd() const { return slave_; }

    // The driver hangs up.
    void closeMaster() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }

    // What the driver sends.
    void send(std::string_view bytes) const { sendAll(master_, bytes); }

    // What the link wrote, collected until `count` bytes have come or `timeout` has passed.
    std::string receive(std::size_t count, std::chrono::milliseconds timeout) const {
        return receiveUpTo(master_, count, timeout);
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

}  // namespace kovra::test
