/*
 * Lists the machine's serial ports by scanning udev's tty devices, keeping those
 * isSerialPortDevice accepts and turning each into a combo-box entry of its kernel name plus a
 * vendor and model description. The description code takes the property lookup as a function, so
 * any source of udev-style properties can feed it. portNameOfEntry undoes portEntryText by cutting
 * at the first space.
 */
#include "link/port_list.h"

#include <algorithm>

#include "link/udev_handles.h"

namespace kovra {

namespace {

// The preferred key wins unless it is missing or empty; with both missing the result is empty.
// Example: a fallback value "Some_Maker" becomes "Some Maker".
std::string firstProperty(const std::function<const char*(const char*)>& property,
                          const char* preferred, const char* fallback) {
    const char* value = property(preferred);
    if (value == nullptr || *value == '\0') value = property(fallback);
    std::string text = value != nullptr ? value : "";
    // udev's own ID_* values encode blanks as underscores.
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

}  // namespace

bool isSerialPortDevice(std::string_view devpath, const char* portType) {
    if (devpath.empty() || devpath.starts_with("/devices/virtual/")) return false;
    return portType == nullptr || std::string_view(portType) != "0";
}

std::string portDescription(const std::function<const char*(const char*)>& property) {
    const std::string vendor = firstProperty(property, "ID_VENDOR_FROM_DATABASE", "ID_VENDOR");
    const std::string model = firstProperty(property, "ID_MODEL_FROM_DATABASE", "ID_MODEL");
    // With one part empty the other stands alone with no stray blank; with both empty the entry
    // becomes the bare name.
    if (vendor.empty() || model.empty()) return vendor + model;
    return vendor + " " + model;
}

std::string portEntryText(const std::string& name, const std::string& description) {
    return description.empty() ? name : name + " (" + description + ")";
}

// With no space, find gives npos and substr keeps the whole entry, so a bare name comes back
// unchanged.
std::string portNameOfEntry(const std::string& entry) { return entry.substr(0, entry.find(' ')); }

int enumeratePorts(std::vector<std::string>& entries) {
    // Cleared first, so every early failure below returns 0 with an empty list.
    entries.clear();
    UdevPtr context(udev_new());
    if (!context) return 0;
    UdevEnumeratePtr scan(udev_enumerate_new(context.get()));
    if (!scan || udev_enumerate_add_match_subsystem(scan.get(), "tty") < 0 ||
        udev_enumerate_scan_devices(scan.get()) < 0) {
        return 0;
    }
    udev_list_entry* item = nullptr;
    udev_list_entry_foreach(item, udev_enumerate_get_list_entry(scan.get())) {
        UdevDevicePtr device(
            udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(item)));
        if (!device) continue;
        const char* devpath = udev_device_get_devpath(device.get());
        // The port type comes from sysfs; opening the node to ask would disturb whatever uses it.
        const char* portType = udev_device_get_sysattr_value(device.get(), "type");
        if (devpath == nullptr || !isSerialPortDevice(devpath, portType)) continue;
        const std::string description = portDescription(
            [&](const char* key) { return udev_device_get_property_value(device.get(), key); });
        entries.push_back(portEntryText(udev_device_get_sysname(device.get()), description));
    }
    return static_cast<int>(entries.size());
}

}  // namespace kovra
