#include "params/param_file.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "files/atomic_file.h"
#include "files/bounded_read.h"
#include "params/decimal_text.h"

namespace kovra {
namespace {

// "120項目," in CP932: "項目" is 0x8D 0x80 0x96 0xDA.
constexpr std::string_view kHeaderLine = "120\x8D\x80\x96\xDA,\r\n";
constexpr std::string_view kClosingLine = ",\r\n";
constexpr int kClosingLineCount = 12;

ParamFileFault faultAt(ParamFileFault::Kind kind, int line, std::string name = {}) {
    ParamFileFault fault;
    fault.kind = kind;
    fault.line = line;
    fault.name = std::move(name);
    return fault;
}

// The file's lines without their ends (CR LF and lone LF both end one), read within the bounds
// of a parameter set: a larger file is refused before it is read.
ParamFileFault readLines(const std::string& path, std::vector<std::string>& lines) {
    using Kind = ParamFileFault::Kind;
    lines.clear();
    const BoundedRead read = readBoundedRegularFile(path, kMaxParamFileBytes);
    if (read.status == BoundedReadStatus::CannotRead) return faultAt(Kind::CannotOpen, 0);
    if (read.status == BoundedReadStatus::TooLarge) return faultAt(Kind::TooLarge, 0);
    const std::string& bytes = read.bytes;

    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > kMaxParamLineBytes) {
            return faultAt(Kind::LineTooLong, static_cast<int>(lines.size()) + 1);
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return {};
}

// The text after the row's second comma; a row without two commas counts as a whole.
std::string_view valueField(std::string_view row) {
    const std::size_t first = row.find(',');
    if (first == std::string_view::npos) return row;
    const std::size_t second = row.find(',', first + 1);
    if (second == std::string_view::npos) return row;
    return row.substr(second + 1);
}

// The driver holds 16-bit parameters: a loaded number keeps its low 16 bits, sign-extended.
int32_t toDriverWord(int32_t number) {
    return static_cast<int16_t>(static_cast<uint16_t>(number & 0xFFFF));
}

// The file that opening `path` for writing would reach: the target of a symbolic link rather
// than the link, which the replacing rename would otherwise swap for a plain file; nothing when
// an existing file is write-protected, which the engineer set so that no save replaces it.
std::optional<std::string> fileToReplace(const std::string& path) {
    std::error_code error;
    const std::filesystem::path existing = std::filesystem::canonical(path, error);
    if (error) return path;  // no file there yet: the save creates it
    if (::access(existing.c_str(), W_OK) != 0) return std::nullopt;
    return existing.string();
}

// A whole number as the save writes it: an optional "-" and digits, nothing else.
std::optional<int64_t> wholeNumber(std::string_view text) {
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::vector<std::string_view> splitFields(std::string_view row) {
    std::vector<std::string_view> fields;
    for (std::size_t comma; (comma = row.find(',')) != std::string_view::npos;) {
        fields.push_back(row.substr(0, comma));
        row.remove_prefix(comma + 1);
    }
    fields.push_back(row);
    return fields;
}

ParamFileFault::Kind checkRow(std::string_view row) {
    using Kind = ParamFileFault::Kind;
    const std::vector<std::string_view> fields = splitFields(row);
    if (fields.size() != 5 || fields[0].empty()) return Kind::MalformedRow;
    int64_t numbers[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const std::optional<int64_t> number = wholeNumber(fields[i + 1]);
        if (!number) return Kind::MalformedRow;
        numbers[i] = *number;
    }
    if (numbers[0] != numbers[1]) return Kind::ValuesDiffer;
    // A read keeps the driver's word unsigned (0 to 65535); a typed value may be negative.
    const int64_t value = numbers[1];
    if (value < std::numeric_limits<int16_t>::min() ||
        value > std::numeric_limits<uint16_t>::max()) {
        return Kind::ValueTooLarge;
    }
    return Kind::None;
}

}  // namespace

std::string defaultParamFileName(std::string_view modelText, const std::tm& localTime) {
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &localTime);
    return "Kovra_" + std::string(modelText) + "_set parameter_" + stamp + ".mon";
}

std::string formatParamFile(ModelKind model) {
    std::string bytes(kHeaderLine);
    for (const ParamDef& entry : paramTable(model)) {
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, ",%d,%d,%d,%d\r\n", entry.value, entry.value,
                      entry.minValue, entry.maxValue);
        bytes += entry.name;
        bytes += numbers;
    }
    for (int i = 0; i < kClosingLineCount; ++i) bytes += kClosingLine;
    return bytes;
}

ParamFileResult saveParamFile(const std::string& path, ModelKind model) {
    const std::optional<std::string> target = fileToReplace(path);
    if (!target) return ParamFileResult::CannotOpen;
    switch (replaceFileContents(*target, formatParamFile(model))) {
        case FileWriteResult::Ok:
            return ParamFileResult::Ok;
        case FileWriteResult::CannotCreate:
            return ParamFileResult::CannotOpen;
        case FileWriteResult::CannotWrite:
        case FileWriteResult::NotRegularFile:
            break;
    }
    return ParamFileResult::CannotWrite;
}

ParamFileFault checkParamFileWhole(const std::string& path, ModelKind model) {
    using Kind = ParamFileFault::Kind;
    std::vector<std::string> lines;
    if (ParamFileFault fault = readLines(path, lines); fault.kind != Kind::None) return fault;
    if (lines.empty()) return faultAt(Kind::Empty, 1);
    if (lines[0] + "\r\n" != kHeaderLine) return faultAt(Kind::NotParamFile, 1);
    const ParamTable table = paramTable(model);
    for (int row = 0; row < kParamCount; ++row) {
        const int lineNumber = row + 2;
        if (lines.size() <= static_cast<std::size_t>(row + 1))
            return faultAt(Kind::MissingRow, lineNumber);
        const std::string& line = lines[static_cast<std::size_t>(row + 1)];
        if (const Kind fault = checkRow(line); fault != Kind::None)
            return faultAt(fault, lineNumber);
        const std::string name = line.substr(0, line.find(','));
        if (name != table[row].name) return faultAt(Kind::NameMismatch, lineNumber, name);
    }
    return {};
}

ParamFileResult loadParamFile(const std::string& path, ModelKind model, ParamPage& page) {
    std::vector<std::string> lines;
    if (readLines(path, lines).kind != ParamFileFault::Kind::None)
        return ParamFileResult::CannotOpen;

    const ParamTable table = paramTable(model);
    // Line 1 is the header, whose content is not used.
    int shownPosition = 0;
    for (int index = 0; index < kParamCount && static_cast<std::size_t>(index + 1) < lines.size();
         ++index) {
        const int32_t value = toDriverWord(
            parseDecimalSaturated(valueField(lines[static_cast<std::size_t>(index + 1)])));
        table[index].value = value;
        if (table[index].showFlag == 1) page.shownValues[shownPosition++] = value;
    }

    int slot = 0;
    for (int index = 0; index < kParamCount; ++index) {
        if (table[index].showFlag != 1) continue;
        if (pageEntryActive(model, index)) {
            page.slotTexts[slot] = std::to_string(page.shownValues[slot]);
        }
        ++slot;
    }
    page.fileLoaded = 1;
    page.pushTexts();
    return ParamFileResult::Ok;
}

}  // namespace kovra
