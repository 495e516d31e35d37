#include "mainwnd/extra_ports.h"

namespace kovra {

std::string portToOpen(const std::string& portName, const std::vector<ExtraPort>& extraPorts) {
    for (const ExtraPort& port : extraPorts) {
        if (port.name == portName) return port.path;
    }
    return portName;
}

}  // namespace kovra
