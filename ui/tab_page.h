// A page of the main window's tab control. The main window shows exactly one page at a time;
// showing a page starts its refresh timer and hiding it stops it.
#pragma once

#include "ui/template_window.h"

namespace kovra::ui {

class TabPage : public TemplatePage {
public:
    using TemplatePage::TemplatePage;

    // Shows or hides the page and starts or stops its refresh timer.
    virtual void ShowPage(bool show) = 0;
};

}  // namespace kovra::ui
