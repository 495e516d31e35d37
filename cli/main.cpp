// kovra-cli: the link without the window, for scripts and for checking a driver quickly.
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/commands.h"
#include "cli/exit_codes.h"

namespace {

constexpr const char* kUsage =
    "usage: kovra-cli COMMAND [options]\n"
    "\n"
    "  ports                          list the serial ports\n"
    "  monitor --port PATH            run the cyclic exchange and print the driver's state\n"
    "          [--operation] [--brake-release] [--error-reset]\n"
    "          [--speed1 RPM] [--speed2 RPM]   -3000 to 3000, default 0\n"
    "          [--seconds S]                   end after S seconds (default: Ctrl-C)\n"
    "          [--log FOLDER]                  write the communication log into FOLDER\n"
    "  capture --port PATH [--model rx11|rx12] one triggered waveform capture as CSV\n"
    "          [--ch1 N] [--ch2 N] [--ch3 N] [--ch4 N]   signal index 0 to 46 per channel\n"
    "          [--trigger-channel 0..4]        0 (default): free run\n"
    "          [--trigger-level rising|falling|high|low]\n"
    "          [--time-scale 30ms|300ms|600ms|900ms|1200ms]   10 to 400 samples wide\n"
    "          [--timeout S]                   wait S seconds for the trigger (default 10)\n"
    "          [--csv FILE]                    write the CSV to FILE (default: stdout)\n"
    "          [--log FOLDER] and monitor's motion options, sent once the capture is armed\n"
    "  capture --list-signals [--model rx11|rx12]   the signal indices, names and kinds\n"
    "  params read  --port PATH --model rx11|rx12 --save FILE\n"
    "  params write --port PATH --model rx11|rx12 --load FILE [--dry-run]\n"
    "  params init  --port PATH --model rx11|rx12 [--save FILE]\n"
    "                                 read, write or initialise the driver's parameters;\n"
    "                                 FILE is a .mon parameter file; write takes only a\n"
    "                                 whole set, and --dry-run shows each value in the\n"
    "                                 driver beside the one to write, writing nothing\n"
    "\n"
    "PATH is a port name such as ttyUSB0 or a device path such as /dev/pts/3.\n"
    "Exit codes: 0 done, 1 driver failure, 2 usage, 3 no such port, 4 port busy,\n"
    "5 permission denied, 6 port unusable, 7 log file failed, 8 link lost,\n"
    "9 file failed or not a whole parameter set, 10 no trigger within the time-out,\n"
    "11 interrupted by Ctrl-C.\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace kovra::cli;
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fputs(kUsage, argc < 2 ? stderr : stdout);
        return argc < 2 ? kExitUsage : kExitOk;
    }
    const std::string command = argv[1];
    if (command == "params") {
        CliArgs args(argc, argv, 3);
        return runParams(args, argc > 2 ? argv[2] : "");
    }
    CliArgs args(argc, argv, 2);
    if (command == "ports") return runPorts(args);
    if (command == "monitor") return runMonitor(args);
    if (command == "capture") return runCapture(args);
    std::fprintf(stderr, "kovra-cli: unknown command \"%s\"\n\n%s", argv[1], kUsage);
    return kExitUsage;
}
