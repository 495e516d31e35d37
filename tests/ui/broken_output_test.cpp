// The program keeps running when its standard streams lead nowhere: an instance started on a
// language change inherits them from the one it replaces, whose reader may already be gone.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace kovra {
namespace {

TEST(ProgramStreams, AClosedOutputPipeDoesNotEndTheProgram) {
    test::TempDir home;
    setenv("XDG_CONFIG_HOME", home.file("config").c_str(), 1);
    setenv("XDG_DATA_HOME", home.file("data").c_str(), 1);
    // Without a runtime folder Qt warns on standard error at start-up: a write to the pipe.
    unsetenv("XDG_RUNTIME_DIR");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    const test::ChildProcess child =
        test::spawnProgram(KOVRA_PROGRAM, {}, test::ErrorOutput::Capture);
    ASSERT_GT(child.pid, 0);
    close(child.outputFd);

    std::this_thread::sleep_for(std::chrono::seconds(2));
    int status = 0;
    const pid_t ended = waitpid(child.pid, &status, WNOHANG);
    if (ended == 0) {
        kill(child.pid, SIGKILL);
        waitpid(child.pid, &status, 0);
    }
    EXPECT_EQ(ended, 0) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace
}  // namespace kovra
