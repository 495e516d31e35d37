#include "link/log_line.h"

#include <charconv>

namespace kovra {

namespace {

enum class Field : uint8_t { Bit, Byte, Signed, Unsigned, Tenths, Hundredths };

struct LineShape {
    uint8_t type;
    int count;
    std::array<Field, kMaxLogValues> fields;
    int leadingBits;  // how many of the fields are bits before any other kind
};

// `lead` for the first value, `last` for the last, `rest` between.
constexpr LineShape makeShape(uint8_t type, int count, Field lead, Field rest, Field last) {
    LineShape shape{type, count, {}, 0};
    for (int i = 0; i < count; ++i) {
        shape.fields[static_cast<std::size_t>(i)] = i == 0 ? lead : i == count - 1 ? last : rest;
    }
    while (shape.leadingBits < count &&
           shape.fields[static_cast<std::size_t>(shape.leadingBits)] == Field::Bit) {
        ++shape.leadingBits;
    }
    return shape;
}

// The fields of every line the log writes, as comm_log.cpp formats them; the "S" line first,
// then 0xA1 to 0xA6 at their type's low digit.
constexpr std::array<LineShape, 7> kShapes{{
    makeShape(kSendLineType, 3, Field::Byte, Field::Signed, Field::Signed),
    makeShape(0xA1, 9, Field::Bit, Field::Bit, Field::Hundredths),
    makeShape(0xA2, 30, Field::Bit, Field::Bit, Field::Bit),
    makeShape(0xA3, 2, Field::Signed, Field::Signed, Field::Signed),
    makeShape(0xA4, 2, Field::Unsigned, Field::Unsigned, Field::Unsigned),
    makeShape(0xA5, 2, Field::Tenths, Field::Tenths, Field::Tenths),
    makeShape(0xA6, 2, Field::Hundredths, Field::Hundredths, Field::Hundredths),
}};

const LineShape* shapeOf(uint8_t type) {
    if (type == kSendLineType) return &kShapes[0];
    if (type >= 0xA1 && type <= 0xA6) return &kShapes[type - 0xA0];
    return nullptr;
}

Field fieldOf(const LineShape& shape, int index) {
    return shape.fields[static_cast<std::size_t>(index)];
}

int decimalsOf(Field field) {
    if (field == Field::Tenths) return 1;
    if (field == Field::Hundredths) return 2;
    return 0;
}

bool twoDigits(std::string_view text, std::size_t at, unsigned limit, unsigned& value) {
    const char high = text[at], low = text[at + 1];
    if (high < '0' || high > '9' || low < '0' || low > '9') return false;
    value = static_cast<unsigned>((high - '0') * 10 + (low - '0'));
    return value < limit;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "hh:mm:ss.mmm" at the start of `text`.
bool parseTime(std::string_view text, LogTime& time) {
    if (text[2] != ':' || text[5] != ':' || text[8] != '.') return false;
    unsigned msHigh = 0, msLow = 0;
    if (!twoDigits(text, 0, 24, time.hour) || !twoDigits(text, 3, 60, time.minute) ||
        !twoDigits(text, 6, 60, time.second) || !twoDigits(text, 9, 100, msHigh) ||
        text[11] < '0' || text[11] > '9') {
        return false;
    }
    msLow = static_cast<unsigned>(text[11] - '0');
    time.millisecond = msHigh * 10 + msLow;
    return true;
}

// One field's text into its value in the frame's units; `decimals` digits must follow a point.
LineFault parseField(std::string_view text, Field field, int32_t& value) {
    const int decimals = decimalsOf(field);
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin == end) return LineFault::Garbled;
    if (*begin == '-' && field != Field::Signed) return LineFault::OutOfRange;
    int64_t whole = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, whole);
    if (ec == std::errc::result_out_of_range) return LineFault::OutOfRange;
    if (ec != std::errc{}) return LineFault::Garbled;
    if (whole > 0xFFFF) return LineFault::OutOfRange;
    // The log writes each number one way ("%d", "%.2f"): a leading zero or "-0" is not its text.
    const char* digits = begin + (*begin == '-' ? 1 : 0);
    if ((*digits == '0' && ptr - digits > 1) || (*begin == '-' && whole == 0)) {
        return LineFault::Garbled;
    }
    const char* rest = ptr;
    int64_t scaled = whole;
    if (decimals > 0) {
        if (end - rest != decimals + 1 || *rest != '.') return LineFault::Garbled;
        for (const char* digit = rest + 1; digit != end; ++digit) {
            if (*digit < '0' || *digit > '9') return LineFault::Garbled;
            scaled = scaled * 10 + (*digit - '0');
            if (scaled > 0xFFFF) return LineFault::OutOfRange;
        }
    } else if (rest != end) {
        return LineFault::Garbled;
    }
    int64_t low = 0, high = 0xFFFF;
    if (field == Field::Bit) high = 1;
    if (field == Field::Byte) high = 0xFF;
    if (field == Field::Signed) low = -0x8000, high = 0x7FFF;
    if (scaled < low || scaled > high) return LineFault::OutOfRange;
    value = static_cast<int32_t>(scaled);
    return LineFault::None;
}

// The number of decimal fields a line of `shape` has.
int decimalFields(const LineShape& shape) {
    int count = 0;
    for (int i = 0; i < shape.count; ++i) count += decimalsOf(fieldOf(shape, i)) > 0 ? 1 : 0;
    return count;
}

}  // namespace

const char* lineFaultName(LineFault fault) {
    switch (fault) {
        case LineFault::None:
            return "";
        case LineFault::TooLong:
            return "too long";
        case LineFault::CutOff:
            return "cut off";
        case LineFault::DecimalComma:
            return "decimal comma";
        case LineFault::Garbled:
            return "garbled";
        case LineFault::OutOfRange:
            return "out of range";
        case LineFault::OutOfOrder:
            return "out of time order";
    }
    return "";
}

int logValueDecimals(uint8_t type, int index) {
    const LineShape* shape = shapeOf(type);
    if (shape == nullptr || index < 0 || index >= shape->count) return 0;
    return decimalsOf(fieldOf(*shape, index));
}

LineFault parseLogLine(std::string_view line, LogRecord& record) {
    if (line.size() > kMaxLogLineBytes) return LineFault::TooLong;
    // "S,hh:mm:ss.mmm, 0x8C" or "R,hh:mm:ss.mmm, 0xAn": 20 characters before the values.
    constexpr std::size_t kHeadLength = 20;
    if (line.size() < kHeadLength) {
        const bool logLineStart = !line.empty() && (line[0] == 'S' || line[0] == 'R');
        return logLineStart ? LineFault::CutOff : LineFault::Garbled;
    }
    const char kind = line[0];
    if ((kind != 'S' && kind != 'R') || line[1] != ',' || line[14] != ',' || line[15] != ' ' ||
        line[16] != '0' || line[17] != 'x') {
        return LineFault::Garbled;
    }
    LogTime time{};
    if (!parseTime(line.substr(2), time)) return LineFault::Garbled;
    const int high = hexDigit(line[18]), low = hexDigit(line[19]);
    if (high < 0 || low < 0) return LineFault::Garbled;
    const auto type = static_cast<uint8_t>(high * 16 + low);
    const LineShape* shape = shapeOf(type);
    if (shape == nullptr || (kind == 'S') != (type == kSendLineType)) return LineFault::Garbled;

    // One pass reads the fields; only a line that fails is looked at again, to name its fault by
    // its number of fields first: a comma decimal or a cut shows there before any one field.
    const char* const valuesEnd = line.data() + line.size();
    const char* cursor = line.data() + kHeadLength;
    LineFault fault = LineFault::None;
    // The leading bits, most of a cycle's fields, are ",0" or ",1" pairs: checked as a block.
    int first = 0;
    const auto bitBytes = static_cast<std::ptrdiff_t>(2 * shape->leadingBits);
    if (bitBytes > 0 && valuesEnd - cursor >= bitBytes) {
        bool pairs = true;
        for (std::ptrdiff_t at = 0; at < bitBytes; at += 2) {
            pairs = pairs && cursor[at] == ',' && (cursor[at + 1] == '0' || cursor[at + 1] == '1');
        }
        if (pairs) {
            for (int i = 0; i < shape->leadingBits; ++i) {
                record.values[static_cast<std::size_t>(i)] = cursor[2 * i + 1] - '0';
            }
            first = shape->leadingBits;
            cursor += bitBytes;
        }
    }
    for (int i = first; i < shape->count && fault == LineFault::None; ++i) {
        if (cursor == valuesEnd || *cursor != ',') {
            fault = LineFault::Garbled;
            break;
        }
        const Field field = fieldOf(*shape, i);
        auto& value = record.values[static_cast<std::size_t>(i)];
        const char* fieldEnd = ++cursor;  // past the comma
        while (fieldEnd != valuesEnd && *fieldEnd != ',') ++fieldEnd;
        fault = parseField(std::string_view(cursor, static_cast<std::size_t>(fieldEnd - cursor)),
                           field, value);
        cursor = fieldEnd;
    }
    if (fault != LineFault::None || cursor != valuesEnd) {
        int fieldCount = 0;
        for (const char* c = line.data() + kHeadLength; c != valuesEnd; ++c) {
            fieldCount += *c == ',' ? 1 : 0;
        }
        if (fieldCount != shape->count) {
            const int commaDecimals = decimalFields(*shape);
            if (commaDecimals > 0 && fieldCount == shape->count + commaDecimals) {
                return LineFault::DecimalComma;
            }
            return fieldCount < shape->count ? LineFault::CutOff : LineFault::Garbled;
        }
        return fault != LineFault::None ? fault : LineFault::Garbled;
    }
    record.type = type;
    record.valuesText = line.substr(kHeadLength);
    record.time = time;
    record.count = shape->count;
    return LineFault::None;
}

}  // namespace kovra
