// Reading the communication log back: one "S" or "R" line into the values it carries, checked
// against the line formats the log writes, without allocating. A line that does not parse is
// named by what is wrong with it and never guessed at.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "link/comm_log.h"

namespace kovra {

// Why a line of a log was not taken, or None.
enum class LineFault : uint8_t {
    None,
    TooLong,       // longer than kMaxLogLineBytes: not a line of this log
    CutOff,        // fewer fields than its frame has, or the last line of the file without its end
    DecimalComma,  // decimals written with a comma, by a version that followed the user's locale
    Garbled,       // not an "S" or "R" line of a known frame, or a field that is not a number
    OutOfRange,    // a number its frame cannot carry
    OutOfOrder,    // earlier than the cycle before it
};
inline constexpr int kLineFaultCount = 7;
// "too long", "cut off", ...; "" for None.
const char* lineFaultName(LineFault fault);

// The longest line the log writes is an 0xA2 line of 94 bytes; anything far beyond it is not a
// log line, and keeping it would let one bad line take any amount of memory.
inline constexpr std::size_t kMaxLogLineBytes = 1024;

// The most values a line carries (the 30 bits of 0xA2).
inline constexpr int kMaxLogValues = 30;
inline constexpr uint8_t kSendLineType = 0x8C;

// One line's content. Values are in the frame's own units, as integers: bits 0 or 1, speeds in
// rpm, positions as counted, currents in tenths of an ampere, voltages in hundredths of a volt;
// a "S" line holds the control byte and the two speeds.
struct LogRecord {
    uint8_t type = 0;  // kSendLineType or 0xA1 to 0xA6
    LogTime time{};
    int32_t count = 0;  // values used
    std::array<int32_t, kMaxLogValues> values{};
    // The values as the line writes them, each after its comma; every number in the one form the
    // log writes it. Points into the line.
    std::string_view valuesText;

    int32_t msOfDay() const {
        return static_cast<int32_t>(((time.hour * 60 + time.minute) * 60 + time.second) * 1000 +
                                    time.millisecond);
    }
};

// Parses `line` (without its line feed). `record` holds the line only when the result is None,
// and its text only while `line` lasts.
LineFault parseLogLine(std::string_view line, LogRecord& record);

// How many decimals a value of `type` at `index` is written with (0 for whole numbers).
int logValueDecimals(uint8_t type, int index);

}  // namespace kovra
