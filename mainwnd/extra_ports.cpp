/*
 * Resolves a port-list name against the extra ports: the path of the extra port with that exact
 * name, otherwise the name unchanged.
 */
#include "mainwnd/extra_ports.h"

namespace kovra {

const ExtraPort* findExtraPort(const std::string& portName,
                               const std::vector<ExtraPort>& extraPorts) {
    for (const ExtraPort& port : extraPorts) {
        // With duplicate names, the first entry in the vector wins.
        if (port.name == portName) return &port;
    }
    return nullptr;
}

std::string portToOpen(const std::string& portName, const std::vector<ExtraPort>& extraPorts) {
    const ExtraPort* extra = findExtraPort(portName, extraPorts);
    return extra ? extra->path : portName;
}

}  // namespace kovra
