/*
 * Checks parseSimCommandLine, which turns the simulator's arguments into a status, an error text,
 * the link path and SimOptions with their fault settings. Each option is accepted with its value
 * as the next argument or after '='. Unknown options, bare words and malformed values give Invalid
 * with a reason, and --help gives Help.
 */
#include "sim/sim_command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace kovra::sim {
namespace {

using namespace std::chrono_literals;

// Takes the vector by value so each test can pass a braced list of literals.
SimCommandLine parse(std::vector<std::string_view> arguments) {
    return parseSimCommandLine(arguments);
}

TEST(SimCommandLine, TakesEveryOptionInEitherSpelling) {
    const SimCommandLine c = parse({"--model",
                                    "rx12",
                                    "--seed=42",
                                    "--link",
                                    "/tmp/port",
                                    "--time-scale",
                                    "2.5",
                                    "--bad-checksum-every",
                                    "7",
                                    "--short-frame-every=9",
                                    "--silent-after",
                                    "1.5",
                                    "--reply-delay",
                                    "40",
                                    "--malformed-param-replies",
                                    "--ng-params",
                                    "30,149",
                                    "--overcurrent-at",
                                    "3",
                                    "--stop-reading-after=0"});
    ASSERT_EQ(c.status, CommandLineStatus::Run) << c.error;
    EXPECT_EQ(c.options.model, kModelRx12);
    EXPECT_EQ(c.options.seed, 42u);
    EXPECT_EQ(c.linkPath, "/tmp/port");
    EXPECT_DOUBLE_EQ(c.options.timeScale, 2.5);
    const SimFaults& f = c.options.faults;
    EXPECT_EQ(f.badChecksumEvery, 7);
    EXPECT_EQ(f.shortFrameEvery, 9);
    // Units differ by option: --silent-after and --overcurrent-at are read in seconds, 1.5
    // becoming 1500 ms and 3 becoming 3000 ms, while --reply-delay 40 means 40 ms.
    EXPECT_EQ(f.silentAfter, 1500ms);
    EXPECT_EQ(f.replyDelay, 40ms);
    EXPECT_TRUE(f.malformedParamReplies);
    EXPECT_FALSE(f.ngAllParams);
    EXPECT_EQ(f.ngParamAddresses, (std::set<int>{30, 149}));
    EXPECT_EQ(f.motor1OvercurrentAt, 3000ms);
    // Zero is accepted here, unlike --bad-checksum-every 0 among the refused cases.
    EXPECT_EQ(f.stopReadingAfter, 0ms);

    EXPECT_TRUE(parse({"--ng-params", "all"}).options.faults.ngAllParams);
    EXPECT_EQ(parse({"--help"}).status, CommandLineStatus::Help);
    // With no arguments the model falls back to RX11.
    EXPECT_EQ(parse({}).options.model, kModelRx11);
}

TEST(SimCommandLine, RefusesBadOptionsWithAReason) {
    // Each list breaks one rule: an unknown model, a negative seed, a missing value, a zero scale
    // or period, a non-numeric time, a trailing comma, a value given to a flag, an unknown option
    // and a bare word.
    const std::vector<std::vector<std::string_view>> cases = {
        {"--model", "rx13"},
        {"--seed", "-1"},
        {"--seed"},
        {"--time-scale", "0"},
        {"--bad-checksum-every", "0"},
        {"--silent-after", "soon"},
        {"--ng-params", "30,"},
        {"--malformed-param-replies=yes"},
        {"--frobnicate"},
        {"rx11"},
    };
    for (const auto& arguments : cases) {
        // Every case is non-empty, so front() names it in the trace.
        SCOPED_TRACE(arguments.front());
        const SimCommandLine c = parse(arguments);
        EXPECT_EQ(c.status, CommandLineStatus::Invalid);
        EXPECT_FALSE(c.error.empty());
    }
}

}  // namespace
}  // namespace kovra::sim
