#include "waveform/run_rows.h"

#include <charconv>
#include <cstring>

#include "link/number_text.h"
#include "waveform/capture_csv.h"

namespace kovra {

namespace {

constexpr int64_t kDayMs = 24 * 60 * 60 * 1000;
// A row earlier than the one before by more than this is the next day's, not out of order.
constexpr int32_t kMidnightJumpMs = 12 * 60 * 60 * 1000;

// Each line type's slot in the row and how many values it carries; the "R" lines' values are the
// channels in type order, the "S" line's the command columns.
struct LineSlot {
    uint8_t type;
    int valueCount;
};
constexpr std::array<LineSlot, 7> kSlots{{
    {kSendLineType, 3},
    {0xA1, 9},
    {0xA2, 30},
    {0xA3, 2},
    {0xA4, 2},
    {0xA5, 2},
    {0xA6, 2},
}};
constexpr std::size_t kCycleEndSlot = 6;

// kSlots' order: the "S" line first, then 0xA1 to 0xA6 at their type's low digit.
constexpr int slotOf(uint8_t type) {
    if (type == kSendLineType) return 0;
    if (type >= 0xA1 && type <= 0xA6) return type - 0xA0;
    return -1;
}
constexpr bool slotsInOrder() {
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        if (slotOf(kSlots[i].type) != static_cast<int>(i)) return false;
    }
    return true;
}
static_assert(slotsInOrder());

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
    static_assert(kSlots.size() == kLineTypes);
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        fields_[i].length = static_cast<std::size_t>(kSlots[i].valueCount);
        fields_[i].text.fill(',');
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

    // The log writes each value in its display unit, in the one form a row writes it too, so
    // the checked text is the row's.
    Fields& fields = fields_[slot];
    if (record.valuesText.size() > fields.text.size()) return LineFault::Garbled;
    std::memcpy(fields.text.data(), record.valuesText.data(), record.valuesText.size());
    fields.length = record.valuesText.size();
    if (endsCycle) appendRow(record, out);
    return LineFault::None;
}

void RunRows::appendRow(const LogRecord& cycleEnd, std::string& out) {
    const int32_t ms = cycleEnd.msOfDay();
    if (!firstRowMs_) firstRowMs_ = ms;
    lastRowMs_ = ms;
    // The row is put together in one buffer and handed on whole; each line's fields are copied
    // as their whole slot, which the buffer has room for past the row, so every copy is the same
    // fixed size.
    char* at = row_.data();
    const LogTime& t = cycleEnd.time;
    const auto digit = [](unsigned value) { return static_cast<char>('0' + value % 10); };
    const char time[kTimeBytes] = {digit(t.hour / 10),
                                   digit(t.hour),
                                   ':',
                                   digit(t.minute / 10),
                                   digit(t.minute),
                                   ':',
                                   digit(t.second / 10),
                                   digit(t.second),
                                   '.',
                                   digit(t.millisecond / 100),
                                   digit(t.millisecond / 10),
                                   digit(t.millisecond),
                                   ','};
    std::memcpy(at, time, sizeof time);
    at += sizeof time;
    at = std::to_chars(at, at + kMillisecondsBytes, dayOffsetMs_ + ms - *firstRowMs_).ptr;
    for (const Fields& fields : fields_) {
        std::memcpy(at, fields.text.data(), fields.text.size());
        at += fields.length;
    }
    *at++ = '\n';
    out.append(row_.data(), static_cast<std::size_t>(at - row_.data()));
}

}  // namespace kovra
