// The three parameter transactions of the page's "Main" buttons. Each runs on the user-interface
// thread from start to end: it pauses the cyclic exchange, writes its requests to the open link
// itself, waits for each reply that the receive thread's reply parser posts, and always resumes
// the cyclic exchange and restores the buttons at its end.
#pragma once

#include <chrono>

#include "params/param_page.h"
#include "params/param_tables.h"

namespace kovra {

// Longest wait for one reply, from the end of the request's write.
inline constexpr std::chrono::microseconds kParamReplyTimeout{1'000'000};

enum class TransactionResult {
    Completed,
    Declined,            // "No" at the confirmation question
    TransmissionFailed,  // a request could not be written whole
    TimedOut,            // no reply within kParamReplyTimeout
    RefusedByDriver,     // an NG reply
    TextHasCharacters,   // Write: a slot text that is not a signed decimal number
    ValueOutOfRange,     // Write: a number outside the entry's range
};

// Reads every readable entry of `model`'s table into the table and the active slots.
TransactionResult readAllParams(ParamPage& page, ModelKind model);
// After a Yes, checks every active slot text and then writes every active entry.
TransactionResult writeAllParams(ParamPage& page, ModelKind model);
// After a Yes, restores the driver's factory values and reads back the page's entries.
TransactionResult initializeParams(ParamPage& page, ModelKind model);

}  // namespace kovra
