// kovra-cli ports: the serial ports the program's port list would offer.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "link/port_list.h"

namespace kovra::cli {

int runPorts(CliArgs& args) {
    if (const std::string error = args.error(); !error.empty()) return usageError("ports", error);
    std::vector<std::string> entries;
    if (enumeratePorts(entries) == 0) {
        std::puts("No serial ports found.");
        return kExitOk;
    }
    for (const auto& entry : entries) std::puts(entry.c_str());
    return kExitOk;
}

}  // namespace kovra::cli
