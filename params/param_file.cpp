#include "params/param_file.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <vector>

#include "files/atomic_file.h"
#include "params/decimal_text.h"

namespace kovra {
namespace {

// "120項目," in CP932: "項目" is 0x8D 0x80 0x96 0xDA.
constexpr std::string_view kHeaderLine = "120\x8D\x80\x96\xDA,\r\n";
constexpr std::string_view kClosingLine = ",\r\n";
constexpr int kClosingLineCount = 12;

// CR LF and lone LF both end a line; the line comes without its end.
bool readLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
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

ParamFileFault checkParamFileWhole(const std::string& path) {
    using Kind = ParamFileFault::Kind;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return {Kind::CannotOpen, 0};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {Kind::CannotOpen, 0};
    std::string line;
    if (!readLine(in, line)) return {Kind::Empty, 1};
    if (line + "\r\n" != kHeaderLine) return {Kind::NotParamFile, 1};
    for (int row = 0; row < kParamCount; ++row) {
        const int lineNumber = row + 2;
        if (!readLine(in, line)) return {Kind::MissingRow, lineNumber};
        if (const Kind fault = checkRow(line); fault != Kind::None) return {fault, lineNumber};
    }
    return {};
}

ParamFileResult loadParamFile(const std::string& path, ModelKind model, ParamPage& page) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return ParamFileResult::CannotOpen;
    std::ifstream in(path, std::ios::binary);
    if (!in) return ParamFileResult::CannotOpen;

    const ParamTable table = paramTable(model);
    std::string line;
    if (readLine(in, line)) {  // the header's content is not used
        int shownPosition = 0;
        for (int index = 0; index < kParamCount && readLine(in, line); ++index) {
            const int32_t value = toDriverWord(parseDecimalSaturated(valueField(line)));
            table[index].value = value;
            if (table[index].showFlag == 1) page.shownValues[shownPosition++] = value;
        }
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
