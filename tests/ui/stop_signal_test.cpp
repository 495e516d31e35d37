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
#include <thread>

#include "app/kovra_app.h"
#include "mainwnd/kovra_dlg.h"
#include "resources/en/resource_ids.h"
#include "support/closing_frames.h"
#include "support/program_role.h"
#include "support/pty_pair.h"
#include "support/temp_dir.h"
#include "ui/tab_page.h"

namespace kovra {
namespace {

using namespace std::chrono_literals;

constexpr char kResultVariable[] = "KOVRA_SIGNAL_RESULT";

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

        // The driver heard Disconnect's closing frames.
        const std::string sent = line.receive(100000, 300ms);
        SCOPED_TRACE(sent);
        test::expectClosingOrder(test::framesOf(sent));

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
