/*
 * Answers --help with a fixed usage text and --version through printVersion. It scans the
 * arguments after the program name in order, so the first of the two found wins and the rest are
 * not looked at.
 */
#include "app/standard_options.h"

#include <cstdio>

#include "shell/version_notice.h"

namespace kovra {

namespace {

// The text is printed as written. The wait time, options and paths it states are not taken from
// the constants or code they describe, so it must be changed alongside them.
constexpr char kUsage[] =
    "Usage: kovra [--demo] [--extra-port PATH]...\n"
    "The service tool for the dual-axis motor driver: runs both motors by hand, shows the\n"
    "driver's status, I/O, speeds, currents and voltages, records waveforms, reads, writes and\n"
    "initialises its parameters, keeps parameter sets in .mon files and logs the exchange.\n"
    "The interface is in English or Japanese; a language change restarts the program.\n"
    "\n"
    "Options:\n"
    "  --demo                   also list a simulated driver as port \"SIM0\"\n"
    "  --extra-port PATH        also list PATH, such as a pseudo-terminal, as a port\n"
    "                           (repeatable)\n"
    "  -waitterminate PID       first wait up to 10 s for the instance PID to end (a\n"
    "                           language change starts the new instance with it; it may\n"
    "                           also be written /waitterminate)\n"
    "  --help                   show this text and exit\n"
    "  --version                show the version and exit\n"
    "Other arguments are ignored.\n"
    "\n"
    "Opening a serial adapter needs membership of the group that owns it (dialout on\n"
    "Debian).\n"
    "\n"
    "Exit status:\n"
    "  0   the window was closed, or the previous instance did not end within 10 s\n"
    "\n"
    "Files:\n"
    "  ~/.config/VARNHOLT/Kovra.conf   the profile: model, port, language, log folder and\n"
    "                                  the pages' settings, read at start, written at the end\n"
    "  ~/.local/share/Kovra/           the default folder of the communication logs\n"
    "  ../lib/kovra/Kovra_JPN.so       the Japanese resource library, from the program's\n"
    "                                  folder (in a build tree: beside the program)\n"
    "\n"
    "Environment:\n"
    "  XDG_CONFIG_HOME   the folder of the profile instead of ~/.config\n"
    "  XDG_DATA_HOME     the folder of the default log folder instead of ~/.local/share\n";

}  // namespace

bool answerStandardOption(const std::vector<std::string>& args) {
    // Starting at 1 means the program name is never read as an option. With "--help --version",
    // only the help is printed.
    for (std::size_t i = 1; i < args.size(); ++i) {
        // Only exact matches count: "-help" and "--help=x" are left alone like any other argument.
        if (args[i] == "--help") {
            // fputs adds no newline of its own; the text already ends with one.
            std::fputs(kUsage, stdout);
            return true;
        }
        if (args[i] == "--version") {
            // The name passed is fixed rather than taken from args[0], so the output is the same
            // however the program was started.
            printVersion("kovra");
            return true;
        }
    }
    return false;
}

}  // namespace kovra
