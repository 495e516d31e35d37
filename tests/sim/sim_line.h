// The PC's end of a simulated port for the driver tests: raw frames out, raw bytes back.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/wire_codec.h"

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

    void send(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(n));
            } else {
                pollfd pfd{fd_, POLLOUT, 0};
                poll(&pfd, 1, 100);
            }
        }
    }

    // Collects bytes until `count` have come or `timeout` has passed.
    std::string receive(std::size_t count, std::chrono::milliseconds timeout = 2s) const {
        std::string got;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (got.size() < count) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd pfd{fd_, POLLIN, 0};
            if (poll(&pfd, 1, static_cast<int>(left.count())) <= 0) continue;
            char buffer[256];
            const ssize_t n = ::read(fd_, buffer, std::min(sizeof buffer, count - got.size()));
            if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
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
