// A simulated driver on a fresh pseudo-terminal: the program (or a test) opens path() like a
// serial device, and the driver answers on the master side until this object is destroyed.
#pragma once

#include <memory>
#include <string>

#include "sim/sim_driver.h"

namespace kovra::sim {

class SimulatedPort {
public:
    // Takes over `masterFd` (already in raw mode on the far end) and starts the driver on it.
    SimulatedPort(int masterFd, std::string path, SimOptions options);
    // Stops and joins the driver, then closes the master.
    ~SimulatedPort();
    SimulatedPort(const SimulatedPort&) = delete;
    SimulatedPort& operator=(const SimulatedPort&) = delete;

    // The terminal's device path, e.g. "/dev/pts/3".
    const std::string& path() const { return path_; }
    // See SimDriver::useModel.
    void useModel(ModelKind model) { driver_->useModel(model); }

private:
    int masterFd_;
    std::string path_;
    std::unique_ptr<SimDriver> driver_;
};

struct SimulatedPortOpen {
    std::unique_ptr<SimulatedPort> port;  // null when the terminal could not be set up
    int systemError = 0;                  // errno of the failing call
};

// Opens a pseudo-terminal pair, puts it in raw mode and starts the driver on it.
SimulatedPortOpen openSimulatedPort(const SimOptions& options);

}  // namespace kovra::sim
