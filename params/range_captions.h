// The range caption beside an edit box of the Parameter Settings page: the parameter's unit and
// the bounds that Write checks on the model, "%[0 ～ 7000]", as UTF-8. The bounds come from the
// parameter tables, so a caption always says what Write will accept.
#pragma once

#include <optional>
#include <string>

#include "link/model_facts.h"

namespace kovra {

// Nothing for an address without a caption: one the page does not show, or one that is never
// configurable (34 to 36).
std::optional<std::string> rangeCaption(ModelKind model, int address);

// The caption the dialog templates carry, before any model is applied: that of the first model
// on which the parameter is configurable (parameter 39's is RX12's).
std::optional<std::string> templateRangeCaption(int address);

}  // namespace kovra
