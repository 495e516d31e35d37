// kovra-cli: the link without the window, for scripts and for checking a driver quickly.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "link/model_facts.h"
#include "shell/version_notice.h"

namespace {

// MODELS and MODEL0 stand for the --model words of the model rows (usageText fills them in).
constexpr const char* kUsage =
    "Usage: kovra-cli COMMAND [options]\n"
    "Links to the dual-axis motor driver on a serial port without the window: runs the motors,\n"
    "prints the driver's state, captures waveforms and keeps parameter sets in files.\n"
    "\n"
    "Commands:\n"
    "  ports                     list the serial ports\n"
    "  monitor                   run the cyclic exchange and print the driver's state\n"
    "  capture                   one triggered waveform capture, written as CSV\n"
    "  capture --list-signals    the signal indices, names and kinds (takes --model)\n"
    "  decode LOG                a communication log as CSV, one row per cycle\n"
    "  params read               read every readable parameter and save the set\n"
    "  params write              write a saved set to the driver\n"
    "  params init               restore the driver's factory values and read them back\n"
    "\n"
    "Options of monitor and capture:\n"
    "  --port PATH               the port: a name such as ttyUSB0, or a device path\n"
    "  --operation               switch Operation on\n"
    "  --brake-release           switch Brake release on\n"
    "  --error-reset             switch Error reset on\n"
    "  --speed1 RPM              Motor1's speed, -3000 to 3000 (default 0)\n"
    "  --speed2 RPM              Motor2's speed, -3000 to 3000 (default 0)\n"
    "  --log FOLDER              write the communication log into FOLDER\n"
    "  --seconds S               monitor: end after S seconds (default: at Ctrl-C)\n"
    "\n"
    "Options of capture (it sends the motion options once the capture is armed):\n"
    "  --model MODELS            the driver model family (default MODEL0)\n"
    "  --ch1 N                   signal index 0 to 46 on channel 1 (default: off)\n"
    "  --ch2 N                   the same for channel 2\n"
    "  --ch3 N                   the same for channel 3\n"
    "  --ch4 N                   the same for channel 4\n"
    "  --trigger-channel 0..4    the channel whose signal releases the capture (default\n"
    "                            0: free run)\n"
    "  --trigger-level rising|falling|high|low\n"
    "                            what of the trigger channel releases it (default rising)\n"
    "  --time-scale 30ms|300ms|600ms|900ms|1200ms\n"
    "                            the window's width, 10 to 400 samples (default 30ms)\n"
    "  --timeout S               wait S seconds for the trigger (default 10)\n"
    "  --csv FILE                write the CSV to FILE (default: standard output)\n"
    "\n"
    "Options of monitor only:\n"
    "  --csv FILE                write one row per cycle to FILE as the cycles come, the\n"
    "                            rows decode makes; FILE must not exist yet\n"
    "  --append                  add the rows to an existing FILE of the same model\n"
    "  --model MODELS            the model family the rows name (default MODEL0)\n"
    "\n"
    "Options of decode:\n"
    "  --model MODELS            the driver model family, naming the position columns\n"
    "                            (default MODEL0)\n"
    "  --csv FILE                write the rows to FILE (default: standard output)\n"
    "A line that cannot be read is counted, by why, on standard error; with no row at\n"
    "all, nothing is written and the exit status is 9.\n"
    "\n"
    "Options of params:\n"
    "  --port PATH               the port, as above\n"
    "  --model MODELS            the driver model family (required)\n"
    "  --save FILE               read, init: save the set as a .mon parameter file\n"
    "                            (required for read)\n"
    "  --load FILE               write: the .mon file to write; only a whole set is taken\n"
    "  --dry-run                 write: show each value in the driver beside the one to\n"
    "                            write, and write nothing\n"
    "\n"
    "Options of every command:\n"
    "  --help                    show this text and exit\n"
    "  --version                 show the version and exit\n"
    "\n"
    "Opening a serial adapter needs membership of the group that owns it (dialout on\n"
    "Debian).\n"
    "\n"
    "Exit status:\n"
    "  0   done\n"
    "  1   the driver refused or did not answer\n"
    "  2   bad command line\n"
    "  3   no such port\n"
    "  4   port busy: another program holds it\n"
    "  5   permission denied\n"
    "  6   port unusable\n"
    "  7   the log file could not be opened\n"
    "  8   link lost, or the driver stopped answering (2 s without telemetry)\n"
    "  9   a file could not be read or written, or is not a whole parameter set\n"
    "  10  no trigger within the time-out\n"
    "  11  interrupted by Ctrl-C, SIGTERM or SIGHUP (capture, params)\n"
    "\n"
    "Ctrl-C, SIGTERM and SIGHUP (the terminal or SSH session gone) end a run as\n"
    "Disconnect does: the link closes with its frames, then monitor exits 0, capture\n"
    "and params exit 11. When standard output goes away (a reader that quits), the run\n"
    "ends the same way and exits 1.\n"
    "\n"
    "Files:\n"
    "  FOLDER/*.log   the communication log that --log writes, one file per link\n";

// Searches the whole text again after each replacement, until the mark no longer occurs.
void replaceAll(std::string& text, std::string_view mark, const std::string& words) {
    for (std::size_t at; (at = text.find(mark)) != std::string::npos;) {
        text.replace(at, mark.size(), words);
    }
}

// Builds the help text from kUsage, taking the model words from the model table at run time
// instead of from fixed text.
std::string usageText() {
    std::string text = kUsage;
    // MODELS is followed by the description column: the words take the mark's width, and the
    // spaces after it keep the column in place.
    constexpr std::string_view kModelsMark = "MODELS   ";
    // Joins the --model words with "|", like the other one-of lists in the usage, such as
    // rising|falling|high|low.
    std::string models = kovra::modelOptionWords("|");
    // Pads with spaces to at least the nine characters of the mark. For example, 5-character words
    // get 4 spaces, keeping the description column in place. Words longer than the mark push that
    // line's description to the right.
    models.resize(std::max(models.size(), kModelsMark.size()), ' ');
    replaceAll(text, kModelsMark, models);
    // MODEL0 becomes the option name of the kModelRx11 row, the model that monitor falls back to
    // when --model is absent.
    replaceAll(text, "MODEL0", kovra::kModelFacts[kovra::kModelRx11].optionName);
    return text;
}

// --help and --version are answered wherever they stand, before anything else is looked at.
const char* standardOption(int argc, char** argv) {
    // Starting at index 1 skips the program name. The first match wins, so "--version --help"
    // prints the version.
    for (int i = 1; i < argc; ++i) {
        // -h is taken as --help, although the usage lists only the long form.
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0 ||
            std::strcmp(argv[i], "--version") == 0) {
            return argv[i];
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kovra::cli;
    // This runs before the command word is read. So "kovra-cli --help", "kovra-cli monitor --help"
    // and even an unknown command followed by --help all print and exit 0.
    if (const char* option = standardOption(argc, argv)) {
        if (std::strcmp(option, "--version") == 0) {
            // Any other match is --help or -h, and both print the usage text.
            kovra::printVersion("kovra-cli");
        } else {
            std::fputs(usageText().c_str(), stdout);
        }
        return kExitOk;
    }
    // With only the program name there is no command. usageError then gets an empty command name,
    // as it does for an unknown command.
    if (argc < 2) return usageError("", "missing command");
    const std::string command = argv[1];
    if (command == "params") {
        // params reads its action from argv[2], so its options start at index 3. For example,
        // "params read --port ttyUSB0" hands CliArgs the list from --port on.
        CliArgs args(argc, argv, 3);
        // A missing action reaches runParams as the empty string, which is rejected as not read,
        // write or init.
        return runParams(args, argc > 2 ? argv[2] : "");
    }
    // Every other command's options start right after the command word.
    CliArgs args(argc, argv, 2);
    if (command == "ports") return runPorts(args);
    if (command == "monitor") return runMonitor(args);
    if (command == "capture") return runCapture(args);
    if (command == "decode") return runDecode(args);
    return usageError("", "unknown command \"" + command + "\"");
}
