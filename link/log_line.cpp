#include "link/log_line.h"

#include <charconv>
#include <utility>

#include "link/text_word.h"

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

constexpr int decimalsOf(Field field) {
    if (field == Field::Tenths) return 1;
    if (field == Field::Hundredths) return 2;
    return 0;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "S,hh:mm:ss.mmm, 0x8C" or "R,hh:mm:ss.mmm, 0xAn": 20 characters before the values, the first
// sixteen checked as two words.
constexpr std::size_t kHeadLength = 20;
constexpr TextWord kHeadStart("?,dd:dd:");
constexpr TextWord kHeadTime("dd.ddd, ");

unsigned twoDigitsAt(const char* text) {
    return static_cast<unsigned>((text[0] - '0') * 10 + (text[1] - '0'));
}

// The time of a line whose head fits kHeadStart and kHeadTime; false when it is not a time of day.
bool headTime(const char* line, LogTime& time) {
    time.hour = twoDigitsAt(line + 2);
    time.minute = twoDigitsAt(line + 5);
    time.second = twoDigitsAt(line + 8);
    time.millisecond = twoDigitsAt(line + 11) * 10 + static_cast<unsigned>(line[13] - '0');
    return time.hour < 24 && time.minute < 60 && time.second < 60;
}

// The field at `begin` (after its comma) into its value in the frame's units; `fieldEnd` becomes
// the end of its text, the next comma or `valuesEnd`. `decimals` digits must follow a point. The
// field's kind is fixed at compile time, so each kind's checks are only its own.
template <Field kField>
[[gnu::always_inline]] inline LineFault parseField(const char* begin, const char* valuesEnd,
                                                   const char*& fieldEnd, int32_t& value) {
    constexpr int decimals = decimalsOf(kField);
    const bool negative = begin != valuesEnd && *begin == '-';
    const char* const digits = begin + (negative ? 1 : 0);
    // The digits are read as the field is walked; only what follows them is walked again to find
    // the comma.
    const char* ptr = digits;
    uint64_t magnitude = 0;
    while (ptr != valuesEnd && isDigit(*ptr)) {
        magnitude = magnitude * 10 + static_cast<uint64_t>(*ptr - '0');
        ++ptr;
    }
    const char* end = ptr;
    while (end != valuesEnd && *end != ',') ++end;
    fieldEnd = end;

    if (begin == end) return LineFault::Garbled;
    if (negative && kField != Field::Signed) return LineFault::OutOfRange;
    if (ptr == digits) return LineFault::Garbled;
    // Eighteen digits cannot overflow; a longer run has wrapped `magnitude` and is read again by
    // the library, which checks the range.
    constexpr std::ptrdiff_t kSafeDigits = 18;
    int64_t whole = 0;
    if (ptr - digits <= kSafeDigits) {
        whole = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    } else if (std::from_chars(begin, end, whole).ec == std::errc::result_out_of_range) {
        return LineFault::OutOfRange;
    }
    if (whole > 0xFFFF) return LineFault::OutOfRange;
    // The log writes each number one way ("%d", "%.2f"): a leading zero or "-0" is not its text.
    if ((*digits == '0' && ptr - digits > 1) || (negative && whole == 0)) {
        return LineFault::Garbled;
    }
    const char* rest = ptr;
    int64_t scaled = whole;
    if constexpr (decimals > 0) {
        if (end - rest != decimals + 1 || *rest != '.') return LineFault::Garbled;
        for (const char* digit = rest + 1; digit != end; ++digit) {
            if (!isDigit(*digit)) return LineFault::Garbled;
            scaled = scaled * 10 + (*digit - '0');
            if (scaled > 0xFFFF) return LineFault::OutOfRange;
        }
    } else if (rest != end) {
        return LineFault::Garbled;
    }
    constexpr int64_t low = kField == Field::Signed ? -0x8000 : 0;
    constexpr int64_t high = kField == Field::Bit      ? 1
                             : kField == Field::Byte   ? 0xFF
                             : kField == Field::Signed ? 0x7FFF
                                                       : 0xFFFF;
    if (scaled < low || scaled > high) return LineFault::OutOfRange;
    value = static_cast<int32_t>(scaled);
    return LineFault::None;
}

// Four bits of a line as they are written, ",0" or ",1" each.
constexpr TextWord kFourBits(",b,b,b,b");

// Reads `count` bits written as ",0" or ",1" at `text`, which has room for them; false when
// the text is anything else.
bool takeBits(const char* text, int count, int32_t* values) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        if (!kFourBits.matches(text + 2 * i)) return false;
        for (int k = i; k < i + 4; ++k) values[k] = text[2 * k + 1] - '0';
    }
    for (; i < count; ++i) {
        const char comma = text[2 * i], bit = text[2 * i + 1];
        if (comma != ',' || (bit != '0' && bit != '1')) return false;
        values[i] = bit - '0';
    }
    return true;
}

// The comma and the field at `cursor`, then the fields after it, from `kIndex` on; `cursor` moves
// past each field read.
template <std::size_t kShape, int kIndex>
LineFault readFields(const char*& cursor, const char* valuesEnd, int32_t* values) {
    if constexpr (kIndex == kShapes[kShape].count) {
        return LineFault::None;
    } else {
        if (cursor == valuesEnd || *cursor != ',') return LineFault::Garbled;
        constexpr Field kField = kShapes[kShape].fields[static_cast<std::size_t>(kIndex)];
        const LineFault fault = parseField<kField>(cursor + 1, valuesEnd, cursor, values[kIndex]);
        if (fault != LineFault::None) return fault;
        return readFields<kShape, kIndex + 1>(cursor, valuesEnd, values);
    }
}

// The values of a line of the shape at `kShape`, each kind of field read by its own code; stops
// at the first field that does not read.
template <std::size_t kShape>
LineFault readValues(const char*& cursor, const char* valuesEnd, int32_t* values) {
    constexpr int kBits = kShapes[kShape].leadingBits;
    if constexpr (kBits > 0) {
        // The leading bits, most of a cycle's fields, are ",0" or ",1" pairs: checked as a block,
        // and one at a time only when the block is not all bits.
        if (valuesEnd - cursor >= 2 * kBits && takeBits(cursor, kBits, values)) {
            cursor += 2 * kBits;
        } else {
            for (int i = 0; i < kBits; ++i) {
                if (cursor == valuesEnd || *cursor != ',') return LineFault::Garbled;
                const LineFault fault =
                    parseField<Field::Bit>(cursor + 1, valuesEnd, cursor, values[i]);
                if (fault != LineFault::None) return fault;
            }
        }
    }
    return readFields<kShape, kBits>(cursor, valuesEnd, values);
}

// One reader per entry of kShapes, at the same index.
using ValuesReader = LineFault (*)(const char*&, const char*, int32_t*);
template <std::size_t... kShape>
constexpr std::array<ValuesReader, sizeof...(kShape)> readersOf(std::index_sequence<kShape...>) {
    return {&readValues<kShape>...};
}
constexpr auto kValuesReaders = readersOf(std::make_index_sequence<kShapes.size()>{});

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
    if (line.size() < kHeadLength) {
        const bool logLineStart = !line.empty() && (line[0] == 'S' || line[0] == 'R');
        return logLineStart ? LineFault::CutOff : LineFault::Garbled;
    }
    const char* const head = line.data();
    const char kind = head[0];
    LogTime time{};
    if ((kind != 'S' && kind != 'R') || !kHeadStart.matches(head) || !kHeadTime.matches(head + 8) ||
        head[16] != '0' || head[17] != 'x' || !headTime(head, time)) {
        return LineFault::Garbled;
    }
    const int high = hexDigit(head[18]), low = hexDigit(head[19]);
    if (high < 0 || low < 0) return LineFault::Garbled;
    const auto type = static_cast<uint8_t>(high * 16 + low);
    const LineShape* shape = shapeOf(type);
    if (shape == nullptr || (kind == 'S') != (type == kSendLineType)) return LineFault::Garbled;

    // One pass reads the fields; only a line that fails is looked at again, to name its fault by
    // its number of fields first: a comma decimal or a cut shows there before any one field.
    const char* const valuesEnd = head + line.size();
    const char* cursor = head + kHeadLength;
    const LineFault fault = kValuesReaders[static_cast<std::size_t>(shape - kShapes.data())](
        cursor, valuesEnd, record.values.data());
    if (fault != LineFault::None || cursor != valuesEnd) {
        int fieldCount = 0;
        for (const char* c = head + kHeadLength; c != valuesEnd; ++c) {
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
