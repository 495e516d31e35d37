// kovra-cli params read|write|init: the Parameter Settings page's transactions without the
// window. The link runs as Connect opens it, with no control bits and both speeds 0.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/english_strings.h"
#include "cli/exit_codes.h"
#include "cli/link_session.h"
#include "params/param_access.h"
#include "params/headless_param_page.h"
#include "params/param_file.h"
#include "params/param_messages.h"
#include "params/param_page.h"
#include "params/param_reply_parser.h"

namespace kovra::cli {

namespace {

// Fills the "%d" placeholders of an English text in order.
std::string fillNumbers(const std::string& text, const std::vector<int32_t>& numbers) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "%d") == 0 && next < numbers.size()) {
            out += std::to_string(numbers[next++]);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void printMessage(const ParamMessage& message) {
    const std::string text =
        fillNumbers(englishString(message.stringId), messageArguments(message, 0));
    std::fprintf(stderr, "%s\n", text.c_str());
}

// The page of the command line: its messages and progress go to the terminal.
class TerminalParamPage : public HeadlessParamPage {
public:
    void showMessage(const ParamMessage& message) override { printMessage(message); }
    void parameterDone(int address, int32_t value) override {
        std::printf("address %d: %d\n", address, value);
        std::fflush(stdout);
    }
};

enum class Action { Read, Write, Initialize };

bool reportFileResult(ParamFileResult result, const std::string& path) {
    if (result == ParamFileResult::Ok) return true;
    printMessage({kMsgDataFileNotOpened});
    std::fprintf(stderr, "%s\n", path.c_str());
    return false;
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
        std::fprintf(stderr, "kovra-cli params: say read, write or init, not \"%s\"\n",
                     actionName.c_str());
        return kExitUsage;
    }
    const auto port = args.text("--port");
    const auto modelText = args.text("--model");
    const auto saveTo = action == Action::Write ? std::nullopt : args.text("--save");
    const auto loadFrom = action == Action::Write ? args.text("--load") : std::nullopt;
    std::string problem = args.error();
    if (problem.empty() && !port) problem = "--port PATH is required";
    if (problem.empty() && (!modelText || (*modelText != "rx11" && *modelText != "rx12"))) {
        problem = "--model rx11 or --model rx12 is required";
    }
    if (problem.empty() && action == Action::Read && !saveTo) problem = "--save FILE is required";
    if (problem.empty() && action == Action::Write && !loadFrom) problem = "--load FILE is required";
    if (!problem.empty()) {
        std::fprintf(stderr, "kovra-cli params %s: %s\n", actionName.c_str(), problem.c_str());
        return kExitUsage;
    }
    const ModelKind model = *modelText == "rx11" ? kModelRx11 : kModelRx12;

    TerminalParamPage page;
    if (loadFrom && !reportFileResult(loadParamFile(*loadFrom, model, page), *loadFrom)) {
        return kExitFileFailed;
    }

    WorkerContext context;
    context.paramReplyParser = parseParamReply;
    if (const int failed = openSession(*port, MotionSettings{}, context)) return failed;
    TransactionResult result;
    switch (action) {
        case Action::Read: result = readAllParams(page, model); break;
        case Action::Write: result = writeAllParams(page, model); break;
        case Action::Initialize: result = initializeParams(page, model); break;
    }
    closeSession(MotionSettings{}, {});

    if (result != TransactionResult::Completed) return kExitFailure;
    if (saveTo && !reportFileResult(saveParamFile(*saveTo, model), *saveTo)) {
        return kExitFileFailed;
    }
    if (saveTo) std::printf("Saved %s\n", saveTo->c_str());
    return kExitOk;
}

}  // namespace kovra::cli
