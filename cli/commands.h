// The subcommands of kovra-cli. Each takes the arguments after its name and returns the exit code.
#pragma once

#include "cli/cli_args.h"

namespace kovra::cli {

int runPorts(CliArgs& args);
int runMonitor(CliArgs& args);

}  // namespace kovra::cli
