// The main window without a link: tab rules, the profile hand-over and the log controls.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "app/default_log_folder.h"
#include "main_window_fixture.h"
#include "params/param_page.h"
#include "shell/about_dlg.h"
#include "shell/language.h"
#include "ui/file_dialogs.h"

namespace kovra::test {
namespace {

// The model saved in the profile selects the combo entry and is also taken into the shared
// activeModel and paramModel values when the window is built, with no model event sent; the
// parameter 39 label is read to check that the parameter page was filled at start.
TEST_F(MainWindowTest, StartsOnParameterSettingsWithTheStoredModel) {
    profile.savedModel = kModelRx12;
    openWindow();
    EXPECT_EQ(tabs()->currentIndex(), kTabParameterSettings);
    EXPECT_EQ(shownPage(), kTabParameterSettings);
    EXPECT_EQ(control<QComboBox>(ctl::kComboModel)->currentIndex(), kModelRx12);
    EXPECT_EQ(activeModel, kModelRx12);
    EXPECT_EQ(paramModel, kModelRx12);
    EXPECT_EQ(connectButton()->text(), "Connect");
    EXPECT_EQ(window->page(kTabParameterSettings)->control<QLabel>(ctl::kLabelParam39)->text(),
              "39  Node device ID:");
}

// The window has no parent and uses the Qt::Window type, with minimise and close hints on and
// maximise off.
TEST_F(MainWindowTest, IsATopLevelWindowThatCanBeMinimised) {
    openWindow();
    EXPECT_EQ(window->windowType(), Qt::Window);
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window->parentWidget(), nullptr);
}

// The hook is replaced after openWindow, so only boxes raised by the click are sampled; one entry
// per box, so {true} means exactly one box appeared and the wait cursor was still set while it
// showed. Afterwards the override cursor stack must be empty again.
TEST_F(MainWindowTest, ConnectShowsTheBusyCursorUntilItsFailureIsReported) {
    openWindow({{"GONE", "", logDir.file("no-such-port").string()}});
    std::vector<bool> busyAtMessage;
    ui::setMessageBoxHook([&busyAtMessage](const QString&, const QString&, ui::MessageButtons) {
        const QCursor* cursor = QApplication::overrideCursor();
        busyAtMessage.push_back(cursor != nullptr && cursor->shape() == Qt::WaitCursor);
        return ui::MessageAnswer::Ok;
    });
    connectButton()->click();
    EXPECT_EQ(busyAtMessage, std::vector<bool>{true});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(connectButton()->isChecked());
}

// PATH is pointed at the empty temporary log folder so no folder-opening program can be found, and
// it is restored right after the click so later tests see the original search path.
TEST_F(MainWindowTest, OpenFolderWithoutAProgramForFoldersSaysSo) {
    openWindow();
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(logDir.folder()));  // no program in there
    control<QAbstractButton>(ctl::kButtonOpenFolder)->click();
    qputenv("PATH", path);
    EXPECT_EQ(messages, QStringList{"No program to open folders is installed, so the log folder "
                                    "cannot be shown:\n" +
                                    profile.logFolder});
}

// The About item is found by the command id in its action data. Each closeTheAboutBoxOnceUp call
// queues a zero-delay timer before the box opens; because the box blocks, the timer fires inside
// its event loop, clicks OK and counts. The count going 1 then 2 shows that F1 on a child control
// and the menu item each open one box.
TEST_F(MainWindowTest, F1AndTheWindowMenuOpenTheAboutBox) {
    openWindow();
    window->show();
    QAction* aboutItem = nullptr;
    for (QAction* action : window->actions()) {
        if (action->data().toInt() == kCommandAbout) aboutItem = action;
    }
    ASSERT_NE(aboutItem, nullptr);
    EXPECT_EQ(aboutItem->text(), "ABOUT Kovra");

    int opened = 0;
    const auto closeTheAboutBoxOnceUp = [&opened] {
        QTimer::singleShot(0, [&opened] {
            if (auto* about = dynamic_cast<CAboutDlg*>(QApplication::activeModalWidget())) {
                ++opened;
                about->control<QPushButton>(ctl::kOk)->click();
            }
        });
    };
    closeTheAboutBoxOnceUp();
    QTest::keyClick(window->page(kTabParameterSettings)->control(ctl::kButtonFileRead), Qt::Key_F1);
    EXPECT_EQ(opened, 1);
    closeTheAboutBoxOnceUp();
    aboutItem->trigger();
    EXPECT_EQ(opened, 2);
}

// A language whose library did not pass the start-up probe is not listed, so it cannot be chosen.
TEST_F(MainWindowTest, LanguageListOffersTheAvailableLanguagesOnly) {
    // japaneseAvailable is 1 in the first case and 0 in the second; the window is reset in each
    // pass so the next one builds its list from the changed table.
    const std::pair<uint8_t, QStringList> cases[] = {{1, {"English", "Japanese"}},
                                                     {0, {"English"}}};
    for (const auto& [japaneseAvailable, listed] : cases) {
        LanguageTable[kLanguageJapanese].available = japaneseAvailable;
        openWindow();
        auto* languages = control<QComboBox>(ctl::kComboLanguage);
        QStringList shown;
        for (int i = 0; i < languages->count(); ++i) shown << languages->itemText(i);
        EXPECT_EQ(shown, listed);
        EXPECT_EQ(languages->currentText(), "English");
        window.reset();
    }
    // LanguageTable is shared, so its Japanese entry is put back to available for the tests that
    // follow.
    LanguageTable[kLanguageJapanese].available = 1;
}

// The steps show Pulse Monitor at index 3 and Parameter Settings at index 4. Starting on 4, clicks
// on 0 to 2 return to 4; a click on 3 sticks and makes 3 the offline tab, so later clicks on 0 to
// 2 return to 3 until 4 is clicked.
TEST_F(MainWindowTest, OfflineOnlyPulseMonitorAndParameterSettingsCanBeShown) {
    openWindow();
    struct Step {
        int clicked;
        int shown;
    };
    // A click on a page that needs the link springs back to the last offline page.
    const std::vector<Step> steps = {{0, 4}, {1, 4}, {2, 4}, {3, 3},
                                     {0, 3}, {1, 3}, {2, 3}, {4, 4}};
    for (const Step& step : steps) {
        tabs()->setCurrentIndex(step.clicked);
        EXPECT_EQ(tabs()->currentIndex(), step.shown) << "clicked " << step.clicked;
        EXPECT_EQ(shownPage(), step.shown) << "clicked " << step.clicked;
        EXPECT_EQ(offlineTab, step.shown);
    }
}

// Each page value is set away from its default, including an off channel (-1) with an empty scale
// text. restartFlag 1 skips the first-run reset that the next test shows, so the sources must come
// back unchanged after reject.
TEST_F(MainWindowTest, ClosingHandsThePageValuesBackToTheProfile) {
    profile.restartFlag = 1;
    profile.speedText1 = "1200";
    profile.speedText2 = "-300";
    profile.channelSources = {39, -1, 8, 43};
    profile.scaleTexts = {"1500", "", "25", "200"};
    profile.timeScaleText = "600ms";
    profile.triggerChannel = 1;
    profile.triggerLevel = 2;
    const AppProfile stored = profile;
    openWindow();
    window->reject();  // as Escape or the close box do
    EXPECT_EQ(profile.speedText1, stored.speedText1);
    EXPECT_EQ(profile.speedText2, stored.speedText2);
    EXPECT_EQ(profile.channelSources, stored.channelSources);
    EXPECT_EQ(profile.scaleTexts, stored.scaleTexts);
    EXPECT_EQ(profile.timeScaleText, stored.timeScaleText);
    EXPECT_EQ(profile.triggerChannel, stored.triggerChannel);
    EXPECT_EQ(profile.triggerLevel, stored.triggerLevel);
}

// restartFlag 0 marks a first run: closing writes -1 into all four channel sources, even ones set
// before, and sets the flag to 1.
TEST_F(MainWindowTest, FirstRunStartsEveryChannelOffAndSetsTheRestartFlag) {
    profile.restartFlag = 0;
    profile.channelSources = {39, 40, 8, 43};
    openWindow();
    window->reject();  // as Escape or the close box do
    EXPECT_EQ(profile.restartFlag, 1);
    EXPECT_EQ(profile.channelSources, (std::array<int32_t, 4>{-1, -1, -1, -1}));
}

// Qt emits activated only for user interaction, so the test emits it by hand after
// setCurrentIndex. The choice reaches profile.savedModel at once, not only when the window closes.
TEST_F(MainWindowTest, ModelChangeResetsTheParameterPageForTheNewModel) {
    openWindow();
    auto* model = control<QComboBox>(ctl::kComboModel);
    model->setCurrentIndex(kModelRx12);
    emit model->activated(kModelRx12);
    EXPECT_EQ(activeModel, kModelRx12);
    EXPECT_EQ(paramModel, kModelRx12);
    EXPECT_EQ(profile.savedModel, kModelRx12);
    ui::TabPage* page = window->page(kTabParameterSettings);
    EXPECT_EQ(page->control<QLabel>(ctl::kLabelParam39)->text(), "39  Node device ID:");
    EXPECT_TRUE(page->control<QLineEdit>(ctl::kEditParam39)->isEnabled());
}

// Enter is swallowed before a focused button sees it; Escape closes the window, after the
// teardown that hands the page values back.
TEST_F(MainWindowTest, EnterDoesNothingEscapeCloses) {
    // The port path does not exist, so if Return or Enter ever reached Connect its failure message
    // would be recorded and caught by the messages check.
    profile.speedText1 = "700";
    openWindow({{"GONE0", "", "/dev/kovra-no-such-port"}});  // what a wrong Connect would open
    window->show();
    for (int button : {ctl::kButtonConnect, ctl::kButtonOpenFolder}) {
        control(button)->setFocus();
        QTest::keyClick(control(button), Qt::Key_Return);
        QTest::keyClick(control(button), Qt::Key_Enter);
    }
    EXPECT_FALSE(connectButton()->isChecked());
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_TRUE(window->isVisible());

    // speedText1 is cleared so that "700" after Escape can only come from the close writing the
    // page value back.
    profile.speedText1.clear();
    QTest::keyClick(control(ctl::kButtonConnect), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(profile.speedText1, "700");
}

// Offline, a port event only reports the port (its name cut to 15 characters) and refills the
// list, which keeps the entry chosen by its whole text.
TEST_F(MainWindowTest, PortEventsReportThePortAndKeepTheChosenEntry) {
    // portText picks the second of two entries; every event must leave that whole text chosen. In
    // the third case the 17-character name "ttyACM_0123456789" is cut to its first 15 characters,
    // "ttyACM_01234567".
    profile.portText = "LINE1 (second line)";
    openWindow({{"LINE0", "first line", "/dev/null"}, {"LINE1", "second line", "/dev/null"}});
    auto* ports = control<QComboBox>(ctl::kComboPort);
    ASSERT_EQ(ports->currentText(), profile.portText);
    const struct {
        PortEvent event;
        const char* message;
    } cases[] = {
        {{PortAction::Added, "ttyUSB3"}, "ttyUSB3 is connected."},
        {{PortAction::Removed, "ttyUSB3"}, "ttyUSB3 is disconnected."},
        {{PortAction::Added, "ttyACM_0123456789"}, "ttyACM_01234567 is connected."},
    };
    for (const auto& c : cases) {
        messages.clear();
        window->onPortEvent(c.event);
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(ports->currentText(), profile.portText) << c.message;
        EXPECT_TRUE(ports->isEnabled()) << c.message;
        EXPECT_FALSE(connectButton()->isChecked()) << c.message;
    }
}

// The hook returns a folder without a trailing slash; the window adds '/' and stores it both in
// the profile and in the folder label's tooltip. The hook is cleared right after the click so no
// later dialog uses it.
TEST_F(MainWindowTest, SelectedFolderEndsWithASlashAndIsShown) {
    openWindow();
    ui::setFileDialogHook([](ui::FileDialogKind kind, const QString&, const QString&) {
        EXPECT_EQ(kind, ui::FileDialogKind::Folder);
        return std::optional<QString>("/tmp/kovra-logs");
    });
    control<QAbstractButton>(ctl::kButtonSelectFolder)->click();
    ui::setFileDialogHook({});
    EXPECT_EQ(profile.logFolder, "/tmp/kovra-logs/");
    EXPECT_EQ(control<QLabel>(ctl::kLabelLogFolder)->toolTip(), "/tmp/kovra-logs/");
}

// XDG_DATA_HOME is pointed inside the temporary folder so defaultLogFolder resolves there. The
// folder is absent after openWindow and gains a file only once logging is switched on; the second
// click switches logging off before the variable is restored.
TEST_F(MainWindowTest, DefaultLogFolderIsMadeWhenLoggingStarts) {
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(logDir.file("data").string()));
    profile.logFolder = defaultLogFolder();
    openWindow();
    EXPECT_FALSE(std::filesystem::exists(profile.logFolder.toStdString())) << "not at start";

    control<QAbstractButton>(ctl::kCheckRetrieveLog)->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_FALSE(std::filesystem::is_empty(profile.logFolder.toStdString()));
    control<QAbstractButton>(ctl::kCheckRetrieveLog)->click();
    qputenv("XDG_DATA_HOME", savedData);
}

// The folder lies inside the temporary directory and is never made. Open Folder reports it;
// checking Retrieve Log then fails to create a file named from "Kovra_" onward, reports that, yet
// the box stays checked and the folder still does not exist.
TEST_F(MainWindowTest, MissingLogFolderIsReportedAndNeverCreated) {
    const std::filesystem::path missing = logDir.file("missing");
    profile.logFolder = QString::fromStdString(missing.string() + "/");
    openWindow();

    control<QAbstractButton>(ctl::kButtonOpenFolder)->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "Failed to open log folder. \n" + profile.logFolder);

    control<QAbstractButton>(ctl::kCheckRetrieveLog)->click();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(
        messages[1].startsWith("Failed to open log file. \n\nThe file below could not be "
                               "created. \n" +
                               profile.logFolder + "Kovra_"))
        << messages[1].toStdString();
    EXPECT_TRUE(control<QAbstractButton>(ctl::kCheckRetrieveLog)->isChecked());
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace kovra::test
