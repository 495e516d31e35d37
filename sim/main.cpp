// kovra-sim: the simulated driver on a pseudo-terminal, for trying the program without hardware.
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "shell/version_notice.h"
#include "sim/sim_command_line.h"
#include "sim/simulated_port.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;

// A symlink left behind by an earlier run that was killed is replaced; anything else at the
// path is not ours to remove.
bool makePortLink(const std::string& linkPath, const std::string& portPath) {
    struct stat info {};
    if (lstat(linkPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) unlink(linkPath.c_str());
    return symlink(portPath.c_str(), linkPath.c_str()) == 0;
}

// Removes the link only while it still points to this run's port.
void removePortLink(const std::string& linkPath, const std::string& portPath) {
    char target[PATH_MAX];
    const ssize_t length = readlink(linkPath.c_str(), target, sizeof target - 1);
    if (length >= 0 && std::string(target, static_cast<std::size_t>(length)) == portPath) {
        unlink(linkPath.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kovra::sim;
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const SimCommandLine commandLine = parseSimCommandLine(arguments);
    if (commandLine.status == CommandLineStatus::Help) {
        std::fputs(simUsageText().c_str(), stdout);
        return 0;
    }
    if (commandLine.status == CommandLineStatus::Version) {
        kovra::printVersion("kovra-sim");
        return 0;
    }
    if (commandLine.status == CommandLineStatus::Invalid) {
        std::fprintf(stderr, "kovra-sim: %s\nTry 'kovra-sim --help'.\n", commandLine.error.c_str());
        return kExitUsage;
    }

    // Blocked before the driver's thread starts, so that only the sigwait below takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const SimulatedPortOpen opened = openSimulatedPort(commandLine.options);
    if (!opened.port) {
        std::fprintf(stderr, "kovra-sim: cannot set up a pseudo-terminal: %s\n",
                     std::strerror(opened.systemError));
        return kExitFailure;
    }
    const std::string& portPath = opened.port->path();
    if (!commandLine.linkPath.empty() && !makePortLink(commandLine.linkPath, portPath)) {
        std::fprintf(stderr, "kovra-sim: cannot make the link %s: %s\n",
                     commandLine.linkPath.c_str(), std::strerror(errno));
        return kExitFailure;
    }
    std::printf("%s\n", portPath.c_str());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    if (!commandLine.linkPath.empty()) removePortLink(commandLine.linkPath, portPath);
    return 0;
}
