// A run as a table: the lines of the communication log, taken in order, become one row per
// cycle (the cycle ends with its 0xA6 line). A row holds the time of day and the milliseconds
// since the first row, the last motion command sent, and all 47 signals in display units, each
// the latest value received, empty until its frame type has been seen. `kovra-cli decode` feeds
// it a log file; `monitor --csv` the same lines as they are written.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "link/log_line.h"
#include "link/model_facts.h"
#include "waveform/signal_table.h"

namespace kovra {

// What a run of lines gave: rows written and lines not taken, by why.
struct LineCounts {
    uint64_t rows = 0;
    std::array<uint64_t, kLineFaultCount> faults{};  // indexed by LineFault; None unused

    uint64_t badLines() const;
    // "3 lines not taken: 2 cut off, 1 garbled" or "" when every line was taken.
    std::string summary() const;
};

class RunRows {
public:
    explicit RunRows(ModelKind model);

    // The heading row, ending in a line feed.
    std::string header(const EnglishText& english) const;

    // Takes one line (without its line feed); when it ends a cycle, appends that cycle's row to
    // `out`. A line not taken changes nothing and is counted in `counts` by its fault.
    void takeLine(std::string_view line, std::string& out, LineCounts& counts);
    // The same for a line already parsed; returns None or OutOfOrder.
    LineFault take(const LogRecord& record, std::string& out);

private:
    void appendRow(const LogRecord& cycleEnd, std::string& out);

    ModelKind model_;
    // Per line type (the "S" line first, then 0xA1 to 0xA6): its values as row fields, each
    // preceded by a comma; only commas until the first such line. Room for 30 bits or for three
    // numbers of up to 32 characters.
    static constexpr std::size_t kLineTypes = 7;
    static constexpr std::size_t kFieldsBytes = 128;
    struct Fields {
        std::array<char, kFieldsBytes> text;
        std::size_t length;
    };
    std::array<Fields, kLineTypes> fields_{};
    // "hh:mm:ss.mmm," and t_ms, up to 20 characters for any 64-bit count.
    static constexpr std::size_t kTimeBytes = 13;
    static constexpr std::size_t kMillisecondsBytes = 20;
    // The row being put together: the time and t_ms, every line type's fields, the line feed,
    // and room past them for copying the last line type's slot whole.
    std::array<char, kTimeBytes + kMillisecondsBytes + (kLineTypes + 1) * kFieldsBytes> row_;
    std::optional<int32_t> firstRowMs_;
    int32_t lastRowMs_ = 0;
    int64_t dayOffsetMs_ = 0;  // whole days passed since the first row, for runs over midnight
    LogRecord scratch_;
};

}  // namespace kovra
