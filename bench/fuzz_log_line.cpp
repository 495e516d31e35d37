// libFuzzer target for reading a communication log: any bytes, cut into lines as the decoder
// cuts them, through the line parser and the row builder of both models. Besides not crashing,
// every row must have every column and each line must be either taken or counted.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "link/log_line.h"
#include "waveform/run_rows.h"

namespace {

using namespace kovra;

// The column count of a row: time, t_ms, the command and the 47 signals.
constexpr std::size_t kColumns = 5 + kSignalCount;

void checkRows(std::string_view rows) {
    while (!rows.empty()) {
        const std::size_t end = rows.find('\n');
        if (end == std::string_view::npos) std::abort();
        std::size_t commas = 0;
        for (const char c : rows.substr(0, end)) commas += c == ',' ? 1 : 0;
        if (commas + 1 != kColumns) std::abort();
        rows.remove_prefix(end + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (ModelKind model : {kModelRx11, kModelRx12}) {
        RunRows rows(model);
        LineCounts counts;
        std::string out;
        uint64_t lineCount = 0;
        for (std::string_view rest = input; !rest.empty(); ++lineCount) {
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            const std::string_view line = rest.substr(0, end);
            rest.remove_prefix(std::min(end + 1, rest.size()));
            const std::size_t before = out.size();
            rows.takeLine(line, out, counts);
            checkRows(std::string_view(out).substr(before));
            LogRecord record;
            if (parseLogLine(line, record) == LineFault::None &&
                (record.count <= 0 || record.count > kMaxLogValues)) {
                std::abort();
            }
        }
        if (counts.badLines() > lineCount) std::abort();
    }
    return 0;
}
