/*
 * Puts a message's address and value in the order its language's text expects them.
 */
#include "params/param_messages.h"

#include "link/language_index.h"

namespace kovra {

std::vector<int32_t> messageArguments(const ParamMessage& message, int32_t languageIndex) {
    std::vector<int32_t> arguments;
    // English text with address 30 and value 5 gives [5, 30]; without a value, the address stands
    // alone.
    const bool addressFirst = languageIndex == kLanguageJapanese || !message.value;
    if (message.address && addressFirst) arguments.push_back(*message.address);
    if (message.value) arguments.push_back(*message.value);
    if (message.address && !addressFirst) arguments.push_back(*message.address);
    return arguments;
}

}  // namespace kovra
