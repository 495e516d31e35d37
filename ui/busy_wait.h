// A blocking wait on the user-interface thread (connecting, disconnecting, a parameter
// transaction). No event is handled until it ends, so for as long as a BusyWait lives the pointer
// is the busy cursor over every window, and what the handler changed just before (buttons it
// disabled, a pressed toggle) is painted when the wait starts instead of after it.
#pragma once

class QWidget;

namespace kovra::ui {

class BusyWait {
public:
    // `window`: any widget of the window to paint now.
    explicit BusyWait(QWidget* window);
    ~BusyWait();
    BusyWait(const BusyWait&) = delete;
    BusyWait& operator=(const BusyWait&) = delete;
};

}  // namespace kovra::ui
