#include "link/number_text.h"

#include <charconv>

namespace kovra {

void appendFixed(std::string& out, double value, int decimals) {
    // Room for the largest double in fixed notation (309 digits) and the decimals asked for.
    char text[352];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    // Only a precision far beyond any the program uses can overflow the buffer.
    if (result.ec == std::errc{}) out.append(text, static_cast<std::size_t>(result.ptr - text));
}

void appendInteger(std::string& out, int64_t value) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, static_cast<std::size_t>(result.ptr - text));
}

char* writeScaled(char* out, int64_t value, int decimals) {
    if (decimals <= 0) {
        // Single digits (every bit of a log) are the common case.
        if (value >= 0 && value < 10) {
            *out = static_cast<char>('0' + value);
            return out + 1;
        }
        return std::to_chars(out, out + 32, value).ptr;
    }
    uint64_t divisor = 1;
    for (int i = 0; i < decimals; ++i) divisor *= 10;
    // Negating as unsigned keeps the most negative value whole.
    const uint64_t magnitude =
        value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    if (value < 0) *out++ = '-';
    out = std::to_chars(out, out + 24, magnitude / divisor).ptr;
    *out++ = '.';
    uint64_t fraction = magnitude % divisor;
    for (int i = decimals - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    return out + decimals;
}

void appendScaled(std::string& out, int64_t value, int decimals) {
    char text[32];
    out.append(text, static_cast<std::size_t>(writeScaled(text, value, decimals) - text));
}

void appendZeroPadded(std::string& out, uint64_t value, int width) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    const auto digits = static_cast<int>(result.ptr - text);
    if (digits < width) out.append(static_cast<size_t>(width - digits), '0');
    out.append(text, static_cast<std::size_t>(result.ptr - text));
}

std::string fixedText(double value, int decimals) {
    std::string text;
    appendFixed(text, value, decimals);
    return text;
}

std::string integerText(int64_t value) {
    std::string text;
    appendInteger(text, value);
    return text;
}

}  // namespace kovra
