// A language change end to end, both ways, with the program's own start-up and main window: the
// running instance is switched to the other language, starts its successor and closes; the
// successor waits for it to end, reads the profile it wrote and comes up in the new language,
// with the title and every other profile value as they were. And a damaged Japanese library
// beside the program: English throughout, the stored choice kept.
//
// The program's instances are this test program again, run with KOVRA_HANDOVER_RESULT set: it
// then runs the program's start-up as it is, and a start-up hook plays the user. An instance
// started without the restart switch picks the other language; one started with it (the
// successor) notes what it shows in the result file and closes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTabWidget>
#include <chrono>
#include <thread>

#include "app/kovra_app.h"
#include "app/process_wait.h"
#include "mainwnd/kovra_dlg.h"
#include "resources/en/resource_ids.h"
#include "shell/language.h"
#include "support/program_role.h"
#include "support/temp_dir.h"

namespace kovra {
namespace {

using namespace std::chrono_literals;

constexpr char kResultVariable[] = "KOVRA_HANDOVER_RESULT";

void playUser() {
    CKovraDlg* window = test::runningMainWindow();
    if (window == nullptr) std::_Exit(2);
    if (!QCoreApplication::arguments().contains(QStringLiteral("/waitterminate"))) {
        auto* languages = window->control<QComboBox>(ctl::kComboLanguage);
        const int other = languages->currentIndex() == 0 ? 1 : 0;
        languages->setCurrentIndex(other);
        emit languages->activated(other);
        return;
    }
    QFile result(qEnvironmentVariable(kResultVariable));
    if (result.open(QIODevice::Append)) {
        const QString line = QStringLiteral("%1|%2|%3|%4\n")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(LanguageIndex)
                                 .arg(window->control<QTabWidget>(ctl::kTabPages)->tabText(0),
                                      window->windowTitle());
        result.write(line.toUtf8());
    }
    window->close();
}

void startRole() { test::playRoleIfAsked(kResultVariable, playUser); }
Q_COREAPP_STARTUP_FUNCTION(startRole)

class LanguageSwitch : public ::testing::Test {
protected:
    QString path(const char* name) const { return QString::fromStdString(home.file(name)); }
    QString profilePath() const { return path("config") + "/VARNHOLT/Kovra.conf"; }

    // The successor's report: pid, language index, first tab caption, window title.
    QStringList waitForReport(int count) const {
        for (int i = 0; i < 400; ++i) {
            QFile result(path("result"));
            if (result.open(QIODevice::ReadOnly)) {
                const QStringList lines =
                    QString::fromUtf8(result.readAll()).split('\n', Qt::SkipEmptyParts);
                if (lines.size() >= count) return lines.at(count - 1).split('|');
            }
            std::this_thread::sleep_for(50ms);
        }
        return {};
    }

    void writeProfile(int language) const {
        QSettings profile(profilePath(), QSettings::IniFormat);
        profile.setValue("LANGUAGE/LANGUAGE", language);
        profile.setValue("Machine/Machine_num", 1);
        profile.setValue("ACTION/EDIT_SPEED1", "1234");
    }

    void expectProfile(int language) const {
        QSettings profile(profilePath(), QSettings::IniFormat);
        EXPECT_EQ(profile.value("LANGUAGE/LANGUAGE").toInt(), language);
        EXPECT_EQ(profile.value("Machine/Machine_num").toInt(), 1);
        EXPECT_EQ(profile.value("ACTION/EDIT_SPEED1").toString().toStdString(), "1234");
    }

    // An instance of the program from `program`, in this test's profile and result file.
    void start(QProcess& instance, const QString& program, const QStringList& arguments) const {
        instance.setProcessEnvironment(test::roleEnvironment(home, kResultVariable));
        // A successor inherits the output; a pipe would close under it with this instance.
        instance.setStandardOutputFile(QProcess::nullDevice());
        instance.setStandardErrorFile(path("errors"), QIODevice::Append);
        instance.start(program, arguments);
    }

    test::TempDir home;
};

TEST_F(LanguageSwitch, RestartsInTheOtherLanguageWithTheProfileKept) {
    writeProfile(kLanguageEnglish);
    struct Round {
        int language;
        QString firstTab;
    };
    const Round rounds[] = {{kLanguageJapanese, "運転制御"}, {kLanguageEnglish, "Motor Control"}};
    int reports = 0;
    for (const Round& round : rounds) {
        QProcess running;
        start(running, QCoreApplication::applicationFilePath(), {});
        ASSERT_TRUE(running.waitForFinished(20000));
        EXPECT_EQ(running.exitCode(), 0);

        const QStringList report = waitForReport(++reports);
        ASSERT_EQ(report.size(), 4) << "no report from the new instance";
        EXPECT_EQ(report[1].toInt(), round.language);
        EXPECT_EQ(report[2], round.firstTab);
        EXPECT_EQ(report[3], "Kovra");
        // The successor writes the profile as it ends; the next round starts from it.
        waitForProcessEnd(report[0].toUInt(), 10s);
        expectProfile(round.language);
    }
}

// The program copied into a folder whose Japanese library was cut short: it starts in English,
// and the stored Japanese selection is written back as it was, for when the library is mended.
TEST_F(LanguageSwitch, DamagedLibraryStartsEnglishAndKeepsTheStoredLanguage) {
    const QString program = path("Kovra");
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), program));
    QFile library(QCoreApplication::applicationDirPath() + "/Kovra_JPN.so");
    ASSERT_TRUE(library.open(QIODevice::ReadOnly));
    QFile damaged(path("Kovra_JPN.so"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(library.read(library.size() / 2));
    damaged.close();
    writeProfile(kLanguageJapanese);

    // With the switch and pid 0 the instance waits for nobody, notes what it shows and closes.
    QProcess instance;
    start(instance, program, {"/waitterminate", "0"});
    ASSERT_TRUE(instance.waitForFinished(20000));
    EXPECT_EQ(instance.exitCode(), 0);
    const QStringList report = waitForReport(1);
    ASSERT_EQ(report.size(), 4);
    EXPECT_EQ(report[1].toInt(), kLanguageEnglish);
    EXPECT_EQ(report[2], "Motor Control");
    expectProfile(kLanguageJapanese);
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
