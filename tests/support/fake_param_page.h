// A Parameter Settings page without a window: edit boxes as plain texts, buttons as flags, and
// every message and question recorded. Questions are answered with `answerYes`.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "link/link_flags.h"
#include "params/param_page.h"

namespace kovra::test {

class FakeParamPage : public ParamPage {
public:
    FakeParamPage() {
        editBoxes.fill("0");
        slotTexts.fill("0");
        for (ParamButton button : kAllParamButtons) buttons[button] = true;
    }

    void pullTexts() override { slotTexts = editBoxes; }
    void pushTexts() override {
        editBoxes = slotTexts;
        ++pushCount;
    }
    void enableButton(ParamButton button, bool enabled) override { buttons[button] = enabled; }
    bool askYesNo(int stringId) override {
        questions.push_back(stringId);
        return answerYes;
    }
    void showMessage(const ParamMessage& message) override {
        messages.push_back(message);
        if (cyclicPaused.load() != 0) ++messagesWhilePaused;
    }

    std::array<std::string, kPageSlotCount> editBoxes;
    std::map<ParamButton, bool> buttons;
    std::vector<ParamMessage> messages;
    std::vector<int> questions;
    bool answerYes = true;
    int pushCount = 0;
    int messagesWhilePaused = 0;  // shown while the driver got no motion commands
};

// Both tables start each test as the program starts: every value 0.
inline void clearParamValues() {
    for (ParamDef& entry : paramDefs) entry.value = 0;
}

}  // namespace kovra::test
