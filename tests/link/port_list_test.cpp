/*
 * Checks the serial-port helpers and the port monitor: which kernel device paths count as ports,
 * how udev properties become a list entry and back into a port name, and how add and remove
 * notifications become events. Most cases feed plain strings to pure functions. The enumeration
 * and monitor tests touch the running system, and the monitor test checks only what it can when
 * starting fails.
 */
#include "link/port_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "link/port_monitor.h"

namespace kovra {
namespace {

TEST(PortList, OnlyHardwarePortsWithARealPortTypeCount) {
    // Each case pairs a device path and its port-type attribute, if any, with the verdict: USB
    // serial paths count with no type, a ttyS node counts with type 4 but not with type 0, and
    // virtual terminals and an empty path never count.
    const struct {
        const char* devpath;
        const char* portType;
        bool isPort;
    } cases[] = {
        {"/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/ttyUSB0/tty/ttyUSB0", nullptr, true},
        {"/devices/pci0000:00/0000:00:14.0/usb1/1-3/1-3:1.0/tty/ttyACM0", nullptr, true},
        {"/devices/pnp0/00:05/tty/ttyS0", "4", true},
        {"/devices/platform/serial8250/tty/ttyS7", "0", false},  // legacy node, no UART behind it
        {"/devices/virtual/tty/tty3", nullptr, false},
        {"/devices/virtual/tty/ptmx", nullptr, false},
        {"", nullptr, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isSerialPortDevice(c.devpath, c.portType), c.isPort) << c.devpath;
    }
}

TEST(PortList, EntryTextFromUdevProperties) {
    using Properties = std::map<std::string, std::string>;
    // Database names win over ID_VENDOR and ID_MODEL, underscores in the raw udev values read as
    // spaces, an empty database model falls back to ID_MODEL, and a missing vendor leaves only the
    // model.
    const struct {
        Properties properties;
        const char* entry;
    } cases[] = {
        {{{"ID_VENDOR_FROM_DATABASE", "Future Technology Devices International, Ltd"},
          {"ID_MODEL_FROM_DATABASE", "FT232 Serial (UART) IC"},
          {"ID_VENDOR", "FTDI"},
          {"ID_MODEL", "FT232R_USB_UART"}},
         "ttyUSB0 (Future Technology Devices International, Ltd FT232 Serial (UART) IC)"},
        {{{"ID_VENDOR", "Silicon_Labs"}, {"ID_MODEL", "CP2102_USB_to_UART_Bridge"}},
         "ttyUSB0 (Silicon Labs CP2102 USB to UART Bridge)"},
        {{{"ID_MODEL", "Driver_Port"}}, "ttyUSB0 (Driver Port)"},
        {{{"ID_MODEL_FROM_DATABASE", ""}, {"ID_MODEL", "Board"}}, "ttyUSB0 (Board)"},
        {{}, "ttyUSB0"},  // nothing describes it: the bare name
    };
    for (const auto& c : cases) {
        // The lookup answers from the case's map: an absent key gives nullptr, and the returned
        // pointer stays valid because c.properties outlives the call.
        const std::string description = portDescription([&](const char* key) -> const char* {
            const auto found = c.properties.find(key);
            return found == c.properties.end() ? nullptr : found->second.c_str();
        });
        const std::string entry = portEntryText("ttyUSB0", description);
        EXPECT_EQ(entry, c.entry);
        // The name must come back even when the description itself holds parentheses, as in the
        // first case.
        EXPECT_EQ(portNameOfEntry(entry), "ttyUSB0");
    }
    EXPECT_EQ(portNameOfEntry(""), "");
}

TEST(PortList, MachinePortsAreDeviceNodesAndNeverTerminalsOrConsoles) {
    // The pre-filled entry would fail the stat check below if enumeratePorts kept it, and the
    // returned count must match the vector's size.
    std::vector<std::string> entries{"left over"};
    const int count = enumeratePorts(entries);
    EXPECT_EQ(count, static_cast<int>(entries.size()));
    for (const std::string& entry : entries) {
        const std::string name = portNameOfEntry(entry);
        struct stat info {};
        EXPECT_EQ(stat(("/dev/" + name).c_str(), &info), 0) << entry;
        EXPECT_TRUE(S_ISCHR(info.st_mode)) << entry;
        EXPECT_FALSE(name.starts_with("pts") || name == "ptmx" || name == "console") << entry;
        // Rules out numbered virtual consoles such as tty3, while ttyS0 and ttyUSB0 pass because
        // their fourth character is a letter.
        EXPECT_FALSE(name.size() > 3 && name.starts_with("tty") && std::isdigit(name[3])) << entry;
    }
}

TEST(PortMonitor, NotificationsAboutPortsBecomeEvents) {
    const char* usb = "/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/ttyUSB0/tty/ttyUSB0";
    // Only add and remove of a real port become events; other actions, a null action and non-port
    // devices yield nothing, even on add.
    const struct {
        const char* action;
        const char* devpath;
        const char* portType;
        std::optional<PortAction> expected;
    } cases[] = {
        {"add", usb, nullptr, PortAction::Added},
        {"remove", usb, nullptr, PortAction::Removed},
        {"change", usb, nullptr, std::nullopt},
        {"bind", usb, nullptr, std::nullopt},
        {"add", "/devices/virtual/tty/tty5", nullptr, std::nullopt},
        {"add", "/devices/platform/serial8250/tty/ttyS9", "0", std::nullopt},
        {nullptr, usb, nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto event = portEventFrom(c.action, "ttyUSB0", c.devpath, c.portType);
        // ASSERT ends the case before *c.expected is read when the presence check fails.
        ASSERT_EQ(event.has_value(), c.expected.has_value()) << (c.action ? c.action : "null");
        if (event) {
            EXPECT_EQ(event->action, *c.expected);
            EXPECT_EQ(event->name, "ttyUSB0");
        }
    }
}

TEST(PortMonitor, WithoutNotificationsReceiveReturnsNothing) {
    PortMonitor monitor;
    EXPECT_EQ(monitor.fd(), -1);
    EXPECT_FALSE(monitor.receive());
    // start can fail where no notification source is reachable, so the fd check and the second
    // receive run only after a successful start; a blocking receive would hang the test here.
    if (monitor.start()) {
        EXPECT_GE(monitor.fd(), 0);
        EXPECT_FALSE(monitor.receive());  // nothing pending: returns at once
    }
}

}  // namespace
}  // namespace kovra
