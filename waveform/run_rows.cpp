#include "waveform/run_rows.h"

#include "link/driver_telemetry.h"
#include "link/number_text.h"
#include "waveform/capture_csv.h"

namespace kovra {

namespace {

constexpr int64_t kDayMs = 24 * 60 * 60 * 1000;
// A row earlier than the one before by more than this is the next day's, not out of order.
constexpr int32_t kMidnightJumpMs = 12 * 60 * 60 * 1000;

// Each line type's slot in the row and the channel its first value lands in; the "S" line's
// values are the command columns, not channels.
struct LineSlot {
    uint8_t type;
    int valueCount;
    int firstChannel;
};
constexpr std::array<LineSlot, 7> kSlots{{
    {kSendLineType, 3, -1},
    {0xA1, 9, kChannelStatusBits},
    {0xA2, 30, kChannelErrorInputBits},
    {0xA3, 2, kChannelSpeed1},
    {0xA4, 2, kChannelPosition1},
    {0xA5, 2, kChannelCurrent1},
    {0xA6, 2, kChannelVoltage1},
}};
constexpr std::size_t kCycleEndSlot = 6;

int slotOf(uint8_t type) {
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        if (kSlots[i].type == type) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

uint64_t LineCounts::badLines() const {
    uint64_t total = 0;
    for (const uint64_t count : faults) total += count;
    return total;
}

std::string LineCounts::summary() const {
    const uint64_t bad = badLines();
    if (bad == 0) return "";
    std::string text;
    appendInteger(text, static_cast<int64_t>(bad));
    text += bad == 1 ? " line not taken:" : " lines not taken:";
    const char* separator = " ";
    for (int f = 1; f < kLineFaultCount; ++f) {
        const uint64_t count = faults[static_cast<std::size_t>(f)];
        if (count == 0) continue;
        text += separator;
        appendInteger(text, static_cast<int64_t>(count));
        text += ' ';
        text += lineFaultName(static_cast<LineFault>(f));
        separator = ", ";
    }
    return text;
}

RunRows::RunRows(ModelKind model) : model_(model) {
    for (int signal = 0; signal < kSignalCount; ++signal) {
        decimals_[static_cast<std::size_t>(signal)] =
            displayUnit(signalDef(model, signal).kind).decimals;
    }
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        fields_[i].reserve(64);
        fields_[i].assign(static_cast<std::size_t>(kSlots[i].valueCount), ',');
    }
}

std::string RunRows::header(const EnglishText& english) const {
    std::string text = "time,t_ms,control,speed1,speed2";
    for (int signal = 0; signal < kSignalCount; ++signal) {
        text += ',';
        appendCsvField(text, signalHeading(model_, signal, english));
    }
    text += '\n';
    return text;
}

void RunRows::takeLine(std::string_view line, std::string& out, LineCounts& counts) {
    LineFault fault = parseLogLine(line, scratch_);
    if (fault == LineFault::None) {
        const std::size_t before = out.size();
        fault = take(scratch_, out);
        if (out.size() != before) ++counts.rows;
    }
    if (fault != LineFault::None) ++counts.faults[static_cast<std::size_t>(fault)];
}

LineFault RunRows::take(const LogRecord& record, std::string& out) {
    const int slotIndex = slotOf(record.type);
    if (slotIndex < 0) return LineFault::Garbled;
    const auto slot = static_cast<std::size_t>(slotIndex);
    const bool endsCycle = slot == kCycleEndSlot;
    if (endsCycle && firstRowMs_) {
        const int32_t ms = record.msOfDay();
        if (ms < lastRowMs_) {
            if (lastRowMs_ - ms <= kMidnightJumpMs) return LineFault::OutOfOrder;
            dayOffsetMs_ += kDayMs;
        }
    }

    std::string& fields = fields_[slot];
    fields.clear();
    for (int i = 0; i < kSlots[slot].valueCount; ++i) {
        fields += ',';
        const int32_t value = record.values[static_cast<std::size_t>(i)];
        const int channel = kSlots[slot].firstChannel + i;
        appendScaled(fields, value, channel < 0 ? 0 : decimals_[static_cast<std::size_t>(channel)]);
    }
    if (endsCycle) appendRow(record, out);
    return LineFault::None;
}

void RunRows::appendRow(const LogRecord& cycleEnd, std::string& out) {
    const int32_t ms = cycleEnd.msOfDay();
    if (!firstRowMs_) firstRowMs_ = ms;
    lastRowMs_ = ms;
    const LogTime& t = cycleEnd.time;
    appendZeroPadded(out, t.hour, 2);
    out += ':';
    appendZeroPadded(out, t.minute, 2);
    out += ':';
    appendZeroPadded(out, t.second, 2);
    out += '.';
    appendZeroPadded(out, t.millisecond, 3);
    out += ',';
    appendInteger(out, dayOffsetMs_ + ms - *firstRowMs_);
    for (const std::string& fields : fields_) out += fields;
    out += '\n';
}

}  // namespace kovra
