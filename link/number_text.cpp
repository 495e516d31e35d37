#include "link/number_text.h"

#include <charconv>

namespace kovra {

void appendFixed(std::string& out, double value, int decimals) {
    // Room for the largest double in fixed notation (309 digits) and the decimals asked for.
    char text[352];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    // Only a precision far beyond any the program uses can overflow the buffer.
    if (result.ec == std::errc{}) out.append(text, result.ptr);
}

void appendInteger(std::string& out, int64_t value) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

void appendScaled(std::string& out, int64_t value, int decimals) {
    if (decimals <= 0) {
        appendInteger(out, value);
        return;
    }
    uint64_t divisor = 1;
    for (int i = 0; i < decimals; ++i) divisor *= 10;
    // Negating as unsigned keeps the most negative value whole.
    const uint64_t magnitude =
        value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    if (value < 0) out += '-';
    appendZeroPadded(out, magnitude / divisor, 1);
    out += '.';
    appendZeroPadded(out, magnitude % divisor, decimals);
}

void appendZeroPadded(std::string& out, uint64_t value, int width) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    const auto digits = static_cast<int>(result.ptr - text);
    if (digits < width) out.append(static_cast<size_t>(width - digits), '0');
    out.append(text, result.ptr);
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
