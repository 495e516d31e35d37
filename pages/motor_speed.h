// The speed and control-bit decisions of the Motor Control page, free of any window: how a typed
// speed becomes the rpm that is sent, and which control bits the toggles stand for.
#pragma once

#include <cstdint>
#include <string_view>

#include "link/model_facts.h"

namespace kovra::pages {

// The fastest speed either way that a model may be given, in rpm.
int32_t maxSpeedRpm(ModelKind model);

struct SpeedEntry {
    int16_t rpm;
    // The typed speed lay beyond the limit; its text is then replaced by the limit's.
    bool limited;
};

// A typed speed as the page sends it: parsed and held within the model's limit.
SpeedEntry readSpeedEntry(std::string_view text, ModelKind model);

// The control byte of the motion command for the three toggles.
uint8_t controlBitsFor(bool operation, bool brakeRelease, bool errorReset);

}  // namespace kovra::pages
