#include "params/decimal_text.h"

#include <algorithm>
#include <limits>

namespace kovra {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

int32_t parseDecimalSaturated(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Magnitudes are gathered in 64 bits and clamped just past the 32-bit limits, so any
    // number of digits ends in the right saturated value.
    constexpr int64_t kClamp = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), kClamp);
    }
    const int64_t signedValue = negative ? -magnitude : magnitude;
    return static_cast<int32_t>(std::clamp<int64_t>(
        signedValue, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool isSignedDigitText(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    return std::all_of(text.begin(), text.end(), isDigit);
}

}  // namespace kovra
