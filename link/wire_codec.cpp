/*
 * Builds and checks the link's text frames, each body followed by an XOR checksum as two uppercase
 * hex digits. buildMotionCommand encodes commands that way; parseTelemetry checks a telemetry
 * frame's head and checksum and decodes its two hex words.
 */
#include "link/wire_codec.h"

#include <cstdio>

namespace kovra {

uint8_t frameChecksum(std::string_view text) {
    uint8_t sum = 0;
    // Each byte is XORed in; "AB" gives 0x41 ^ 0x42 = 0x03.
    for (char c : text) sum ^= static_cast<uint8_t>(c);
    return sum;
}

std::string withChecksum(std::string text, std::string_view trailer) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", frameChecksum(text));
    text += digits;
    text += trailer;
    return text;
}

std::string buildMotionCommand(uint8_t controlBits, int16_t speed1, int16_t speed2) {
    char body[16];
    // Fifteen characters fit body's 16 with the terminator; the uint16_t casts send a negative
    // speed as two's complement, -1 as FFFF.
    std::snprintf(body, sizeof body, "#8C%02X00%04X%04X", unsigned{controlBits},
                  unsigned{static_cast<uint16_t>(speed1)}, unsigned{static_cast<uint16_t>(speed2)});
    return withChecksum(body, "\r");
}

uint16_t decodeHexWord(std::string_view fourChars) {
    unsigned word = 0;
    for (std::size_t i = 0; i < 4 && i < fourChars.size(); ++i) {
        const int c = static_cast<unsigned char>(fourChars[i]);
        // A letter maps by subtracting 55, so 'A' (65) gives 10; "01F4" decodes to 500.
        const int digit = (c >= '0' && c <= '9') ? c - '0' : c - 55;
        word = (word << 4) + static_cast<unsigned>(digit);
    }
    return static_cast<uint16_t>(word);
}

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<TelemetryFrame> parseTelemetry(std::string_view frame) {
    if (frame.size() < kTelemetryFrameLength - 1 || frame[0] != '#' || frame[1] != 'A' ||
        frame[2] < '1' || frame[2] > '6') {
        return std::nullopt;
    }
    // The checksum field is read as a hex number in either case.
    const int high = hexDigitValue(frame[11]);
    const int low = hexDigitValue(frame[12]);
    if (high < 0 || low < 0 || frameChecksum(frame.substr(0, 11)) != high * 16 + low) {
        return std::nullopt;
    }
    // The type byte adds the digit to 0xA0, so "#A3" gives 0xA3; the words are characters 3 to 6
    // and 7 to 10.
    return TelemetryFrame{static_cast<uint8_t>(0xA0 + (frame[2] - '0')),
                          decodeHexWord(frame.substr(3, 4)), decodeHexWord(frame.substr(7, 4))};
}

}  // namespace kovra
