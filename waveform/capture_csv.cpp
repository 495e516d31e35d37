/*
 * Writes a display window as CSV text. The heading row names the leading columns and then each
 * channel whose source is a signal. Each row of the window's data span carries its sample number,
 * two elapsed times, the trigger mark and the channels' display values. writeCaptureCsv passes the
 * finished text to replaceFileContents in one call.
 */
#include "waveform/capture_csv.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "link/number_text.h"
#include "waveform/signal_table.h"

namespace kovra {

namespace {

// What t_trigger_ms counts from: the trigger sample of a triggered window, the first data sample
// of a free-run one. A trigger that has left the window gives no time at all rather than a wrong
// one.
std::optional<SampleClock::time_point> triggerTime(const DisplayWindow& window, DataSpan data) {
    // In free run the reference is the first data row, so that row's t_trigger_ms is 0.
    if (window.mode == WindowMode::FreeRun) return window.times[static_cast<size_t>(data.first)];
    // A trigger sample outside first..last leaves the t_trigger_ms field empty on every row, while
    // the column itself stays.
    if (window.triggerSample < data.first || window.triggerSample > data.last) return std::nullopt;
    return window.times[static_cast<size_t>(window.triggerSample)];
}

void appendMs(std::string& out, SampleClock::duration elapsed) {
    // The elapsed time is written as milliseconds with three decimals.
    appendFixed(out, std::chrono::duration<double, std::milli>(elapsed).count(), 3);
}

}  // namespace

void appendCsvField(std::string& out, const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        // Each quote inside a quoted field is doubled, so a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

std::string captureCsv(const DisplayWindow& window, ModelKind model, const EnglishText& english) {
    struct Column {
        size_t channel;
        SignalKind kind;
    };
    // Each written heading records its channel and signal kind, so every row gives its values in
    // the headings' order and skips channels that are off.
    std::array<Column, kCaptureChannels> columns{};
    size_t columnCount = 0;
    std::string out = "sample,time_ms,t_trigger_ms,trigger";
    for (size_t c = 0; c < kCaptureChannels; ++c) {
        const int32_t source = window.channelSource[c];
        if (!isSignal(source)) continue;
        out += ',';
        appendCsvField(out, signalHeading(model, source, english));
        columns[columnCount++] = {c, signalDef(model, source).kind};
    }
    out += '\n';
    const DataSpan data = dataSpan(window);
    // A window with no data gives the heading row alone.
    if (data.empty()) return out;
    // time_ms runs from the first row written.
    const auto start = window.times[static_cast<size_t>(data.first)];
    const std::optional<SampleClock::time_point> trigger = triggerTime(window, data);
    for (int32_t i = data.first; i <= data.last; ++i) {
        const auto row = static_cast<size_t>(i);
        appendInteger(out, i);
        out += ',';
        appendMs(out, window.times[row] - start);
        out += ',';
        // With no trigger time the field stays empty, but the comma before the mark keeps the
        // column count.
        if (trigger) appendMs(out, window.times[row] - *trigger);
        // Only the row whose index equals triggerSample is marked 1.
        out += i == window.triggerSample ? ",1" : ",0";
        for (size_t k = 0; k < columnCount; ++k) {
            const SignalKind kind = columns[k].kind;
            out += ',';
            appendDisplayValue(out, kind, rawValue(kind, window.samples[columns[k].channel][row]));
        }
        out += '\n';
    }
    return out;
}

FileWriteResult writeCaptureCsv(const std::string& path, const DisplayWindow& window,
                                ModelKind model, const EnglishText& english) {
    return replaceFileContents(path, captureCsv(window, model, english));
}

}  // namespace kovra
