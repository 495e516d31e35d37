// Owning handles for libudev objects, released with their own unref call.
#pragma once

#include <libudev.h>

#include <memory>

namespace kovra {

template <typename T, T* (*Release)(T*)>
struct UdevRelease {
    void operator()(T* object) const { Release(object); }
};

using UdevPtr = std::unique_ptr<udev, UdevRelease<udev, udev_unref>>;
using UdevEnumeratePtr =
    std::unique_ptr<udev_enumerate, UdevRelease<udev_enumerate, udev_enumerate_unref>>;
using UdevDevicePtr = std::unique_ptr<udev_device, UdevRelease<udev_device, udev_device_unref>>;
using UdevMonitorPtr = std::unique_ptr<udev_monitor, UdevRelease<udev_monitor, udev_monitor_unref>>;

}  // namespace kovra
