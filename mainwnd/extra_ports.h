// Ports that the port list shows beside the machine's serial ports: the demo mode's simulated
// driver and device paths given on the command line. Pseudo-terminals have no parent device, so
// the system's list never shows them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "link/model_facts.h"

namespace kovra {

struct ExtraPort {
    std::string name;         // the entry's port name, e.g. "SIM0"; a path names itself
    std::string description;  // shown in brackets after the name; may be empty
    std::string path;         // the device opened when the entry is connected
    // Told the selected model just before Connect opens the port: the simulated driver becomes
    // a driver of that model. Empty for a real device.
    std::function<void(ModelKind)> beforeConnect = {};
};

// The extra port of that name, or nothing for a port of the machine.
const ExtraPort* findExtraPort(const std::string& portName,
                               const std::vector<ExtraPort>& extraPorts);

// The device to open for a port name taken from the port list: the path of the extra port of
// that name, or the name itself (openLink makes "/dev/" + name of it).
std::string portToOpen(const std::string& portName, const std::vector<ExtraPort>& extraPorts);

}  // namespace kovra
