/*
 * Turns udev netlink notifications into port arrivals and removals. start creates the context and
 * a monitor filtered to the tty subsystem, fd exposes its descriptor for polling, and receive
 * takes one device and maps it through portEventFrom, using the same serial-port test as the port
 * list. fd and receive yield nothing until start has succeeded.
 */
#include "link/port_monitor.h"

#include <string_view>

#include "link/port_list.h"

namespace kovra {

std::optional<PortEvent> portEventFrom(const char* action, const char* sysname, const char* devpath,
                                       const char* portType) {
    if (action == nullptr || sysname == nullptr || devpath == nullptr) return std::nullopt;
    if (!isSerialPortDevice(devpath, portType)) return std::nullopt;
    const std::string_view what(action);
    if (what == "add") return PortEvent{PortAction::Added, sysname};
    if (what == "remove") return PortEvent{PortAction::Removed, sysname};
    return std::nullopt;
}

bool PortMonitor::start() {
    udev_.reset(udev_new());
    if (!udev_) return false;
    monitor_.reset(udev_monitor_new_from_netlink(udev_.get(), "udev"));
    if (!monitor_ ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor_.get(), "tty", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor_.get()) < 0) {
        monitor_.reset();
        return false;
    }
    return true;
}

int PortMonitor::fd() const { return monitor_ ? udev_monitor_get_fd(monitor_.get()) : -1; }

std::optional<PortEvent> PortMonitor::receive() {
    if (!monitor_) return std::nullopt;
    // The device handle lives until return; portEventFrom copies the sysname into the event's
    // string first, so the event outlives it.
    const UdevDevicePtr device(udev_monitor_receive_device(monitor_.get()));
    if (!device) return std::nullopt;
    // On removal the sysfs entry is gone and "type" reads as null; the path still tells.
    return portEventFrom(
        udev_device_get_action(device.get()), udev_device_get_sysname(device.get()),
        udev_device_get_devpath(device.get()), udev_device_get_sysattr_value(device.get(), "type"));
}

}  // namespace kovra
