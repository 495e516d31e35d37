// The messages that parameter access and the parameter file show, as string ids with the
// parameter address and value they name; the page turns them into text in its language.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "resources/en/resource_ids.h"

namespace kovra {

struct ParamMessage {
    ParamMessage(int id, std::optional<int> addressNumber = std::nullopt,
                 std::optional<int32_t> valueNumber = std::nullopt)
        : stringId(id), address(addressNumber), value(valueNumber) {}

    int stringId;
    std::optional<int> address;    // fills the "[%d]" that follows "address"
    std::optional<int32_t> value;  // fills the "[%d]" that follows "value"

    bool operator==(const ParamMessage&) const = default;
};

// The numbers in the order of the text's "%d" placeholders. Where a message names both, the
// English texts put the value first and the Japanese texts (kLanguageJapanese) the address.
std::vector<int32_t> messageArguments(const ParamMessage& message, int32_t languageIndex);

}  // namespace kovra
