// --help, --version and a bad command line, as every Kovra program answers them: the answers on
// standard output with exit code 0, wherever the option stands; a bad option or a missing value
// one line on standard error naming it, a pointer to --help, and exit code 2. The window program
// answers without a display.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_dir.h"

// The process's environment, handed whole to each spawned program, so the display variables that
// SetUp removes are gone for the child as well.
extern char** environ;

namespace kovra {
namespace {

struct Answer {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Spawns `program` directly by its path, with no search of PATH, with `arguments` after it, and
// returns its exit code and both output streams as text. The exit code stays -1 if the spawn fails
// or the program ends by a signal.
Answer run(const std::string& program, std::vector<std::string> arguments) {
    const test::TempDir dir;
    const std::string outPath = dir.file("out").string();
    const std::string errPath = dir.file("err").string();
    // The program's path becomes argv[0]; `arguments` is a by-value copy whose strings back the
    // char pointers in argv until the spawn is done.
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Each run gets a fresh TempDir, so opening without truncation still yields files that hold
    // only this run's output.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT, 0600);
    Answer answer;
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        answer.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // Read only after waitpid, when the child has written everything it will.
    answer.out = test::readWholeFile(outPath);
    answer.err = test::readWholeFile(errPath);
    return answer;
}

struct Program {
    std::string name;
    std::string path;
    std::vector<std::string> missingValue;  // a command line whose last option lacks its value
};

// Each program's name as it prints it, its path and its missing-value command line; for kovra-cli
// the last option of "monitor --port" lacks its value.
std::vector<Program> programs() {
    std::vector<Program> list = {
        {"kovra-cli", KOVRA_CLI_PATH, {"monitor", "--port"}},
        {"kovra-sim", KOVRA_SIM_PATH, {"--seed"}},
    };
#ifdef KOVRA_PROGRAM_PATH
    // The window program has an empty missingValue, which leaves it out of the bad-command-line
    // test.
    list.push_back({"kovra", KOVRA_PROGRAM_PATH, {}});
#endif
    return list;
}

class StandardOptions : public testing::Test {
protected:
    // No window system at all: --help and --version must not need one.
    void SetUp() override {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("QT_QPA_PLATFORM");
    }
};

TEST_F(StandardOptions, HelpAndVersionAnswerOnStandardOutput) {
    for (const Program& program : programs()) {
        const std::string version =
            program.name + " 1.0.0.0\nCopyright (C) VARNHOLT. All rights reserved.\n";
        // A word after --version must change neither the answer nor the exit code.
        for (const std::vector<std::string>& arguments :
             std::vector<std::vector<std::string>>{{"--version"}, {"--version", "extra"}}) {
            const Answer answer = run(program.path, arguments);
            EXPECT_EQ(answer.exitCode, 0) << program.name << " " << arguments.back();
            EXPECT_EQ(answer.out, version) << program.name;
            EXPECT_EQ(answer.err, "") << program.name;
        }
        const Answer help = run(program.path, {"--help"});
        EXPECT_EQ(help.exitCode, 0) << program.name;
        // rfind from position 0 matches only at the start, so the help text must begin with
        // "Usage: <name> ".
        EXPECT_EQ(help.out.rfind("Usage: " + program.name + " ", 0), 0u) << help.out;
        EXPECT_NE(help.out.find("--version"), std::string::npos) << program.name;
        EXPECT_EQ(help.err, "") << program.name;
    }
}

TEST_F(StandardOptions, HelpAmongOtherOptionsStillAnswers) {
    const Answer cli = run(KOVRA_CLI_PATH, {"monitor", "--port", "ttyUSB0", "--help"});
    EXPECT_EQ(cli.exitCode, 0);
    EXPECT_EQ(cli.out.rfind("Usage: kovra-cli ", 0), 0u) << cli.out;
    const Answer sim = run(KOVRA_SIM_PATH, {"--seed", "3", "--help"});
    EXPECT_EQ(sim.exitCode, 0);
    EXPECT_EQ(sim.out.rfind("Usage: kovra-sim ", 0), 0u) << sim.out;
}

TEST_F(StandardOptions, BadCommandLineNamesTheProblemAndPointsToHelp) {
    for (const Program& program : programs()) {
        if (program.missingValue.empty()) continue;  // the window ignores what it does not know
        const std::string pointer = "Try '" + program.name + " --help'.\n";
        struct Case {
            std::vector<std::string> arguments;
            std::string named;
        };
        // One unknown option and one option left without its value; the second names the last
        // argument, so "--seed" for kovra-sim.
        const Case cases[] = {{{"--frobnicate"}, "--frobnicate"},
                              {program.missingValue, program.missingValue.back()}};
        for (const Case& c : cases) {
            const Answer answer = run(program.path, c.arguments);
            EXPECT_EQ(answer.exitCode, 2) << program.name << " " << c.named;
            EXPECT_EQ(answer.out, "") << program.name;
            const std::size_t lineEnd = answer.err.find('\n');
            ASSERT_NE(lineEnd, std::string::npos) << program.name << " " << c.named;
            // Standard error must be exactly two lines: the first names the option, and everything
            // after the first line feed is compared whole with the pointer to --help.
            EXPECT_NE(answer.err.substr(0, lineEnd).find(c.named), std::string::npos) << answer.err;
            EXPECT_EQ(answer.err.substr(lineEnd + 1), pointer) << answer.err;
        }
    }
}

}  // namespace
}  // namespace kovra
