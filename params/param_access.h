// The three parameter transactions of the page's "Main" buttons. Each runs on the user-interface
// thread from start to end: it pauses the cyclic exchange, writes its requests to the open link
// itself, waits for each reply that the receive thread's reply parser posts, and always resumes
// the cyclic exchange and restores the buttons at its end.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "params/param_page.h"
#include "params/param_tables.h"

namespace kovra {

// Longest wait for one reply, from the end of the request's write.
inline constexpr std::chrono::microseconds kParamReplyTimeout{1'000'000};

// The waits every transaction makes. The settle wait comes before and after the cyclic exchange
// pauses, so the send thread finishes its cycle before the line is the transaction's.
inline constexpr std::chrono::microseconds kSettleWait{100'000};
inline constexpr std::chrono::microseconds kPauseAfterRead{10'000};  // after each read exchange
inline constexpr std::chrono::microseconds kPauseAfterWrite{
    100'000};                                                      // after each write, read-back
inline constexpr std::chrono::microseconds kFinalWait{1'000'000};  // after the last exchange

enum class TransactionResult {
    Completed,
    Declined,            // "No" at the confirmation question
    TransmissionFailed,  // a request could not be written whole
    TimedOut,            // no reply within kParamReplyTimeout
    RefusedByDriver,     // an NG reply
    TextHasCharacters,   // Write: a slot text that is not a signed decimal number
    ValueOutOfRange,     // Write: a number outside the entry's range
    Left,                // the page asked to leave before the transaction was through
};

// Reads every readable entry of `model`'s table into the table and the active slots.
TransactionResult readAllParams(ParamPage& page, ModelKind model);
// After a Yes, checks every active slot text and then writes every active entry.
TransactionResult writeAllParams(ParamPage& page, ModelKind model);
// What Write would do to one parameter: the value the driver holds now (nothing for a garbled
// reply) and the value Write would send.
struct PlannedWrite {
    int address;
    std::optional<int32_t> inDriver;
    int32_t toWrite;
};
// Checks every active slot text as Write does, then reads, without writing anything, the value
// the driver holds at every address Write would send.
TransactionResult planWrite(ParamPage& page, ModelKind model, std::vector<PlannedWrite>& plan);
// After a Yes, restores the driver's factory values and reads back the page's entries.
TransactionResult initializeParams(ParamPage& page, ModelKind model);

}  // namespace kovra
