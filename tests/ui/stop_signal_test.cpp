// The program ended by a signal while linked, end to end: a logout (SIGHUP), a kill (SIGTERM) or
// Ctrl-C in its terminal (SIGINT) closes it as the user closing the window does. The driver's
// line is a pseudo-terminal the test reads; the program is this test program again, run with
// KOVRA_SIGNAL_RESULT set, where a start-up hook links it and runs Motor1 before it says so.
#include <gtest/gtest.h>
#include <signal.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QTimer>
#include <chrono>
#include <regex>
#include <thread>

#include "app/kovra_app.h"
#include "mainwnd/kovra_dlg.h"
#include "resources/en/resource_ids.h"
#include "support/program_role.h"
#include "support/pty_pair.h"
#include "support/temp_dir.h"
#include "ui/tab_page.h"

namespace kovra {
namespace {

using namespace std::chrono_literals;

constexpr char kResultVariable[] = "KOVRA_SIGNAL_RESULT";
constexpr char kEndOfLinkFrame[] = "#8C80000000000050\r";
constexpr size_t kFrameLength = 18;

// Connects to the first port (the test's line) and runs Motor1 at 1000 rpm, then says so.
void linkAndRun() {
    CKovraDlg* window = test::runningMainWindow();
    if (window == nullptr) std::_Exit(2);
    window->control<QAbstractButton>(ctl::kButtonConnect)->click();
    ui::TabPage* motorPage = window->page(kTabMotorControl);
    motorPage->control<QLineEdit>(ctl::kEditSpeed1)->setText("1000");
    motorPage->control<QAbstractButton>(ctl::kToggleOperation)->click();
    QTimer::singleShot(200, [] {
        QFile result(qEnvironmentVariable(kResultVariable));
        if (result.open(QIODevice::WriteOnly)) result.write("linked\n");
    });
}

void startRole() { test::playRoleIfAsked(kResultVariable, linkAndRun); }
Q_COREAPP_STARTUP_FUNCTION(startRole)

TEST(StopSignals, CloseTheLinkedWindowAsTheUserDoesAndExitZero) {
    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signalNumber));
        const test::TempDir home;
        const auto path = [&](const char* name) { return QString::fromStdString(home.file(name)); };
        test::PtyPair line;
        ASSERT_TRUE(line.ok());

        QProcess program;
        program.setProcessEnvironment(test::roleEnvironment(home, kResultVariable));
        program.setStandardOutputFile(QProcess::nullDevice());
        program.setStandardErrorFile(path("errors"));
        program.start(QCoreApplication::applicationFilePath(),
                      {"--extra-port", QString::fromStdString(line.slavePath())});

        bool linked = false;
        for (int i = 0; i < 400 && !linked; ++i) {
            line.receive(100000, 50ms);  // the line never backs up
            linked = QFile::exists(path("result"));
        }
        ASSERT_TRUE(linked) << "the program did not link";
        line.receive(100000, 50ms);
        ::kill(static_cast<pid_t>(program.processId()), signalNumber);
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);

        // Operation frames still in flight, then frames without control bits that keep the
        // speed, then end-of-link frames, then nothing.
        const std::string sent = line.receive(100000, 300ms);
        const std::regex operating("#8C010003E8[0-9A-F]{6}\r");
        const std::regex released("#8C000003E8[0-9A-F]{6}\r");
        std::vector<std::string> frames;
        for (size_t at = 0; at + kFrameLength <= sent.size(); at += kFrameLength) {
            frames.push_back(sent.substr(at, kFrameLength));
        }
        size_t i = 0;
        while (i < frames.size() && std::regex_match(frames[i], operating)) ++i;
        const size_t releasedStart = i;
        while (i < frames.size() && std::regex_match(frames[i], released)) ++i;
        const size_t endStart = i;
        while (i < frames.size() && frames[i] == kEndOfLinkFrame) ++i;
        EXPECT_EQ(i, frames.size()) << "unexpected frame " << (i < frames.size() ? frames[i] : "");
        EXPECT_GE(endStart - releasedStart, 2u) << sent;
        EXPECT_GE(frames.size() - endStart, 2u) << sent;

        // The profile was written as the window closed.
        QSettings profile(path("config") + "/VARNHOLT/Kovra.conf", QSettings::IniFormat);
        EXPECT_EQ(profile.value("ACTION/EDIT_SPEED1").toString().toStdString(), "1000");
    }
}

}  // namespace
}  // namespace kovra

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(kovra::kResultVariable))
        return kovra::CKovraApp().run(argc, argv);
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
