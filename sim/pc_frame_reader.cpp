/*
 * Turns the PC's bytes into one PcFrame per call. The first character picks the frame family,
 * exact-count reads fetch the fixed rest, and each frame is checked whole (terminator and
 * checksum) before its hex fields are parsed. A motion command is "#8C" and 15 more characters, a
 * read request "$00R" and 8, a write request "$00W" and 12. A short read, an unknown code, a bad
 * terminator or checksum, or a non-hex field gives Dropped. An empty first read gives Nothing.
 */
#include "sim/pc_frame_reader.h"

#include <optional>
#include <string_view>

#include "link/wire_codec.h"

namespace kovra::sim {
namespace {

constexpr std::size_t kMotionRestLength = 15;        // after "#8C"
constexpr std::size_t kReadRequestRestLength = 8;    // after "$00R"
constexpr std::size_t kWriteRequestRestLength = 12;  // after "$00W"

// Strict hex: the PC writes uppercase digits, the checksum may come in either case.
std::optional<unsigned> parseHex(std::string_view digits) {
    // Accumulates one digit at a time, e.g. "1F" gives 1 * 16 + 15 = 31; callers pass two or four
    // digits, so the value fits in 16 bits.
    unsigned value = 0;
    for (char c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

// `frame` is complete; the checksum covers everything before `checksumOffset`.
bool checksumMatches(std::string_view frame, std::size_t checksumOffset) {
    // A checksum that is not hex fails the frame just as a wrong one does.
    const auto sent = parseHex(frame.substr(checksumOffset, 2));
    return sent && *sent == frameChecksum(frame.substr(0, checksumOffset));
}

// Reads `restLength` more characters onto `frame`; false when they do not all arrive.
bool readRest(ByteReader& reader, std::string& frame, std::size_t restLength) {
    // The new characters land after those already read, so the frame keeps its prefix for the
    // checksum; on a short read the caller drops the frame.
    const std::size_t start = frame.size();
    frame.resize(start + restLength);
    return reader.readExact(frame.data() + start, restLength) == restLength;
}

PcFrame dropped() { return PcFrame{.kind = PcFrameKind::Dropped}; }

PcFrame receiveMotionCommand(ByteReader& reader, std::string frame) {
    // Layout: characters 3-4 are the control bits, 7-10 speed 1, 11-14 speed 2, 15-16 the checksum
    // and 17 the carriage return; characters 5 and 6 are not parsed.
    if (!readRest(reader, frame, kMotionRestLength) || frame[17] != '\r' ||
        !checksumMatches(frame, 15)) {
        return dropped();
    }
    const auto control = parseHex(std::string_view(frame).substr(3, 2));
    // Four hex digits read as 16-bit two's complement: "FC18" is 64536 and becomes -1000.
    const auto speed1 = parseHex(std::string_view(frame).substr(7, 4));
    const auto speed2 = parseHex(std::string_view(frame).substr(11, 4));
    if (!control || !speed1 || !speed2) return dropped();
    return PcFrame{.kind = PcFrameKind::MotionCommand,
                   .controlBits = static_cast<uint8_t>(*control),
                   .speed1 = static_cast<int16_t>(static_cast<uint16_t>(*speed1)),
                   .speed2 = static_cast<int16_t>(static_cast<uint16_t>(*speed2))};
}

PcFrame receiveParamRequest(ByteReader& reader, std::string frame) {
    // Only "$00R" and "$00W" reach here, so anything but 'W' is a read.
    const bool isWrite = frame[3] == 'W';
    const std::size_t restLength = isWrite ? kWriteRequestRestLength : kReadRequestRestLength;
    if (!readRest(reader, frame, restLength)) return dropped();
    // The last four characters are checksum, '*' and '\r': a 12-character read request has its
    // checksum at 8, a 16-character write request at 12.
    const std::size_t checksumOffset = frame.size() - 4;
    if (frame[checksumOffset + 2] != '*' || frame[checksumOffset + 3] != '\r' ||
        !checksumMatches(frame, checksumOffset)) {
        return dropped();
    }
    const auto address = parseHex(std::string_view(frame).substr(4, 4));
    // For a read the 0u becomes an optional holding 0, so the check below can fail there only on
    // the address.
    const auto value = isWrite ? parseHex(std::string_view(frame).substr(8, 4)) : 0u;
    if (!address || !value) return dropped();
    return PcFrame{.kind = isWrite ? PcFrameKind::ParamWrite : PcFrameKind::ParamRead,
                   .address = static_cast<uint16_t>(*address),
                   .value = static_cast<uint16_t>(*value)};
}

}  // namespace

PcFrame receivePcFrame(ByteReader& reader) {
    std::string frame(1, '\0');
    // Nothing, the default kind, marks an idle line rather than a garbled one.
    if (reader.readExact(frame.data(), 1) == 0) return PcFrame{};
    if (frame[0] == '#') {
        // An unknown code after '#' consumes only its three characters; the rest of that frame
        // comes back on later calls one stray character at a time, each Dropped unless it is '#'
        // or '$'.
        if (!readRest(reader, frame, 2)) return dropped();
        if (frame == "#8C") return receiveMotionCommand(reader, std::move(frame));
        return dropped();
    }
    if (frame[0] == '$') {
        if (!readRest(reader, frame, 3)) return dropped();
        if (frame == "$00R" || frame == "$00W")
            return receiveParamRequest(reader, std::move(frame));
        return dropped();
    }
    // A stray character, such as a lone '\r', costs one read and one Dropped.
    return dropped();
}

}  // namespace kovra::sim
