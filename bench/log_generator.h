// A communication log as a linked hour writes it: per 20 ms cycle one "S" line and the six "R"
// lines of the driver's answer, with running motors, so every field has realistic widths.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "link/comm_log.h"
#include "link/wire_codec.h"

namespace kovra::bench {

// Writes `cycles` cycles starting at 07:59:00.000 to `path`; false when it cannot.
inline bool writeLog(const std::string& path, int64_t cycles) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    std::string block;
    for (int64_t c = 0; c < cycles; ++c) {
        const int64_t ms = 7 * 3600'000 + 59 * 60'000 + c * 20;
        auto at = [&](int64_t offset) {
            const int64_t t = (ms + offset) % (24 * 3600'000);
            return LogTime{static_cast<unsigned>(t / 3600'000),
                           static_cast<unsigned>(t / 60'000 % 60),
                           static_cast<unsigned>(t / 1000 % 60), static_cast<unsigned>(t % 1000)};
        };
        const auto speed = static_cast<int16_t>(c % 6000 - 3000);
        block += formatSendLine(at(0), buildMotionCommand(1, speed, static_cast<int16_t>(-speed)));
        const auto w = static_cast<uint16_t>(c * 7919);
        const TelemetryFrame frames[] = {
            {0xA1, static_cast<uint16_t>(0x09), static_cast<uint16_t>(2400 + c % 50)},
            {0xA2, static_cast<uint16_t>(w & 0x0F00), static_cast<uint16_t>(w & 0x3F00)},
            {0xA3, static_cast<uint16_t>(speed), static_cast<uint16_t>(-speed)},
            {0xA4, w, static_cast<uint16_t>(w >> 3)},
            {0xA5, static_cast<uint16_t>(c % 300), static_cast<uint16_t>(c % 170)},
            {0xA6, static_cast<uint16_t>(c % 1000), static_cast<uint16_t>(500 + c % 500)},
        };
        for (int i = 0; i < 6; ++i) block += formatTelemetryLine(at(2 + i), frames[i]);
        if (block.size() > (1 << 20)) {
            std::fwrite(block.data(), 1, block.size(), file);
            block.clear();
        }
    }
    std::fwrite(block.data(), 1, block.size(), file);
    return std::fclose(file) == 0;
}

}  // namespace kovra::bench
