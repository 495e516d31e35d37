#include "pages/motor_speed.h"

#include <algorithm>

#include "link/motion_command.h"
#include "link/wire_codec.h"
#include "params/decimal_text.h"

namespace kovra::pages {

int32_t maxSpeedRpm(ModelKind model) {
    // With no model selected (-1) the limit still holds: every model shares it.
    return modelFacts(model).maxSpeedRpm;
}

SpeedEntry readSpeedEntry(std::string_view text, ModelKind model) {
    // A long row of digits saturates, so it still reads as a speed past the limit.
    const int32_t typed = parseDecimalSaturated(text);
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
