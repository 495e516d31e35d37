#include "params/param_access.h"

#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "link/link_flags.h"
#include "link/serial_link.h"
#include "link/timing.h"
#include "params/decimal_text.h"
#include "params/param_frames.h"
#include "resources/en/resource_ids.h"

namespace kovra {
namespace {

// How often the reply slot is looked at; small against any reply time of the driver.
constexpr std::chrono::microseconds kReplyPollInterval{100};

enum class Exchange { Ok, Ng, Malformed, TransmissionFailed, TimedOut };

Exchange exchange(std::string_view frame) {
    paramReplyStatus.store(kParamReplyNone);
    if (!writeFrame(frame.data(), frame.size()).complete()) {
        return Exchange::TransmissionFailed;
    }
    const auto deadline = LinkClock::now() + kParamReplyTimeout;
    for (;;) {
        // The clock is read before the reply slot: a reply that came while this thread waited
        // for the processor past the deadline still counts.
        const bool late = LinkClock::now() > deadline;
        switch (paramReplyStatus.load()) {
            case kParamReplyOk:
                return Exchange::Ok;
            case kParamReplyNg:
                return Exchange::Ng;
            case kParamReplyMalformed:
                return Exchange::Malformed;
            default:
                break;
        }
        if (late) return Exchange::TimedOut;
        std::this_thread::sleep_for(kReplyPollInterval);
    }
}

void disableButtons(ParamPage& page) {
    for (ParamButton button : kAllParamButtons) page.enableButton(button, false);
    page.busyWaitStarts();
}

// Lets the send thread's last motion command go out before the line is the transaction's.
void pauseCyclicExchange() {
    waitFor(kSettleWait);
    cyclicPaused.store(1);
    waitFor(kSettleWait);
}

// The message a failure leaves for the user. It is shown once the cyclic exchange has resumed: a
// driver watching for commands must not go without them while a box waits for OK. A thread runs
// one transaction at a time.
thread_local std::optional<ParamMessage> pendingMessage;

// Reached after the last parameter and after every failure alike.
void endTransaction(ParamPage& page, bool writeAndInitializeEnabled) {
    paramReplyStatus.store(kParamReplyNone);
    cyclicPaused.store(0);
    for (ParamButton button : kAllParamButtons) {
        const bool writeOrInitialize =
            button == ParamButton::Write || button == ParamButton::Initialize;
        page.enableButton(button, !writeOrInitialize || writeAndInitializeEnabled);
    }
    page.busyWaitEnds();
    if (pendingMessage) {
        const ParamMessage message = *pendingMessage;
        pendingMessage.reset();
        page.showMessage(message);
    }
}

TransactionResult fail(ParamPage& /*page*/, TransactionResult result, ParamMessage message) {
    pendingMessage = std::move(message);
    return result;
}

// One read request. Completed with the value, or with nothing for a garbled reply; a failure is
// shown on the page and returned.
TransactionResult readOne(ParamPage& page, int address, std::optional<int32_t>& value) {
    value.reset();
    if (page.leaveRequested()) return TransactionResult::Left;
    switch (exchange(buildReadRequest(address))) {
        case Exchange::TransmissionFailed:
            return fail(page, TransactionResult::TransmissionFailed, {res::kStrParamReadSendError});
        case Exchange::TimedOut:
            return fail(page, TransactionResult::TimedOut, {res::kStrReadTimeout});
        case Exchange::Ng:
            return fail(page, TransactionResult::RefusedByDriver, {res::kStrParamReadNg, address});
        case Exchange::Ok:
            value = paramReadValue.load();
            break;
        case Exchange::Malformed:
            break;
    }
    return TransactionResult::Completed;
}

enum class ReadSelection { Readable, Shown };

// Reads the selected entries in index order into the table and, where active, into their slots.
TransactionResult readEntries(ParamPage& page, ModelKind model, ReadSelection selection,
                              std::chrono::microseconds pause) {
    const ParamTable table = paramTable(model);
    int slot = 0;
    for (int index = 0; index < kParamCount; ++index) {
        ParamDef& entry = table[index];
        const bool selected =
            (selection == ReadSelection::Readable ? entry.readFlag : entry.showFlag) == 1;
        if (selected) {
            const int address = paramAddress(index);
            std::optional<int32_t> value;
            if (const auto result = readOne(page, address, value);
                result != TransactionResult::Completed) {
                return result;
            }
            if (value) {
                entry.value = *value;
                page.parameterDone(address, entry.value);
                if (pageEntryActive(model, index)) {
                    page.slotTexts[slot] = std::to_string(entry.value);
                }
                page.pushTexts();
            } else {  // a garbled reply leaves the entry as it was
                page.parameterUnread(address);
            }
            waitFor(pause);
        }
        if (entry.showFlag == 1) ++slot;
    }
    waitFor(kFinalWait);
    return TransactionResult::Completed;
}

// Checks and converts every active slot text into its entry; stops at the first bad one.
TransactionResult validateSlots(ParamPage& page, ModelKind model) {
    const ParamTable table = paramTable(model);
    int slot = 0;
    for (int index = 0; index < kParamCount; ++index) {
        ParamDef& entry = table[index];
        if (entry.showFlag != 1) continue;
        const std::string& text = page.slotTexts[slot++];
        if (!pageEntryActive(model, index)) continue;
        const int address = paramAddress(index);
        if (!isSignedDigitText(text)) {
            return fail(page, TransactionResult::TextHasCharacters,
                        {res::kStrParamHasCharacters, address});
        }
        const int32_t number = parseDecimalSaturated(text);
        if (number < entry.minValue || number > entry.maxValue) {
            return fail(page, TransactionResult::ValueOutOfRange,
                        {res::kStrParamOutOfRange, address, number});
        }
        entry.value = number;
    }
    return TransactionResult::Completed;
}

TransactionResult sendActiveEntries(ParamPage& page, ModelKind model) {
    const ParamTable table = paramTable(model);
    for (int index = 0; index < kParamCount; ++index) {
        if (!pageEntryActive(model, index)) continue;
        const int address = paramAddress(index);
        const int32_t value = table[index].value;  // within its range: 0 to 7000
        if (page.leaveRequested()) return TransactionResult::Left;
        switch (exchange(buildWriteRequest(address, static_cast<uint16_t>(value)))) {
            case Exchange::TransmissionFailed:
                return fail(page, TransactionResult::TransmissionFailed,
                            {res::kStrCommandSendError});
            case Exchange::TimedOut:
                return fail(page, TransactionResult::TimedOut, {res::kStrWriteTimeout});
            case Exchange::Ng:
                return fail(page, TransactionResult::RefusedByDriver,
                            {res::kStrParamWriteNg, address, value});
            case Exchange::Ok:
            case Exchange::Malformed:  // a garbled acknowledgement counts as accepted
                page.parameterDone(address, value);
                break;
        }
        waitFor(kPauseAfterWrite);
    }
    waitFor(kFinalWait);
    return TransactionResult::Completed;
}

}  // namespace

TransactionResult readAllParams(ParamPage& page, ModelKind model) {
    disableButtons(page);
    page.pullTexts();
    pauseCyclicExchange();
    const TransactionResult result =
        readEntries(page, model, ReadSelection::Readable, kPauseAfterRead);
    if (result == TransactionResult::Completed) page.paramsRead = 1;
    endTransaction(page, page.paramsRead == 1);
    return result;
}

TransactionResult writeAllParams(ParamPage& page, ModelKind model) {
    if (!page.askYesNo(res::kStrConfirmWrite)) return TransactionResult::Declined;
    disableButtons(page);
    page.pullTexts();
    // Checked while the cyclic exchange still runs: a driver with its communication time-out set
    // must not go without commands while a message about a typed text waits for OK.
    TransactionResult result = validateSlots(page, model);
    if (result == TransactionResult::Completed) {
        pauseCyclicExchange();
        result = sendActiveEntries(page, model);
    }
    endTransaction(page, true);
    return result;
}

TransactionResult planWrite(ParamPage& page, ModelKind model, std::vector<PlannedWrite>& plan) {
    plan.clear();
    disableButtons(page);
    page.pullTexts();
    TransactionResult result = validateSlots(page, model);
    if (result == TransactionResult::Completed) {
        pauseCyclicExchange();
        const ParamTable table = paramTable(model);
        for (int index = 0; index < kParamCount && result == TransactionResult::Completed;
             ++index) {
            if (!pageEntryActive(model, index)) continue;
            PlannedWrite planned{paramAddress(index), std::nullopt, table[index].value};
            result = readOne(page, planned.address, planned.inDriver);
            if (result == TransactionResult::Completed) plan.push_back(planned);
            waitFor(kPauseAfterRead);
        }
    }
    endTransaction(page, true);
    return result;
}

TransactionResult initializeParams(ParamPage& page, ModelKind model) {
    if (!page.askYesNo(res::kStrConfirmInitialize)) return TransactionResult::Declined;
    disableButtons(page);
    pauseCyclicExchange();
    TransactionResult result = TransactionResult::Completed;
    if (page.leaveRequested()) {
        result = TransactionResult::Left;
    } else {
        switch (exchange(kInitializeRequest)) {
            case Exchange::TransmissionFailed:
                result = fail(page, TransactionResult::TransmissionFailed,
                              {res::kStrParamInitSendError});
                break;
            case Exchange::TimedOut:
                result = fail(page, TransactionResult::TimedOut, {res::kStrInitializeTimeout});
                break;
            default:  // NG and malformed replies still read back what the driver now holds
                result = readEntries(page, model, ReadSelection::Shown, kPauseAfterWrite);
                break;
        }
    }
    endTransaction(page, true);
    return result;
}

}  // namespace kovra
