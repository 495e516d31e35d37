// The options of kovra-sim: the driver model, the seed, an optional symlink to the port, the
// time scale and the fault injection switches.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "sim/sim_driver.h"

namespace kovra::sim {

enum class CommandLineStatus { Run, Help, Version, Invalid };

struct SimCommandLine {
    CommandLineStatus status = CommandLineStatus::Run;
    SimOptions options;
    std::string linkPath;  // empty: no symlink
    std::string error;     // what was wrong, for Invalid
};

// `arguments` excludes the program name. Options take their value as the next argument or after
// "=" ("--seed 7", "--seed=7").
SimCommandLine parseSimCommandLine(std::span<const std::string_view> arguments);

// The --help text: every option with its argument and meaning.
std::string simUsageText();

}  // namespace kovra::sim
