// Start-up pieces of the application shell: the restart switch on the command line, the wait
// for the previous instance on its pid file descriptor, the default log folder, the About box.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLabel>
#include <QPushButton>
#include <chrono>

#include "app/command_line.h"
#include "app/default_log_folder.h"
#include "app/process_wait.h"
#include "resources/en/resource_ids.h"
#include "shell/about_dlg.h"
#include "shell/app_values.h"

namespace kovra {
namespace {

using namespace std::chrono_literals;

// The rules these cases fix: a slash or dash prefix, any letter case, and a following number are
// all required, and extra arguments after the number are ignored. When the switch appears twice,
// the last one decides (1234 then 0 gives 0; 0 then 99 gives 99). Zero, text and negatives give 0,
// as does a bare word, a longer word, or the switch standing in the program's own name.
TEST(CommandLine, WaitTerminateSwitch) {
    struct Case {
        std::vector<std::string> args;
        uint32_t pid;
    };
    const std::vector<Case> cases = {
        {{"kovra"}, 0},
        {{"kovra", "/waitterminate", "1234"}, 1234},
        {{"kovra", "-WaitTerminate", "1234"}, 1234},
        {{"kovra", "/WAITTERMINATE", "77", "extra"}, 77},
        {{"kovra", "/waitterminate"}, 0},
        {{"kovra", "/waitterminate", "0"}, 0},
        {{"kovra", "/waitterminate", "abc"}, 0},
        {{"kovra", "/waitterminate", "-5"}, 0},
        {{"kovra", "/waitterminate", "1234", "/waitterminate", "0"}, 0},
        {{"kovra", "/waitterminate", "0", "-waitterminate", "99"}, 99},
        {{"kovra", "waitterminate", "1234"}, 0},
        {{"kovra", "/waitterminatex", "1234"}, 0},
        {{"/waitterminate", "1234"}, 0},  // the program's own name is not an argument
    };
    for (const Case& c : cases) {
        // Joined only so that a failing case prints its command line.
        std::string line;
        for (const std::string& arg : c.args) line += arg + " ";
        EXPECT_EQ(waitTerminatePid(c.args), c.pid) << line;
    }
}

// The forked child only sleeps and leaves through _exit, skipping the exit handlers copied from
// the test process. fork's -1 on failure is caught by each caller's ASSERT_GT, and each caller
// must reap the child with waitpid.
pid_t startChildThatLives(std::chrono::milliseconds life) {
    const pid_t child = fork();
    if (child == 0) {
        usleep(static_cast<useconds_t>(life.count() * 1000));
        _exit(0);
    }
    return child;
}

TEST(ProcessWait, ReturnsWhenThePreviousInstanceEnds) {
    const pid_t child = startChildThatLives(300ms);
    ASSERT_GT(child, 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(waitForProcessEnd(static_cast<uint32_t>(child), kRestartWaitTimeout),
              ProcessWait::Ended);
    const auto waited = std::chrono::steady_clock::now() - start;
    // At least 200 ms, so the wait did not return while the 300 ms child still lived.
    EXPECT_GE(waited, 200ms);
    EXPECT_LT(waited, 5s);
    // The child has ended but is reaped only here, so the wait above must see the end of a process
    // that has not yet been collected.
    waitpid(child, nullptr, 0);
}

TEST(ProcessWait, TimesOutWhileThePreviousInstanceLives) {
    const pid_t child = startChildThatLives(10s);
    ASSERT_GT(child, 0);
    EXPECT_EQ(waitForProcessEnd(static_cast<uint32_t>(child), 100ms), ProcessWait::TimedOut);
    // Killed and reaped so that no ten-second child outlives the test.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// A kernel before 5.3 has no pidfd_open: the process is looked at every 50 ms instead. The
// child is not collected while it is waited for, as the previous instance is not our child.
TEST(ProcessWait, WithoutPidfdOpenThePreviousInstanceIsPolled) {
    // ENOSYS is the error for a system call the kernel lacks, so it selects the polling path.
    setPidfdOpenForTesting([](pid_t) {
        errno = ENOSYS;
        return -1;
    });
    const pid_t ending = startChildThatLives(300ms);
    ASSERT_GT(ending, 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(waitForProcessEnd(static_cast<uint32_t>(ending), kRestartWaitTimeout),
              ProcessWait::Ended);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    waitpid(ending, nullptr, 0);

    const pid_t living = startChildThatLives(10s);
    ASSERT_GT(living, 0);
    // A 120 ms bound with 50 ms looks times out against a child that lives ten seconds.
    EXPECT_EQ(waitForProcessEnd(static_cast<uint32_t>(living), 120ms), ProcessWait::TimedOut);
    kill(living, SIGKILL);
    waitpid(living, nullptr, 0);

    // Any other refusal is no kernel without it: nothing to wait on.
    setPidfdOpenForTesting([](pid_t) {
        // EMFILE is a refusal for another reason: NotWaitable is returned even for this process,
        // which is alive, without using the ten seconds.
        errno = EMFILE;
        return -1;
    });
    EXPECT_EQ(waitForProcessEnd(static_cast<uint32_t>(getpid()), 10s), ProcessWait::NotWaitable);
    // Restores the real call for the tests that follow.
    setPidfdOpenForTesting(nullptr);
}

TEST(ProcessWait, NoWaitForAProcessThatIsGone) {
    const pid_t child = startChildThatLives(0ms);
    ASSERT_GT(child, 0);
    // Reaped before the wait, so the pid names no process and the wait must answer at once.
    waitpid(child, nullptr, 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(waitForProcessEnd(static_cast<uint32_t>(child), kRestartWaitTimeout),
              ProcessWait::Ended);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    // Pid 0, and a value past what pid_t holds, are refused without waiting.
    EXPECT_EQ(waitForProcessEnd(0, kRestartWaitTimeout), ProcessWait::NotWaitable);
    EXPECT_EQ(waitForProcessEnd(4000000000u, kRestartWaitTimeout), ProcessWait::NotWaitable);
}

TEST(DefaultLogFolder, UserDataFolderPlusKovra) {
    // The environment is saved and put back so later tests see it unchanged.
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", "/home/tester");
    qputenv("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(defaultLogFolder(), "/srv/data/Kovra/");
    qputenv("XDG_DATA_HOME", "relative/data");  // not a valid data folder: ignored
    EXPECT_EQ(defaultLogFolder(), "/home/tester/.local/share/Kovra/");
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultLogFolder(), "/home/tester/.local/share/Kovra/");
    qputenv("HOME", savedHome);
    if (!savedData.isNull()) qputenv("XDG_DATA_HOME", savedData);
}

TEST(AboutBox, ShowsTheVersionAndClosesWithOk) {
    for (const char* version : {"1.0.0.0", ""}) {
        // An empty version still yields the "Kovra V " prefix, with nothing after it.
        VersionText = QString::fromUtf8(version);
        CAboutDlg about;
        ASSERT_TRUE(about.isCreated());
        EXPECT_EQ(about.control<QLabel>(ctl::kLabelVersion)->text(),
                  QStringLiteral("Kovra V ") + version);
        about.show();
        about.control<QPushButton>(ctl::kOk)->click();
        EXPECT_EQ(about.result(), QDialog::Accepted);
    }
    EXPECT_STREQ(KOVRA_VERSION_TEXT, "1.0.0.0");
}

}  // namespace
}  // namespace kovra
