// Arrival and removal of serial ports, from udev's netlink source ("udev", not "kernel": its
// events come after the device node exists). The user-interface thread watches fd() and calls
// receive() when it becomes readable.
#pragma once

#include <optional>
#include <string>

#include "link/udev_handles.h"

namespace kovra {

enum class PortAction { Added, Removed };

struct PortEvent {
    PortAction action;
    std::string name;  // the port name, as in the port list
};

// What a udev notification means for the port list: an added or removed serial port, or nothing
// (other actions, other tty devices). Any argument may be null.
std::optional<PortEvent> portEventFrom(const char* action, const char* sysname, const char* devpath,
                                       const char* portType);

class PortMonitor {
public:
    // Subscribes to "tty" events; false when udev cannot be reached.
    bool start();
    // The descriptor to watch for readability; -1 before a successful start.
    int fd() const;
    // Takes one pending notification; empty when none is pending or it is not about a port.
    std::optional<PortEvent> receive();

private:
    UdevPtr udev_;
    UdevMonitorPtr monitor_;
};

}  // namespace kovra
