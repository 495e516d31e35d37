// What parameter access and the parameter file need of the Parameter Settings page. The window
// page implements it; the command line and the tests bring their own, so all drive the same
// transactions.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "params/param_messages.h"
#include "params/param_tables.h"

namespace kovra {

// The page's buttons that the transactions switch: File "Read" and "Save", Main "Read", "Write"
// and "Initialize". The window's page maps them to its controls.
enum class ParamButton { FileRead, FileSave, Read, Write, Initialize };
inline constexpr ParamButton kAllParamButtons[] = {ParamButton::FileRead, ParamButton::FileSave,
                                                   ParamButton::Read, ParamButton::Write,
                                                   ParamButton::Initialize};

class ParamPage {
public:
    virtual ~ParamPage() = default;

    // One text per page slot; pull fills them from the edit boxes, push copies them back.
    std::array<std::string, kPageSlotCount> slotTexts;
    // Values the file loader hands over in slot order (only the first 38 are used).
    std::array<int32_t, kParamCount> shownValues{};
    int32_t paramsRead = 0;  // 1 after a Read ran through the whole table
    int32_t fileLoaded = 0;  // 1 after a parameter file was loaded

    virtual void pullTexts() = 0;
    virtual void pushTexts() = 0;
    virtual void enableButton(ParamButton button, bool enabled) = 0;
    // A modal Yes/No question; true only for Yes.
    virtual bool askYesNo(int stringId) = 0;
    // A modal message with an OK button.
    virtual void showMessage(const ParamMessage& message) = 0;
    // A parameter was read (or read back) or written and the driver accepted it. The window
    // shows progress through its edit boxes instead; the command line prints it.
    virtual void parameterDone(int /*address*/, int32_t /*value*/) {}
    // A read reply came garbled: the entry keeps the value it had. The window shows what it has;
    // the command line must not save a set that holds such a value.
    virtual void parameterUnread(int /*address*/) {}
    // From the moment the buttons are disabled until the transaction ends, the thread is blocked
    // in waits: the window shows it is busy and paints the disabled buttons first.
    virtual void busyWaitStarts() {}
    virtual void busyWaitEnds() {}
    // The user asked to leave (the command line's Ctrl-C): a transaction sends no further
    // request and ends as after a failure, without a message, so the link can close as usual.
    virtual bool leaveRequested() { return false; }
};

}  // namespace kovra
