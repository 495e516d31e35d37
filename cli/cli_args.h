// A small reader for "--name value" and "--flag" arguments of the command-line tools.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "link/model_facts.h"

namespace kovra::cli {

class CliArgs {
public:
    CliArgs(int argc, char** argv, int first);

    // Takes "--name" if present.
    bool flag(const std::string& name);
    // Takes "--name VALUE"; a missing value is an error.
    std::optional<std::string> text(const std::string& name);
    // Takes "--name N" and checks that N is a whole number within [min, max].
    std::optional<int64_t> number(const std::string& name, int64_t min, int64_t max);
    // Takes "--name WORD" and returns WORD's index in `choices`; any other word is an error.
    std::optional<int> choice(const std::string& name, std::span<const char* const> choices);

    // Takes the first argument not yet taken that is not an option, such as a file name; call it
    // after the options were taken.
    std::optional<std::string> operand();

    // The first problem met, or "" (an unknown option counts once everything was taken).
    std::string error() const;

private:
    std::vector<std::string> args_;
    std::vector<bool> taken_;
    std::string error_;
};

// Takes "--model WORD" with the words of the model rows.
std::optional<ModelKind> takeModel(CliArgs& args);

// Reports a bad command line on stderr, one line naming the problem and a pointer to --help, and
// returns the usage exit code. `command` is the subcommand ("monitor", "params read") or "".
int usageError(const std::string& command, const std::string& problem);

}  // namespace kovra::cli
