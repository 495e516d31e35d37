// kovra-cli params read|write|init: the Parameter Settings page's transactions without the
// window. The link runs as Connect opens it, with no control bits and both speeds 0, and closes
// as Disconnect does, also on Ctrl-C.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/english_strings.h"
#include "cli/exit_codes.h"
#include "cli/link_session.h"
#include "cli/output_file.h"
#include "cli/stop_signal.h"
#include "link/language_index.h"
#include "link/model_facts.h"
#include "link/serial_link.h"
#include "params/cp932.h"
#include "params/headless_param_page.h"
#include "params/param_access.h"
#include "params/param_file.h"
#include "params/param_messages.h"
#include "params/param_page.h"
#include "params/param_reply_parser.h"
#include "resources/en/resource_ids.h"

namespace kovra::cli {

namespace {

// Turns the message's numeric arguments into text and fills them into the message's English
// string. The result goes to stderr as one line.
void printMessage(const ParamMessage& message) {
    std::vector<std::string> numbers;
    for (const int32_t number : messageArguments(message, kLanguageEnglish)) {
        numbers.push_back(std::to_string(number));
    }
    const std::string text = fillPlaceholders(englishString(message.stringId), numbers);
    std::fprintf(stderr, "%s\n", text.c_str());
}

// The page of the command line: its messages and progress go to the terminal.
class TerminalParamPage : public HeadlessParamPage {
public:
    // A request that failed because the device has gone is told as the lost link it is.
    void showMessage(const ParamMessage& message) override {
        // When the device is gone, nothing is printed here. runParams prints the send error once
        // after closing, instead of one line per failed request.
        if (linkDeviceGone()) {
            linkLost = true;
            return;
        }
        printMessage(message);
    }
    void parameterDone(int address, int32_t value) override {
        writeOut("address " + std::to_string(address) + ": " + std::to_string(value) + "\n");
    }
    // Passes a caught stop to the transaction. runParams uses stopSignalled to tell a signal apart
    // from standard output going away.
    bool leaveRequested() override { return stopRequested(); }
    // Addresses are collected rather than reported at once, so a read with garbled replies can
    // refuse to save after the transaction ends.
    void parameterUnread(int address) override { unread.push_back(address); }

    // The addresses whose read replies came garbled, in the order read.
    std::vector<int> unread;

    bool linkLost = false;
};

// PlanWrite has no word of its own on the command line; it is write with --dry-run.
enum class Action { Read, Write, Initialize, PlanWrite };

// Every result other than Ok gets the same generic data-file message, followed by the path on its
// own line.
bool reportFileResult(ParamFileResult result, const std::string& path) {
    if (result == ParamFileResult::Ok) return true;
    printMessage({res::kStrDataFileOpenFailed});
    std::fprintf(stderr, "%s\n", path.c_str());
    return false;
}

// Nobody looks at the values before the command line writes them, so only a whole set, as a save
// writes it, goes to the driver; the window shows what it loaded and asks first.
bool checkWholeSet(const std::string& path, ModelKind model) {
    using Kind = ParamFileFault::Kind;
    // The whole file is checked before loadParamFile reads it, so a partial or foreign set stops
    // the command before the port opens.
    const ParamFileFault fault = checkParamFileWhole(path, model);
    if (fault.kind == Kind::None) return true;
    if (fault.kind == Kind::CannotOpen) return reportFileResult(ParamFileResult::CannotOpen, path);
    const std::string row = "line " + std::to_string(fault.line) + ", the row of address " +
                            std::to_string(fault.line - 2 + kFirstParamAddress) + ",";
    std::string problem;
    switch (fault.kind) {
        case Kind::Empty:
            problem = "the file is empty; a parameter set has a header and 120 rows";
            break;
        case Kind::NotParamFile:
            problem = "line 1 is not the header of a parameter file";
            break;
        case Kind::MissingRow:
            problem = row + " is missing; a parameter set has 120 rows";
            break;
        case Kind::MalformedRow:
            problem = row + " is not \"name,value,value,minimum,maximum\" in whole numbers";
            break;
        case Kind::ValuesDiffer:
            problem = row + " holds two different values";
            break;
        case Kind::ValueTooLarge:
            problem = row + " holds a value beyond the driver's 16 bits";
            break;
        case Kind::TooLarge:
            problem = "the file is larger than " + std::to_string(kMaxParamFileBytes / 1024) +
                      " KiB; a parameter set is about 4 KiB";
            break;
        case Kind::LineTooLong:
            problem = "line " + std::to_string(fault.line) + " is longer than " +
                      std::to_string(kMaxParamLineBytes) + " bytes";
            break;
        case Kind::NameMismatch: {
            // fault.line - 2 indexes the model's table the same way, giving the name that row
            // should have.
            const std::string expected = paramTable(model)[fault.line - 2].name;
            // Both names are converted from CP932 for the terminal; a name that does not convert
            // is printed as its raw bytes.
            problem = row + " is named \"" + cp932ToUtf8(fault.name).value_or(fault.name) +
                      "\" where the " + std::string(modelFacts(model).modelName) + " table has \"" +
                      cp932ToUtf8(expected).value_or(expected) +
                      "\": the set was saved for another model";
            break;
        }
        default:
            break;
    }
    std::fprintf(stderr, "%s: %s. Nothing was written.\n", path.c_str(), problem.c_str());
    return false;
}

// Prints one aligned row per planned write and counts the changes. A value unknown in the driver
// shows as "?" and counts as a change.
void printPlan(const std::vector<PlannedWrite>& plan) {
    std::string text = "address  in driver  to write\n";
    int changes = 0;
    for (const PlannedWrite& planned : plan) {
        const std::string inDriver = planned.inDriver ? std::to_string(*planned.inDriver) : "?";
        // For example, inDriver 100 with toWrite 100 is unchanged, while inDriver 100 with toWrite
        // 120 is a change.
        const bool changed = !planned.inDriver || *planned.inDriver != planned.toWrite;
        changes += changed ? 1 : 0;
        // snprintf cuts a row longer than the buffer instead of writing past it.
        char row[64];
        std::snprintf(row, sizeof row, "%7d  %9s  %8d%s\n", planned.address, inDriver.c_str(),
                      planned.toWrite, changed ? "  changes" : "");
        text += row;
    }
    text += std::to_string(changes) + " of " + std::to_string(plan.size()) +
            " values would change. Nothing was written (--dry-run).\n";
    writeOut(text);
}

}  // namespace

int runParams(CliArgs& args, const std::string& actionName) {
    Action action;
    if (actionName == "read") {
        action = Action::Read;
    } else if (actionName == "write") {
        action = Action::Write;
    } else if (actionName == "init") {
        action = Action::Initialize;
    } else {
        return usageError("params", "say read, write or init, not \"" + actionName + "\"");
    }
    const auto port = args.text("--port");
    const auto chosenModel = takeModel(args);
    // Each action looks up only its own file option: --save for read and init, --load for write.
    const auto saveTo = action == Action::Write ? std::nullopt : args.text("--save");
    const auto loadFrom = action == Action::Write ? args.text("--load") : std::nullopt;
    const bool dryRun = action == Action::Write && args.flag("--dry-run");
    // Only the first problem is reported, checked in this order: a parse error, the port, the
    // model, then the file the action needs.
    std::string problem = args.error();
    if (problem.empty() && !port) problem = "--port PATH is required";
    if (problem.empty() && !chosenModel) {
        problem = "--model " + modelOptionWords(" or --model ") + " is required";
    }
    if (problem.empty() && action == Action::Read && !saveTo) problem = "--save FILE is required";
    if (problem.empty() && action == Action::Write && !loadFrom) {
        problem = "--load FILE is required";
    }
    if (!problem.empty()) {
        return usageError("params " + actionName, problem);
    }
    const ModelKind model = *chosenModel;
    // Dry run is chosen after the checks, so it still needs write's --load FILE.
    if (dryRun) action = Action::PlanWrite;

    TerminalParamPage page;
    // The file is checked whole and then loaded into the page before linking, so a bad file never
    // opens the port. Each step prints its own reason.
    if (loadFrom && !(checkWholeSet(*loadFrom, model) &&
                      reportFileResult(loadParamFile(*loadFrom, model, page), *loadFrom))) {
        return kExitFileFailed;
    }

    // An unusable save path ends the command with kExitFileFailed before any transaction runs.
    if (saveTo && !outputPathUsable(*saveTo)) return kExitFileFailed;

    catchStopSignals();
    WorkerContext context;
    context.paramReplyParser = parseParamReply;
    if (const int failed = openSession(*port, MotionSettings{}, context)) return failed;
    TransactionResult result;
    std::vector<PlannedWrite> plan;
    switch (action) {
        case Action::Read:
            result = readAllParams(page, model);
            break;
        case Action::Write:
            result = writeAllParams(page, model);
            break;
        case Action::Initialize:
            result = initializeParams(page, model);
            // The read-back covers the page's entries only; a backup holds every readable one.
            if (result == TransactionResult::Completed && saveTo) {
                // Addresses left over from the init step are dropped, so only the read-back's
                // garbled replies can stop the save.
                page.unread.clear();
                result = readAllParams(page, model);
            }
            break;
        case Action::PlanWrite:
            result = planWrite(page, model, plan);
            break;
    }
    // The link closes the same way for every result, including Left after a signal, before any
    // outcome is reported.
    closeSession(MotionSettings{}, {});

    // A lost link is reported ahead of every transaction result, with one send-error line.
    if (page.linkLost) {
        printMessage({res::kStrCommandSendError});
        return kExitLinkLost;
    }
    if (result == TransactionResult::Left) {
        if (!stopSignalled()) return kExitFailure;  // standard output is gone
        std::fprintf(stderr, "Interrupted; the link was closed as Disconnect closes it.\n");
        return kExitInterrupted;
    }
    // Any result other than Completed or Left exits 1, with nothing more printed here.
    if (result != TransactionResult::Completed) return kExitFailure;
    // The plan prints only after a completed dry run; an interrupted one shows nothing.
    if (action == Action::PlanWrite) printPlan(plan);
    // Garbled addresses are checked only when a save would follow. For example, unread {5, 9}
    // prints "address 5, 9" and nothing is saved.
    if (saveTo && !page.unread.empty()) {
        std::string addresses;
        for (const int address : page.unread) {
            addresses += (addresses.empty() ? "" : ", ") + std::to_string(address);
        }
        std::fprintf(stderr,
                     "The driver's replies for address %s were garbled, so the set holds values "
                     "that were not read. Nothing was saved.\n",
                     addresses.c_str());
        return kExitFailure;
    }
    // The set is saved only after the link has closed and every check has passed.
    if (saveTo && !reportFileResult(saveParamFile(*saveTo, model), *saveTo)) {
        return kExitFileFailed;
    }
    if (saveTo) writeOut("Saved " + *saveTo + "\n");
    // Exits 1 when standard output went away during the run, even though the file was saved.
    return outputBroken() ? kExitFailure : kExitOk;
}

}  // namespace kovra::cli
