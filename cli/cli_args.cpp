/*
 * Reads command-line arguments by marking each one it consumes in `taken_`, a flag list kept the
 * same length as `args_`, so options can be taken in any order and whatever no call claims is left
 * over. `text` finds "--name VALUE" and claims both words; `number` and `choice` call it, then
 * check the value. The first problem of any kind is kept in `error_`, and later ones are dropped.
 * Callers take every option first and then ask `error()`, which reports that stored problem or,
 * failing that, the first argument nobody took.
 */
#include "cli/cli_args.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "cli/exit_codes.h"

namespace kovra::cli {

// Entries before `first` are never seen. `taken_` starts all false and as long as `args_`, which
// every method relies on when it indexes both.
CliArgs::CliArgs(int argc, char** argv, int first) {
    for (int i = first; i < argc; ++i) args_.emplace_back(argv[i]);
    taken_.assign(args_.size(), false);
}

bool CliArgs::flag(const std::string& name) {
    for (std::size_t i = 0; i < args_.size(); ++i) {
        // Only the first untaken match is consumed, so a flag given twice leaves its second copy
        // for `error()` to report as unknown.
        if (!taken_[i] && args_[i] == name) {
            taken_[i] = true;
            return true;
        }
    }
    return false;
}

std::optional<std::string> CliArgs::text(const std::string& name) {
    for (std::size_t i = 0; i < args_.size(); ++i) {
        if (taken_[i] || args_[i] != name) continue;
        // The name is claimed even when its value is missing, so `error()` says "needs a value"
        // rather than "unknown argument".
        taken_[i] = true;
        if (i + 1 >= args_.size()) {
            if (error_.empty()) error_ = name + " needs a value";
            return std::nullopt;
        }
        // The next word is taken as the value whatever it is, so "--csv --log" yields "--log" as
        // the CSV path.
        taken_[i + 1] = true;
        return args_[i + 1];
    }
    return std::nullopt;
}

std::optional<std::string> CliArgs::operand() {
    for (std::size_t i = 0; i < args_.size(); ++i) {
        // Untaken "--" words are skipped. If this runs before the options are taken, the value of
        // "--csv out.csv" would be returned as the operand.
        if (taken_[i] || args_[i].starts_with("--")) continue;
        taken_[i] = true;
        return args_[i];
    }
    return std::nullopt;
}

std::optional<int64_t> CliArgs::number(const std::string& name, int64_t min, int64_t max) {
    const auto value = text(name);
    if (!value) return std::nullopt;
    char* end = nullptr;
    // `errno` is reset so that ERANGE can only come from this call.
    errno = 0;
    const long long n = std::strtoll(value->c_str(), &end, 10);
    // With min 1 and max 3600, "0", "12x", "" and an overflowing number all fail here.
    if (value->empty() || *end != '\0' || errno == ERANGE || n < min || n > max) {
        if (error_.empty()) {
            error_ = name + " takes a whole number from " + std::to_string(min) + " to " +
                     std::to_string(max) + ", not \"" + *value + "\"";
        }
        return std::nullopt;
    }
    return n;
}

std::optional<int> CliArgs::choice(const std::string& name, std::span<const char* const> choices) {
    const auto value = text(name);
    if (!value) return std::nullopt;
    std::string listed;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (*value == choices[i]) return static_cast<int>(i);
        // This builds the list for the message; with four choices it reads "rising, falling, high
        // or low".
        listed += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + std::string(choices[i]);
    }
    if (error_.empty()) error_ = name + " takes " + listed + ", not \"" + *value + "\"";
    return std::nullopt;
}

std::optional<ModelKind> takeModel(CliArgs& args) {
    std::array<const char*, kModelCount> words{};
    // The words follow the order of the `kModelFacts` rows, so the index `choice` returns is the
    // row's index.
    for (size_t m = 0; m < words.size(); ++m) words[m] = kModelFacts[m].optionName;
    return args.choice("--model", words);
}

std::string CliArgs::error() const {
    // A value problem recorded earlier is reported before any leftover argument.
    if (!error_.empty()) return error_;
    for (std::size_t i = 0; i < args_.size(); ++i) {
        if (!taken_[i]) return "unknown argument \"" + args_[i] + "\"";
    }
    return "";
}

int usageError(const std::string& command, const std::string& problem) {
    // With `command` "capture" this prints "kovra-cli capture: <problem>". With "" it prints
    // "kovra-cli: <problem>".
    std::fprintf(stderr, "kovra-cli%s%s: %s\nTry 'kovra-cli --help'.\n", command.empty() ? "" : " ",
                 command.c_str(), problem.c_str());
    return kExitUsage;
}

}  // namespace kovra::cli
