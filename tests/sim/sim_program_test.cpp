// kovra-sim as a user runs it: port path on stdout, symlink, clean exit on SIGTERM, exit code 2
// for bad options.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "link/wire_codec.h"
#include "sim_line.h"

extern char** environ;

namespace kovra {
namespace {

struct Running {
    pid_t pid = -1;
    int stdoutFd = -1;
};

Running spawnSim(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), KOVRA_SIM_PATH);
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    Running running;
    if (posix_spawn(&running.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        running.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    running.stdoutFd = pipeFds[0];
    return running;
}

std::string readLine(int fd) {
    std::string line;
    char c;
    while (read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

int exitCode(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SimProgram, ServesItsPortBehindTheLinkUntilTerminated) {
    const std::string linkPath = testing::TempDir() + "kovra-sim-link-" + std::to_string(getpid());
    const Running sim = spawnSim({"--model", "rx12", "--link", linkPath});
    ASSERT_GT(sim.pid, 0);
    const std::string portPath = readLine(sim.stdoutFd);
    EXPECT_EQ(portPath.rfind("/dev/pts/", 0), 0u) << portPath;
    {
        test::SimLine line(linkPath);
        ASSERT_TRUE(line.ok());
        EXPECT_TRUE(line.command(kControlOperation, 100, 0));
    }
    kill(sim.pid, SIGTERM);
    EXPECT_EQ(exitCode(sim.pid), 0);
    struct stat info {};
    EXPECT_NE(lstat(linkPath.c_str(), &info), 0) << "the link outlived the program";
    close(sim.stdoutFd);
}

TEST(SimProgram, ExitsWithCode2OnABadOption) {
    const Running sim = spawnSim({"--model", "rx99"});
    ASSERT_GT(sim.pid, 0);
    EXPECT_EQ(exitCode(sim.pid), 2);
    close(sim.stdoutFd);
}

}  // namespace
}  // namespace kovra
