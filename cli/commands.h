// The subcommands of kovra-cli. Each takes the arguments after its name and returns the exit code.
#pragma once

#include <string>

#include "cli/cli_args.h"

namespace kovra::cli {

int runPorts(CliArgs& args);
int runMonitor(CliArgs& args);
int runCapture(CliArgs& args);
int runDecode(CliArgs& args);
// `action` is "read", "write" or "init".
int runParams(CliArgs& args, const std::string& action);

}  // namespace kovra::cli
