#include "pages/motor_speed.h"

#include <algorithm>
#include <array>
#include <limits>

#include "link/wire_codec.h"

namespace kovra::pages {

namespace {

// Both models share the same limit.
constexpr std::array<int32_t, kModelCount> kMaxSpeedRpmByModel = {3000, 3000};

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int32_t parseSpeedText(std::string_view text) {
    auto next = std::find_if_not(text.begin(), text.end(), isBlank);
    bool negative = false;
    if (next != text.end() && (*next == '+' || *next == '-')) negative = *next++ == '-';
    // Accumulated negatively, so that the most negative value fits as well.
    constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
    int64_t value = 0;
    for (; next != text.end() && isDigit(*next); ++next) {
        value = std::max(value * 10 - (*next - '0'), kLowest);
    }
    if (!negative) value = std::min<int64_t>(-value, std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(value);
}

int32_t maxSpeedRpm(ModelKind model) {
    // With no model selected (-1) the limit still holds: every model shares it.
    const bool known = model >= 0 && model < kModelCount;
    return kMaxSpeedRpmByModel[known ? model : kModelRx11];
}

SpeedEntry readSpeedEntry(std::string_view text, ModelKind model) {
    const int32_t typed = parseSpeedText(text);
    const int32_t limit = maxSpeedRpm(model);
    const int32_t rpm = std::clamp(typed, -limit, limit);
    return {static_cast<int16_t>(rpm), rpm != typed};
}

uint8_t controlBitsFor(bool operation, bool brakeRelease, bool errorReset) {
    uint8_t bits = operation ? kControlOperation : 0;
    if (errorReset) bits |= kControlErrorReset;
    if (brakeRelease) bits |= kControlBrakeRelease;
    return bits;
}

}  // namespace kovra::pages
