// The serial ports present on the machine, for the port combo box.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kovra {

// Fills `entries` with one text per port, "name" or "name (description)", in the system's order,
// and returns their count (0 when there are none). Nothing is opened to find them.
int enumeratePorts(std::vector<std::string>& entries);

// The port name of an entry: the text before the first space.
std::string portNameOfEntry(const std::string& entry);

// Whether a device of the "tty" subsystem is a serial port. Hardware ports hang below a bus or
// platform device; pseudo-terminals, consoles and the like live under "/devices/virtual/". The
// path test also holds for a removal, when the parent is already gone from sysfs. A UART of the
// serial core reports its port type as text, "0" (unknown) for the legacy nodes that have no
// hardware behind them; `portType` is null when the device has no such attribute (USB, ACM).
bool isSerialPortDevice(std::string_view devpath, const char* portType);

// The description of a port from its udev properties (`property` returns null for a missing
// one): vendor and model, from the hardware database where it knows them, underscores shown as
// blanks. Empty when nothing describes the port.
std::string portDescription(const std::function<const char*(const char*)>& property);

// "name" or, with a description, "name (description)".
std::string portEntryText(const std::string& name, const std::string& description);

}  // namespace kovra
