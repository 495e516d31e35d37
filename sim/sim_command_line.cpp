/*
 * Parses kovra-sim's arguments against one table of option specs. Each spec is a name, a value
 * placeholder, help text and a handler that stores the value into the SimCommandLine, and the
 * --help text is built from the same table. Arguments are taken left to right: --help, -h or
 * --version ends the scan at once. The first unknown option, missing or unexpected value, or
 * refused value ends it with an Invalid result carrying a message. Numbers must fill their whole
 * argument.
 */
#include "sim/sim_command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace kovra::sim {
namespace {

// from_chars must consume all of `text`, and the bounds are inclusive: "7" passes, while "7x", "
// 7", "+7" and "" fail.
std::optional<int64_t> parseInteger(std::string_view text, int64_t low, int64_t high) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> parseNonNegative(std::string_view text) {
    double value = 0.0;
    // from_chars accepts "inf" and "nan", which the isfinite check turns away; the same whole-text
    // rule holds.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 0.0) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::chrono::milliseconds> parseSeconds(std::string_view text) {
    const auto seconds = parseNonNegative(text);
    // The 1e6 cap keeps the millisecond count near 1e9 at most; llround rounds to the nearest
    // millisecond, so "2.5" is 2500 ms and "0.0004" is 0 ms.
    if (!seconds || *seconds > 1e6) return std::nullopt;
    return std::chrono::milliseconds{std::llround(*seconds * 1000.0)};
}

bool parseAddressList(std::string_view text, SimFaults& faults) {
    // "all" sets the flag only and leaves the address set as it was.
    if (text == "all") {
        faults.ngAllParams = true;
        return true;
    }
    // Splits at each comma: "30,32" adds 30 then 32, while "30,,32" or a trailing comma fails on
    // the empty item. Addresses are decimal, 0 to 65535. Addresses added before a failing item
    // stay in the set, but the command line is then Invalid.
    while (true) {
        const std::size_t comma = text.find(',');
        const auto address = parseInteger(text.substr(0, comma), 0, 0xFFFF);
        if (!address) return false;
        // Repeating --ng-params adds to the same set.
        faults.ngParamAddresses.insert(static_cast<int>(*address));
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

// An option's value handler returns false when the value is not acceptable.
using ValueHandler = std::function<bool(std::string_view, SimCommandLine&)>;

struct OptionSpec {
    std::string_view name;
    std::string_view valueName;  // empty: a switch without a value
    std::string_view help;
    // A switch's handler is called with an empty value.
    ValueHandler apply;
};

const std::vector<OptionSpec>& optionSpecs() {
    // Built once, on the first call; the default named in the help is the model SimOptions starts
    // with.
    static const std::string modelWords = modelOptionWords("|");
    static const std::string modelHelp =
        std::string("driver model family (default ") + kModelFacts[kModelRx11].optionName + ")";
    // One table serves both parseSimCommandLine and simUsageText, and this order is the order of
    // the help lines.
    static const std::vector<OptionSpec> specs = {
        {"--model", modelWords, modelHelp,
         [](std::string_view v, SimCommandLine& c) {
             const auto model = modelOfOption(v);
             // The model changes only when the word names one; the return value tells the parser
             // whether to report a bad value.
             if (model) c.options.model = *model;
             return model.has_value();
         }},
        {"--seed", "N", "seed of the measurement noise (default 1)",
         [](std::string_view v, SimCommandLine& c) {
             // Parsed as int64_t so the full unsigned 32-bit range, 0 to 4294967295, can be
             // checked before the narrowing cast.
             const auto seed = parseInteger(v, 0, 0xFFFFFFFF);
             if (seed) c.options.seed = static_cast<uint32_t>(*seed);
             return seed.has_value();
         }},
        {"--link", "PATH", "also make a symlink at PATH to the port (removed at exit)",
         [](std::string_view v, SimCommandLine& c) {
             c.linkPath = v;
             // An empty PATH is refused, though linkPath is set first.
             return !v.empty();
         }},
        {"--time-scale", "X", "run the motor model X times faster than real time (default 1)",
         [](std::string_view v, SimCommandLine& c) {
             const auto scale = parseNonNegative(v);
             // Zero passes parseNonNegative but is refused here, so timeScale stays above 0.
             if (scale && *scale > 0.0) c.options.timeScale = *scale;
             return scale && *scale > 0.0;
         }},
        {"--bad-checksum-every", "N", "send every Nth telemetry frame with a wrong checksum",
         [](std::string_view v, SimCommandLine& c) {
             const auto n = parseInteger(v, 1, 1'000'000);
             // The lower bound of 1 means the SimFaults default of 0 (off) cannot be given on the
             // command line.
             if (n) c.options.faults.badChecksumEvery = static_cast<int>(*n);
             return n.has_value();
         }},
        {"--short-frame-every", "N", "cut every Nth telemetry frame short",
         [](std::string_view v, SimCommandLine& c) {
             const auto n = parseInteger(v, 1, 1'000'000);
             if (n) c.options.faults.shortFrameEvery = static_cast<int>(*n);
             return n.has_value();
         }},
        {"--silent-after", "SECONDS", "answer nothing from SECONDS after start (0: never answer)",
         [](std::string_view v, SimCommandLine& c) {
             // The field takes the parse result as it is, so a bad value leaves it empty; the
             // command line is then Invalid anyway.
             c.options.faults.silentAfter = parseSeconds(v);
             return c.options.faults.silentAfter.has_value();
         }},
        {"--reply-delay", "MS", "wait MS milliseconds before every answer",
         [](std::string_view v, SimCommandLine& c) {
             const auto ms = parseInteger(v, 0, 60'000);
             // Up to 60 s, in whole milliseconds.
             if (ms) c.options.faults.replyDelay = std::chrono::milliseconds{*ms};
             return ms.has_value();
         }},
        {"--malformed-param-replies", "", "send OK parameter replies with \"?\" for \"*\"",
         [](std::string_view, SimCommandLine& c) {
             // The parser turns away "=value" for this switch, so the value here is always empty.
             c.options.faults.malformedParamReplies = true;
             return true;
         }},
        {"--ng-params", "all|ADDR[,ADDR...]",
         "answer NG to parameter requests for these decimal addresses (or all)",
         [](std::string_view v, SimCommandLine& c) {
             return parseAddressList(v, c.options.faults);
         }},
        {"--overcurrent-at", "SECONDS", "raise an overcurrent error on Motor1 SECONDS after start",
         [](std::string_view v, SimCommandLine& c) {
             c.options.faults.motor1OvercurrentAt = parseSeconds(v);
             return c.options.faults.motor1OvercurrentAt.has_value();
         }},
        {"--stop-reading-after", "SECONDS",
         "stop draining the line SECONDS after start, so the PC's writes back up",
         [](std::string_view v, SimCommandLine& c) {
             c.options.faults.stopReadingAfter = parseSeconds(v);
             return c.options.faults.stopReadingAfter.has_value();
         }},
    };
    return specs;
}

SimCommandLine invalid(std::string error) {
    SimCommandLine result;
    result.status = CommandLineStatus::Invalid;
    result.error = std::move(error);
    return result;
}

}  // namespace

SimCommandLine parseSimCommandLine(std::span<const std::string_view> arguments) {
    SimCommandLine result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        // Checked before the '=' split, so "--help=x" is an unknown option; once one of these is
        // found, later arguments are never looked at.
        if (name == "--help" || name == "-h" || name == "--version") {
            result.status =
                name == "--version" ? CommandLineStatus::Version : CommandLineStatus::Help;
            return result;
        }
        std::optional<std::string_view> value;
        // Splits at the first '=', so "--ng-params=30,31" works and a value may itself hold '='.
        if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const auto& specs = optionSpecs();
        const auto spec = std::find_if(specs.begin(), specs.end(),
                                       [name](const OptionSpec& s) { return s.name == name; });
        // The message quotes the argument as given, with any "=value".
        if (spec == specs.end()) return invalid("unknown option " + std::string(arguments[i]));
        if (spec->valueName.empty()) {
            if (value) return invalid(std::string(name) + " takes no value");
        } else if (!value) {
            if (i + 1 == arguments.size()) return invalid(std::string(name) + " needs a value");
            // A valued option without '=' takes the next argument, whatever it is: "--seed --help"
            // gives the seed the value "--help", which is refused.
            value = arguments[++i];
        }
        // Switches get "", valued options their text; a refusal reads e.g. "bad value for --seed:
        // x (expected N)".
        if (!spec->apply(value.value_or(""), result)) {
            return invalid("bad value for " + std::string(name) + ": " +
                           std::string(value.value_or("")) + " (expected " +
                           std::string(spec->valueName) + ")");
        }
    }
    // With no arguments this is Run with the SimOptions defaults.
    return result;
}

std::string simUsageText() {
    std::string text =
        "Usage: kovra-sim [options]\n"
        "Plays the dual-axis motor driver on a new pseudo-terminal, prints its path and runs\n"
        "until interrupted (SIGINT or SIGTERM).\n\nOptions:\n";
    for (const OptionSpec& spec : optionSpecs()) {
        std::string left = "  " + std::string(spec.name);
        if (!spec.valueName.empty()) left += " " + std::string(spec.valueName);
        // Pads the name column to 34 characters, or to 2 spaces past a longer name, so the help
        // texts line up.
        left.resize(std::max<std::size_t>(left.size() + 2, 34), ' ');
        text += left + std::string(spec.help) + "\n";
    }
    // --help and --version are handled before the table lookup, so their lines are written here by
    // hand.
    text +=
        "  --help                          show this text and exit\n"
        "  --version                       show the version and exit\n"
        "\n"
        "Exit status:\n"
        "  0   ended by SIGINT or SIGTERM\n"
        "  1   no pseudo-terminal, or the link could not be made\n"
        "  2   bad command line\n";
    return text;
}

}  // namespace kovra::sim
