// kovra-sim as a user runs it: port path on stdout, symlink, clean exit on SIGTERM, exit code 2
// for bad options.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "link/wire_codec.h"
#include "sim_line.h"
#include "support/child_process.h"

namespace kovra {
namespace {

// Starts the built simulator at KOVRA_SIM_PATH with its standard output on a pipe and its standard
// error discarded.
test::ChildProcess spawnSim(std::vector<std::string> arguments) {
    return test::spawnProgram(KOVRA_SIM_PATH, std::move(arguments));
}

// Reads a byte at a time so nothing past the newline is taken from the pipe; end of file also ends
// the line.
std::string readLine(int fd) {
    std::string line;
    char c;
    while (read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

TEST(SimProgram, ServesItsPortBehindTheLinkUntilTerminated) {
    // The process id keeps the link name apart from concurrent runs.
    const std::string linkPath = testing::TempDir() + "kovra-sim-link-" + std::to_string(getpid());
    const test::ChildProcess sim = spawnSim({"--model", "rx12", "--link", linkPath});
    ASSERT_GT(sim.pid, 0);
    const std::string portPath = readLine(sim.outputFd);
    EXPECT_EQ(portPath.rfind("/dev/pts/", 0), 0u) << portPath;
    {
        // Opens the port through the link, in its own scope so the line is closed before SIGTERM.
        test::SimLine line(linkPath);
        ASSERT_TRUE(line.ok());
        EXPECT_TRUE(line.command(kControlOperation, 100, 0));
    }
    kill(sim.pid, SIGTERM);
    EXPECT_EQ(test::exitCodeOf(sim.pid), 0);
    struct stat info {};
    // lstat, not stat, so a link left dangling still counts as present.
    EXPECT_NE(lstat(linkPath.c_str(), &info), 0) << "the link outlived the program";
    close(sim.outputFd);
}

TEST(SimProgram, ExitsWithCode2OnABadOption) {
    const test::ChildProcess sim = spawnSim({"--model", "rx99"});
    ASSERT_GT(sim.pid, 0);
    EXPECT_EQ(test::exitCodeOf(sim.pid), 2);
    close(sim.outputFd);
}

}  // namespace
}  // namespace kovra
