// The messages that parameter access and the parameter file show, as string ids with the
// parameter address and value they name; the page turns them into text in its language.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "link/message_service.h"

namespace kovra {

inline constexpr int kMsgWriteNg = 127;  // value, address
inline constexpr int kMsgReadNg = 187;   // address
inline constexpr int kMsgReadTransmissionError = 188;
inline constexpr int kMsgAskWrite = 189;       // Yes/No
inline constexpr int kMsgAskInitialize = 190;  // Yes/No
inline constexpr int kMsgReadTimeout = 191;
inline constexpr int kMsgWriteTimeout = 192;
inline constexpr int kMsgInitializeTimeout = 193;
inline constexpr int kMsgDataFileNotOpened = 207;
inline constexpr int kMsgValueOutOfRange = 231;  // value, address
inline constexpr int kMsgInitializeTransmissionError = 232;
inline constexpr int kMsgTextHasCharacters = 249;  // address
// A failed write of a parameter request shares the send thread's message.
inline constexpr int kMsgWriteTransmissionError = kMsgCommandTransmissionError;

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
// English texts put the value first and the Japanese texts (languageIndex 1) the address.
std::vector<int32_t> messageArguments(const ParamMessage& message, int32_t languageIndex);

}  // namespace kovra
