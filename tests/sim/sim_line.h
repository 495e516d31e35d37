// The PC's end of a simulated port for the driver tests: raw frames out, raw bytes back.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/wire_codec.h"
#include "support/fd_transfer.h"

namespace kovra::test {

using namespace std::chrono_literals;

// Acknowledgement (6 characters) and the six telemetry frames (14 each).
inline constexpr std::size_t kMotionReplyLength = 6 + 6 * kTelemetryFrameLength;

class SimLine {
public:
    explicit SimLine(const std::string& path)
        : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {}
    ~SimLine() {
        if (fd_ >= 0) ::close(fd_);
    }
    SimLine(const SimLine&) = delete;
    SimLine& operator=(const SimLine&) = delete;

    bool ok() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    void send(std::string_view bytes) const { sendAll(fd_, bytes); }

    std::string receive(std::size_t count, std::chrono::milliseconds timeout = 2s) const {
        return receiveUpTo(fd_, count, timeout);
    }

    std::string exchange(std::string_view request, std::size_t replyLength,
                         std::chrono::milliseconds timeout = 2s) const {
        send(request);
        return receive(replyLength, timeout);
    }

    // Sends a motion command and returns the words of the six telemetry frames that answer it,
    // in frame order; nothing when the reply is not the acknowledgement and six valid frames.
    std::optional<std::array<uint16_t, 12>> command(uint8_t control, int16_t speed1,
                                                    int16_t speed2) const {
        const std::string reply =
            exchange(buildMotionCommand(control, speed1, speed2), kMotionReplyLength);
        if (reply.size() != kMotionReplyLength || reply.substr(0, 3) != "#8C") return std::nullopt;
        std::array<uint16_t, 12> words{};
        for (int i = 0; i < 6; ++i) {
            const auto frame = parseTelemetry(std::string_view(reply).substr(
                6 + i * kTelemetryFrameLength, kTelemetryFrameLength));
            if (!frame || frame->type != 0xA1 + i) return std::nullopt;
            words[2 * i] = frame->word1;
            words[2 * i + 1] = frame->word2;
        }
        return words;
    }

private:
    int fd_;
};

}  // namespace kovra::test
