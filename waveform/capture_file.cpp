#include "waveform/capture_file.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <vector>

#include "files/bounded_read.h"

namespace kovra {

namespace {

// sample, time_ms, [t_trigger_ms,] trigger, then one column per channel.
constexpr int kLeadingColumns = 3;
// The export writes times in milliseconds with three decimals.
constexpr int kTimeDecimals = 3;
// More digits than any value of a window can have; keeps the scaled numbers far from overflow.
constexpr std::size_t kMaxDigits = 12;

// The next CSV field of `line` from `at`, unquoted as appendCsvField quotes it; nothing when a
// quoted field is not closed or is followed by something other than a comma.
std::optional<std::string> nextField(std::string_view line, std::size_t& at) {
    std::string field;
    if (at < line.size() && line[at] == '"') {
        for (++at;; ++at) {
            if (at >= line.size()) return std::nullopt;
            if (line[at] == '"') {
                if (at + 1 < line.size() && line[at + 1] == '"') {
                    field += '"';
                    ++at;
                    continue;
                }
                ++at;
                break;
            }
            field += line[at];
        }
        if (at < line.size() && line[at] != ',') return std::nullopt;
    } else {
        const std::size_t end = std::min(line.find(',', at), line.size());
        field.assign(line.substr(at, end - at));
        at = end;
    }
    return field;
}

// Every field of `line`; nothing when its quoting is broken.
std::optional<std::vector<std::string>> splitLine(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (;;) {
        std::optional<std::string> field = nextField(line, at);
        if (!field) return std::nullopt;
        fields.push_back(std::move(*field));
        if (at >= line.size()) return fields;
        ++at;  // the comma
    }
}

// A number exactly as the export writes it with `decimals` digits after the point, as an integer
// count of its last digit: "-12.50" with 2 decimals is -1250.
std::optional<int64_t> parseScaled(std::string_view text, int decimals, bool signedValue) {
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative && !signedValue) return std::nullopt;
    at += negative ? 1 : 0;
    int64_t value = 0;
    std::size_t digits = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
        if (digits == kMaxDigits) return std::nullopt;  // before the value could overflow
        value = value * 10 + (text[at] - '0');
    }
    if (digits == 0) return std::nullopt;
    if (decimals > 0) {
        if (at >= text.size() || text[at] != '.') return std::nullopt;
        ++at;
        if (text.size() - at != static_cast<std::size_t>(decimals)) return std::nullopt;
        for (; at < text.size(); ++at) {
            if (text[at] < '0' || text[at] > '9') return std::nullopt;
            value = value * 10 + (text[at] - '0');
        }
    }
    if (at != text.size()) return std::nullopt;
    return negative ? -value : value;
}

// The value a ring keeps for a field of `kind`: the field in its display unit, back to the
// stored count, within what the driver's 16-bit word can hold.
std::optional<int16_t> storedValue(std::string_view text, SignalKind kind) {
    const DisplayUnit unit = displayUnit(kind);
    const bool signedValue = kind == SignalKind::Speed;
    const std::optional<int64_t> value = parseScaled(text, unit.decimals, signedValue);
    if (!value) return std::nullopt;
    const int64_t low = signedValue ? -0x8000 : 0;
    const int64_t high = kind == SignalKind::Bit ? 1 : signedValue ? 0x7FFF : 0xFFFF;
    if (*value < low || *value > high) return std::nullopt;
    return static_cast<int16_t>(*value);
}

// The signal whose heading `text` is in `model`'s table.
std::optional<int> signalOfHeading(ModelKind model, const std::string& text,
                                   const EnglishText& english) {
    for (int signal = 0; signal < kSignalCount; ++signal) {
        if (signalHeading(model, signal, english) == text) return signal;
    }
    return std::nullopt;
}

struct Heading {
    ModelKind model = kModelRx11;
    bool triggerTimes = false;  // the t_trigger_ms column is there
    std::vector<int> signals;
};

std::optional<Heading> parseHeading(const std::vector<std::string>& fields,
                                    const EnglishText& english) {
    Heading heading;
    heading.triggerTimes = fields.size() > 2 && fields[2] == "t_trigger_ms";
    const std::size_t leading = kLeadingColumns + (heading.triggerTimes ? 1 : 0);
    if (fields.size() < leading || fields.size() > leading + kCaptureChannels ||
        fields[0] != "sample" || fields[1] != "time_ms" || fields[leading - 1] != "trigger") {
        return std::nullopt;
    }
    // The tables differ only in the position signals' names; the first that names every column
    // is the model the file was saved with.
    for (ModelKind model : {kModelRx11, kModelRx12}) {
        heading.model = model;
        heading.signals.clear();
        for (std::size_t k = leading; k < fields.size(); ++k) {
            const std::optional<int> signal = signalOfHeading(model, fields[k], english);
            if (!signal) break;
            heading.signals.push_back(*signal);
        }
        if (heading.signals.size() == fields.size() - leading) return heading;
    }
    return std::nullopt;
}

CaptureFile fault(CaptureFileFault kind, int line) {
    CaptureFile file;
    file.fault = kind;
    file.line = line;
    return file;
}

}  // namespace

CaptureFile parseCaptureCsv(std::string_view text, const EnglishText& english) {
    if (text.size() > kCaptureFileLimitBytes) return fault(CaptureFileFault::TooLarge, 0);
    CaptureFile file;
    DisplayWindow& window = file.window;
    Heading heading;
    int line = 0;
    int32_t rows = 0;
    int64_t firstSampleNumber = 0;
    int64_t previousTimeUs = 0;
    while (!text.empty()) {
        ++line;
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return fault(CaptureFileFault::CutOff, line);
        std::string_view lineText = text.substr(0, end);
        text.remove_prefix(end + 1);
        // A file that travelled through a Windows machine ends its lines with CR LF.
        if (!lineText.empty() && lineText.back() == '\r') lineText.remove_suffix(1);
        const std::optional<std::vector<std::string>> fields = splitLine(lineText);
        if (line == 1) {
            std::optional<Heading> read;
            if (fields) read = parseHeading(*fields, english);
            if (!read) return fault(CaptureFileFault::Heading, line);
            heading = std::move(*read);
            if (heading.signals.empty()) return fault(CaptureFileFault::NoSample, line);
            continue;
        }
        const std::size_t leading = kLeadingColumns + (heading.triggerTimes ? 1 : 0);
        if (!fields || fields->size() != leading + heading.signals.size()) {
            return fault(CaptureFileFault::FieldCount, line);
        }
        const std::vector<std::string>& f = *fields;
        const std::optional<int64_t> sample = parseScaled(f[0], 0, false);
        const std::optional<int64_t> timeUs = parseScaled(f[1], kTimeDecimals, false);
        const std::string& mark = f[leading - 1];
        if (!sample || !timeUs || (mark != "0" && mark != "1") ||
            (heading.triggerTimes && !f[2].empty() && !parseScaled(f[2], kTimeDecimals, true))) {
            return fault(CaptureFileFault::NotANumber, line);
        }
        // The export numbers the rows by their window sample, one after the other, in time; a
        // window has no sample beyond kWindowSamples, so no file has more rows than it holds.
        const auto row = static_cast<size_t>(rows);
        if (rows == 0) firstSampleNumber = *sample;
        if ((rows > 0 && (*sample != firstSampleNumber + rows || *timeUs < previousTimeUs)) ||
            *sample >= kWindowSamples || (mark == "1" && window.triggerSample >= 0)) {
            return fault(CaptureFileFault::Order, line);
        }
        for (std::size_t k = 0; k < heading.signals.size(); ++k) {
            const SignalKind kind = signalDef(heading.model, heading.signals[k]).kind;
            const std::optional<int16_t> value = storedValue(f[leading + k], kind);
            if (!value) return fault(CaptureFileFault::NotANumber, line);
            window.samples[k][row] = *value;
        }
        window.times[row] = SampleClock::time_point(
            std::chrono::duration_cast<SampleClock::duration>(std::chrono::microseconds(*timeUs)));
        if (mark == "1") window.triggerSample = rows;
        previousTimeUs = *timeUs;
        ++rows;
    }
    if (line == 0) return fault(CaptureFileFault::Heading, 1);
    if (rows == 0) return fault(CaptureFileFault::NoSample, line + 1);

    // The saved rows fill the window from its first sample; what came before them in the rings
    // was no data and was not saved.
    file.model = heading.model;
    window.count = rows - 1;
    window.samplesPerScreen = std::max(window.count, 1);
    window.mode = window.triggerSample >= 0 ? WindowMode::Triggered : WindowMode::FreeRun;
    window.postTriggerValid =
        window.triggerSample >= 0 ? window.count - window.triggerSample : window.count;
    window.captureComplete = window.triggerSample >= 0 ? 0 : 1;
    for (std::size_t k = 0; k < heading.signals.size(); ++k) {
        window.channelSource[k] = heading.signals[k];
    }
    return file;
}

CaptureFile readCaptureFile(const std::string& path, const EnglishText& english) {
    const BoundedRead read = readBoundedRegularFile(path, kCaptureFileLimitBytes);
    switch (read.status) {
        case BoundedReadStatus::CannotRead:
            return fault(CaptureFileFault::CannotRead, 0);
        case BoundedReadStatus::TooLarge:
            return fault(CaptureFileFault::TooLarge, 0);
        case BoundedReadStatus::Ok:
            break;
    }
    return parseCaptureCsv(read.bytes, english);
}

}  // namespace kovra
