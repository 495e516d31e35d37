// The simulated driver's end of the line: reads and writes on a pseudo-terminal master. While no
// program holds the terminal's other end open, the master reports a hang-up and reads fail with
// EIO; that is the normal state between two connections, so it only means "nothing to read".
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string_view>

#include "link/byte_reader.h"

namespace kovra::sim {

class MasterPortIo : public ByteReader {
public:
    // `stopRequested` cuts every wait short once it is not 0.
    MasterPortIo(int fd, const std::atomic<int32_t>& stopRequested);

    // True when a character is waiting; otherwise false after at most `timeout`.
    bool waitReadable(std::chrono::milliseconds timeout);
    // Each frame's remaining characters must follow within one second, as on the PC's side.
    std::size_t readExact(char* buffer, std::size_t count) override;
    // False when the bytes could not all go out within one second (nobody reads the far end).
    bool writeAll(std::string_view bytes);

private:
    int fd_;
    const std::atomic<int32_t>& stopRequested_;
};

// Sleeps `duration`, waking early once `stopRequested` is not 0.
void sleepUnlessStopped(std::chrono::milliseconds duration,
                        const std::atomic<int32_t>& stopRequested);

}  // namespace kovra::sim
