// A Parameter Settings page without a window, for the command line and the benchmarks: the slot
// texts are the only edit boxes, there are no buttons to switch, and every question counts as
// answered Yes, since running the command was the user's answer.
#pragma once

#include "params/param_page.h"

namespace kovra {

class HeadlessParamPage : public ParamPage {
public:
    void pullTexts() override {}
    void pushTexts() override {}
    void enableButton(ParamButton, bool) override {}
    bool askYesNo(int) override { return true; }
};

}  // namespace kovra
