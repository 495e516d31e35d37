#include "params/param_reply_parser.h"

#include <cstdint>

#include "link/link_flags.h"
#include "link/wire_codec.h"

namespace kovra {
namespace {

bool readAll(ByteReader& reader, char* buffer, std::size_t count) {
    return reader.readExact(buffer, count) == count;
}

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// The value field is taken up to its first non-hex character ("00G1" is 0).
uint16_t leadingHexValue(const char (&digits)[4]) {
    unsigned value = 0;
    for (char c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0) break;
        value = (value << 4) | static_cast<unsigned>(digit);
    }
    return static_cast<uint16_t>(value);
}

// After "$00W": "17" then "*" (OK) or "/" (NG) and a line end.
void parseWriteReply(ByteReader& reader) {
    char code[2];
    if (!readAll(reader, code, 1) || code[0] != '1') return;
    if (!readAll(reader, code + 1, 1) || code[1] != '7') return;
    char tail[2];
    if (!readAll(reader, tail, 2)) return;
    if (tail[0] == '*' && isLineEnd(tail[1])) {
        paramReplyStatus.store(kParamReplyOk);
    } else if (tail[0] == '/' && isLineEnd(tail[1])) {
        paramReplyStatus.store(kParamReplyNg);
    } else {
        paramReplyStatus.store(kParamReplyMalformed);
    }
}

// After "$00R": "12/" and a line end (NG), or four hex digits, two unexamined characters, "*"
// and a line end (OK).
void parseReadReply(ByteReader& reader) {
    char field[4];
    if (!readAll(reader, field, 4)) return;
    if (field[0] == '1' && field[1] == '2' && field[2] == '/' && isLineEnd(field[3])) {
        paramReplyStatus.store(kParamReplyNg);
        return;
    }
    const uint16_t value = leadingHexValue(field);
    char tail[4];
    if (readAll(reader, tail, 4) && tail[2] == '*' && isLineEnd(tail[3])) {
        // The transaction reads the value once it sees OK, so the value goes first.
        paramReadValue.store(value);
        paramReplyStatus.store(kParamReplyOk);
    } else {
        paramReplyStatus.store(kParamReplyMalformed);
    }
}

}  // namespace

void parseParamReply(ByteReader& reader) {
    char head[3];
    if (!readAll(reader, head, 2) || head[0] != '0' || head[1] != '0') return;
    if (!readAll(reader, head + 2, 1)) return;
    if (head[2] == 'W') {
        parseWriteReply(reader);
    } else if (head[2] == 'R') {
        parseReadReply(reader);
    }
}

}  // namespace kovra
