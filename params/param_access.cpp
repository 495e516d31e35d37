#include "params/param_access.h"

#include <string>
#include <string_view>
#include <thread>

#include "link/link_flags.h"
#include "link/serial_link.h"
#include "link/timing.h"
#include "params/decimal_text.h"
#include "params/param_frames.h"

namespace kovra {
namespace {

// Lets the send thread finish its cycle before the link is ours, and again after the pause.
constexpr int64_t kSettleUs = 100'000;
constexpr int64_t kPauseAfterReadUs = 10'000;
constexpr int64_t kPauseAfterWriteUs = 100'000;
constexpr int64_t kFinalWaitUs = 1'000'000;
// How often the reply slot is looked at; small against any reply time of the driver.
constexpr std::chrono::microseconds kReplyPollInterval{100};

enum class Exchange { Ok, Ng, Malformed, TransmissionFailed, TimedOut };

Exchange exchange(std::string_view frame) {
    paramReplyStatus.store(kParamReplyNone);
    if (writeFrame(frame.data(), frame.size()) != static_cast<int>(frame.size())) {
        return Exchange::TransmissionFailed;
    }
    const auto deadline = LinkClock::now() + kParamReplyTimeout;
    for (;;) {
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
        if (LinkClock::now() > deadline) return Exchange::TimedOut;
        std::this_thread::sleep_for(kReplyPollInterval);
    }
}

constexpr int kAllButtons[] = {kButtonRead, kButtonWrite, kButtonInitialize, kButtonFileRead,
                               kButtonFileSave};

enum class PullFirst { No, Yes };

void beginTransaction(ParamPage& page, PullFirst pull) {
    for (int button : kAllButtons) page.enableButton(button, false);
    if (pull == PullFirst::Yes) page.pullTexts();
    waitMicroseconds(kSettleUs);
    cyclicPaused.store(1);
    waitMicroseconds(kSettleUs);
}

// Reached after the last parameter and after every failure alike.
void endTransaction(ParamPage& page, bool writeAndInitializeEnabled) {
    paramReplyStatus.store(kParamReplyNone);
    cyclicPaused.store(0);
    for (int button : kAllButtons) {
        const bool writeOrInitialize = button == kButtonWrite || button == kButtonInitialize;
        page.enableButton(button, !writeOrInitialize || writeAndInitializeEnabled);
    }
}

TransactionResult fail(ParamPage& page, TransactionResult result, ParamMessage message) {
    page.showMessage(message);
    return result;
}

enum class ReadSelection { Readable, Shown };

// Reads the selected entries in index order into the table and, where active, into their slots.
TransactionResult readEntries(ParamPage& page, ModelKind model, ReadSelection selection,
                              int64_t pauseUs) {
    const ParamTable table = paramTable(model);
    int slot = 0;
    for (int index = 0; index < kParamCount; ++index) {
        ParamDef& entry = table[index];
        const bool selected =
            (selection == ReadSelection::Readable ? entry.readFlag : entry.showFlag) == 1;
        if (selected) {
            const int address = paramAddress(index);
            switch (exchange(buildReadRequest(address))) {
                case Exchange::TransmissionFailed:
                    return fail(page, TransactionResult::TransmissionFailed,
                                {kMsgReadTransmissionError});
                case Exchange::TimedOut:
                    return fail(page, TransactionResult::TimedOut, {kMsgReadTimeout});
                case Exchange::Ng:
                    return fail(page, TransactionResult::RefusedByDriver, {kMsgReadNg, address});
                case Exchange::Ok:
                    entry.value = paramReadValue.load();
                    page.parameterDone(address, entry.value);
                    if (pageEntryActive(model, index)) {
                        page.slotTexts[slot] = std::to_string(entry.value);
                    }
                    page.pushTexts();
                    break;
                case Exchange::Malformed:
                    break;  // the entry keeps its value
            }
            waitMicroseconds(pauseUs);
        }
        if (entry.showFlag == 1) ++slot;
    }
    waitMicroseconds(kFinalWaitUs);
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
                        {kMsgTextHasCharacters, address});
        }
        const int32_t number = parseDecimalSaturated(text);
        if (number < entry.minValue || number > entry.maxValue) {
            return fail(page, TransactionResult::ValueOutOfRange,
                        {kMsgValueOutOfRange, address, number});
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
        switch (exchange(buildWriteRequest(address, static_cast<uint16_t>(value)))) {
            case Exchange::TransmissionFailed:
                return fail(page, TransactionResult::TransmissionFailed,
                            {kMsgWriteTransmissionError});
            case Exchange::TimedOut:
                return fail(page, TransactionResult::TimedOut, {kMsgWriteTimeout});
            case Exchange::Ng:
                return fail(page, TransactionResult::RefusedByDriver,
                            {kMsgWriteNg, address, value});
            case Exchange::Ok:
            case Exchange::Malformed:  // a garbled acknowledgement counts as accepted
                page.parameterDone(address, value);
                break;
        }
        waitMicroseconds(kPauseAfterWriteUs);
    }
    waitMicroseconds(kFinalWaitUs);
    return TransactionResult::Completed;
}

}  // namespace

TransactionResult readAllParams(ParamPage& page, ModelKind model) {
    beginTransaction(page, PullFirst::Yes);
    const TransactionResult result =
        readEntries(page, model, ReadSelection::Readable, kPauseAfterReadUs);
    if (result == TransactionResult::Completed) page.paramsRead = 1;
    endTransaction(page, page.paramsRead == 1);
    return result;
}

TransactionResult writeAllParams(ParamPage& page, ModelKind model) {
    if (!page.askYesNo(kMsgAskWrite)) return TransactionResult::Declined;
    beginTransaction(page, PullFirst::Yes);
    TransactionResult result = validateSlots(page, model);
    if (result == TransactionResult::Completed) result = sendActiveEntries(page, model);
    endTransaction(page, true);
    return result;
}

TransactionResult initializeParams(ParamPage& page, ModelKind model) {
    if (!page.askYesNo(kMsgAskInitialize)) return TransactionResult::Declined;
    beginTransaction(page, PullFirst::No);
    TransactionResult result = TransactionResult::Completed;
    switch (exchange(kInitializeRequest)) {
        case Exchange::TransmissionFailed:
            result = fail(page, TransactionResult::TransmissionFailed,
                          {kMsgInitializeTransmissionError});
            break;
        case Exchange::TimedOut:
            result = fail(page, TransactionResult::TimedOut, {kMsgInitializeTimeout});
            break;
        default:  // NG and malformed replies still read back what the driver now holds
            result = readEntries(page, model, ReadSelection::Shown, kPauseAfterWriteUs);
            break;
    }
    endTransaction(page, true);
    return result;
}

}  // namespace kovra
