// The program's own options besides the restart switch, for trying it without a driver:
//   --demo               a simulated driver on a pseudo-terminal, listed as port "SIM0"
//   --extra-port PATH    list a device path as a port (repeatable), e.g. a pseudo-terminal
// Without them the program runs exactly as it would on a machine with real ports.
#pragma once

#include <QStringList>
#include <string>
#include <vector>

namespace kovra {

struct LaunchOptions {
    bool demo = false;
    std::vector<std::string> extraPorts;

    // The same options as arguments again, for the instance a language change starts.
    QStringList arguments() const;
};

// `args` is the whole argument list, the program first; arguments it does not know are left to
// the restart switch and to Qt.
LaunchOptions parseLaunchOptions(const std::vector<std::string>& args);

}  // namespace kovra
