// The Pulse Monitor page on Qt's offscreen platform: its lists after a first and a later start,
// the handlers' effect on the capture and the plot settings, the enabling rules, the redraw on
// its timer, its keys, and the graph area's export menu.
#include "waveform/pulse_dlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "link/driver_telemetry.h"
#include "link/link_flags.h"
#include "mainwnd/page_refresh_timers.h"
#include "mainwnd/window_state.h"
#include "resources/en/resource_ids.h"
#include "support/temp_dir.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"
#include "ui/resource_source.h"
#include "waveform/signal_table.h"

namespace kovra {
namespace {

// These are signal ids. Entry 0 of each source list is "---", so a signal sits at entry id + 1.
// With 48 entries the ids run from 0 to 46.
constexpr int kMotor1Speed = 39;
constexpr int kDrivePowerVoltage = 8;
constexpr int kEchoOperation = 0;
constexpr int kIn1 = 17;
constexpr int kMotor1Current = 43;
constexpr int kMotor1VoltageInput = 45;

// Gathers every entry's text in order, so a whole list can be compared at once.
QStringList entries(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    return texts;
}

// waveformCapture and the link and model flags are process-wide, so each test first puts them
// back. Every test starts with the link closed, all sources off (-1), an empty window, 10 samples
// per screen and single shot off.
class PulsePage : public ::testing::Test {
protected:
    void SetUp() override {
        activeModel = startupModel = kModelRx11;
        linkConnected = 0;
        for (auto& source : waveformCapture.channelSource) source = -1;
        resetForLinkClosed(waveformCapture);
        clearWindow(waveformCapture);
        waveformCapture.captureComplete = 0;
        // A page that matches no stored time scale keeps this 10, and the checks rely on that.
        waveformCapture.samplesPerScreen = 10;
        waveformCapture.singleShot = 0;
    }
    void TearDown() override {
        // The page is destroyed first, and then the hooks are cleared so that the next test does
        // not see this test's answers.
        page.reset();
        linkConnected = 0;
        ui::setFileDialogHook({});
        ui::setMessageBoxHook({});
    }

    // Any earlier page is destroyed when the pointer is replaced. restoreSources 0 is the first
    // start, where every stored source is ignored. 1 restores the sources and their scales.
    void create(const PulseSettings& stored, int32_t restoreSources = 1) {
        page = std::make_unique<PULSEDlg>(nullptr, stored, restoreSources);
        ASSERT_TRUE(page->isCreated());
    }
    QComboBox* combo(int id) const { return page->control<QComboBox>(id); }
    // Channels 0 to 3 map to the source lists' ids in this order. scale() does the same for the
    // scale lists.
    QComboBox* source(int channel) const {
        return combo(std::array{1121, 1122, 1123, 1124}[static_cast<size_t>(channel)]);
    }
    QComboBox* scale(int channel) const {
        return combo(std::array{1003, 1006, 1008, 1011}[static_cast<size_t>(channel)]);
    }
    // Selects the entry as the user does, so the page's handler runs.
    static void choose(QComboBox* box, int entry) {
        box->setCurrentIndex(entry);
        emit box->activated(entry);
    }
    // click() runs the handler before it returns, so the effects can be checked on the next line.
    void click(int id) const { page->control<QAbstractButton>(id)->click(); }
    // The link up and Start pressed, as the user does.
    void startLinked() const {
        // The flag is set before linkOpened so that the page sees the link as up when it enables
        // its controls. Start comes last.
        linkConnected = 1;
        page->linkOpened();
        click(ctl::kButtonStart);
    }
    // Steps of a free-run capture with every value 0: a window with data.
    static void captureZeroSteps(int steps) {
        DriverTelemetry telemetry;
        // Each step adds one sample, so a few steps are enough to give the window data to save or
        // export.
        for (int i = 0; i < steps; ++i) captureStep(waveformCapture, telemetry);
    }
    // Message boxes answer OK at once; their texts gather in `messages`.
    void collectMessages() {
        // The hook answers OK without showing a box, so a menu action runs to its end before
        // openGraphMenu returns.
        ui::setMessageBoxHook([this](const QString&, const QString& text, ui::MessageButtons) {
            messages.push_back(text);
            return ui::MessageAnswer::Ok;
        });
    }
    const ChannelDisplay& display(int channel) const {
        return page->channelDisplays()[static_cast<size_t>(channel)];
    }

    std::unique_ptr<PULSEDlg> page;
    std::vector<QString> messages;
};

// A first start shows every channel off and keeps stored sources out of the capture, but it does
// take the stored time scale. "30ms" leaves N at 10.
TEST_F(PulsePage, FirstStartShowsEveryChannelOffWhateverWasStored) {
    PulseSettings stored;
    stored.channelSource = {kMotor1Speed, kDrivePowerVoltage, kEchoOperation, kMotor1Current};
    stored.scaleTexts = {"3000", "100", "", "200"};
    stored.timeScaleText = "30ms";
    create(stored, 0);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(source(c)->currentIndex(), 0) << c;
        EXPECT_EQ(source(c)->count(), 48);
        EXPECT_EQ(scale(c)->count(), 0) << c;
        EXPECT_FALSE(scale(c)->isEnabled()) << c;
        EXPECT_EQ(waveformCapture.channelSource[static_cast<size_t>(c)], -1);
        EXPECT_EQ(display(c).channelKind, -1);
    }
    // Motor1 Rotation speed (id 39) is entry 40.
    EXPECT_EQ(source(0)->itemText(kMotor1Speed + 1), "Motor1 Rotation speed");
    EXPECT_EQ(combo(1018)->currentText(), "30ms");
    EXPECT_EQ(waveformCapture.samplesPerScreen, 10);
    // The trigger list is "---" plus the four channels. The level list stays empty and disabled
    // while "---" is chosen.
    EXPECT_EQ(combo(1014)->currentText(), "---");
    EXPECT_EQ(entries(combo(1014)), QStringList({"---", "Ch.1", "Ch.2", "Ch.3", "Ch.4"}));
    EXPECT_EQ(combo(1016)->count(), 0);
    EXPECT_FALSE(combo(1016)->isEnabled());
    for (int32_t mode : waveformCapture.channelTriggerMode) EXPECT_EQ(mode, 0) << "free run";
}

// Restored scales are matched by their text in the new list. In each case here the factor equals
// the list's first entry divided by the chosen one: 8000 / 2000 = 4, and 100 / 25 = 4.
TEST_F(PulsePage, LaterStartRestoresSourcesMatchingScalesTimeScaleAndTrigger) {
    startupModel = kModelRx12;
    PulseSettings stored;
    stored.channelSource = {kMotor1Speed, kDrivePowerVoltage, kEchoOperation, kMotor1VoltageInput};
    // The RX12 speed list; "25" exists; a bit has no list; "9" matches no voltage entry.
    stored.scaleTexts = {"2000", "25", "1", "9"};
    stored.timeScaleText = "600ms";
    stored.triggerChannel = 2;
    stored.triggerLevel = 1;
    create(stored);

    EXPECT_EQ(source(0)->currentIndex(), kMotor1Speed + 1);
    EXPECT_EQ(entries(scale(0)), QStringList({"8000", "4000", "2000", "1000", "500"}));
    EXPECT_EQ(scale(0)->currentIndex(), 2);
    EXPECT_EQ(display(0).scaleIndex, 2);
    EXPECT_EQ(display(0).scaleFactor(), 4);
    EXPECT_EQ(display(0).channelKind, static_cast<int32_t>(SignalKind::Speed));
    EXPECT_EQ(scale(1)->currentText(), "25");
    EXPECT_EQ(display(1).scaleFactor(), 4);
    EXPECT_EQ(scale(2)->count(), 0);
    EXPECT_FALSE(scale(2)->isEnabled());
    // No match: nothing selected, the channel keeps its initial scale until the user picks one.
    EXPECT_TRUE(scale(3)->isEnabled());
    EXPECT_EQ(scale(3)->currentIndex(), -1);
    EXPECT_EQ(display(3).scaleIndex, -1);
    EXPECT_EQ(display(3).scaleFactor(), 1);

    // The stored "600ms" sets 200 samples per screen.
    EXPECT_EQ(waveformCapture.samplesPerScreen, 200);
    // Trigger channel 2 selects entry 2, "Ch.2". Level 1 is "Falling Edge". The trigger channel's
    // mode is level + 1 = 2, and every other channel gets −1.
    EXPECT_EQ(combo(1014)->currentIndex(), 2);
    EXPECT_EQ(entries(combo(1016)),
              QStringList({"Rising Edge", "Falling Edge", "High Level", "Low Level"}));
    EXPECT_EQ(combo(1016)->currentIndex(), 1);
    EXPECT_EQ(waveformCapture.channelTriggerMode[0], -1);
    EXPECT_EQ(waveformCapture.channelTriggerMode[1], 2) << "falling edge on Ch.2";

    // settings() reads the choices back for the profile. Channel 4 matched no scale, so its text
    // is empty.
    const PulseSettings back = page->settings();
    EXPECT_EQ(back.channelSource, stored.channelSource);
    EXPECT_EQ(back.scaleTexts[0], "2000");
    EXPECT_EQ(back.scaleTexts[3], "");
    EXPECT_EQ(back.timeScaleText, "600ms");
    EXPECT_EQ(back.triggerChannel, 2);
    EXPECT_EQ(back.triggerLevel, 1);
}

// Ids 99, −7 and 47 all lie outside 0 to 46, so they show as off and are read back as −1. "7ms"
// matches no entry.
TEST_F(PulsePage, StoredValuesOutOfRangeSelectNothingOrOff) {
    PulseSettings stored;
    stored.channelSource = {99, -7, 47, -1};
    stored.timeScaleText = "7ms";
    stored.triggerChannel = 9;
    create(stored);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(source(c)->currentIndex(), 0) << c;
    EXPECT_EQ(page->settings().channelSource, (std::array<int32_t, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(combo(1018)->currentIndex(), -1);
    EXPECT_EQ(waveformCapture.samplesPerScreen, 10) << "no time scale keeps N";
    EXPECT_EQ(combo(1014)->currentIndex(), 0);
    EXPECT_EQ(page->settings().triggerChannel, 0);

    // A valid channel with a level out of range: the channel alone runs free.
    stored.triggerChannel = 3;
    stored.triggerLevel = 7;
    create(stored);
    EXPECT_EQ(combo(1016)->count(), 4);
    EXPECT_EQ(combo(1016)->currentIndex(), -1);
    EXPECT_EQ(waveformCapture.channelTriggerMode[2], 0);
    EXPECT_EQ(waveformCapture.channelTriggerMode[0], -1);
}

TEST_F(PulsePage, SourceChangeRefillsScalesAndClearsThePictureOnlyForAnotherSignal) {
    startupModel = kModelRx12;
    create(PulseSettings{});
    // Choosing a signal fills its scale list and selects entry 0, which is factor 1. Entry 3
    // ("750") gives 6000 / 750 = 8.
    choose(source(1), kMotor1Speed + 1);
    EXPECT_EQ(entries(scale(1)), QStringList({"6000", "3000", "1500", "750", "375"}));
    EXPECT_EQ(scale(1)->currentIndex(), 0);
    EXPECT_TRUE(scale(1)->isEnabled());
    EXPECT_EQ(display(1).scaleIndex, 0);
    EXPECT_EQ(display(1).scaleFactor(), 1);
    EXPECT_EQ(waveformCapture.channelSource[1], kMotor1Speed);

    choose(scale(1), 3);
    EXPECT_EQ(display(1).scaleFactor(), 8);

    // The scale text kept for the profile is the one the new source's list shows.
    const struct {
        const char* name;
        int signal;  // -1 = "---"
        bool cleared;
        const char* scaleText;
    } cases[] = {{"same signal again", kMotor1Speed, false, "6000"},
                 {"channel off", -1, false, ""},
                 {"another signal", kMotor1Current, true, "200"},
                 {"a bit signal", kIn1, true, ""}};
    for (const auto& c : cases) {
        // freeRunHit is set before each choice, so finding it at 0 afterwards shows that the
        // picture was cleared. Choosing the same signal again or choosing off keeps it.
        waveformCapture.freeRunHit = 1;
        // c.signal + 1 turns −1 into entry 0, "---".
        choose(source(1), c.signal + 1);
        EXPECT_EQ(waveformCapture.freeRunHit == 0, c.cleared) << c.name;
        EXPECT_EQ(page->settings().scaleTexts[1], c.scaleText) << c.name;
    }
    // The last case left IN1 chosen. A bit signal has no scale list.
    EXPECT_EQ(scale(1)->count(), 0) << "IN1 has no scale";
    EXPECT_FALSE(scale(1)->isEnabled());
    EXPECT_EQ(display(1).channelKind, static_cast<int32_t>(SignalKind::Bit));
}

// A model change keeps each speed channel's index and not its text. Channel 1 had "2000" at index
// 2 and now shows "1500" at index 2. Channel 0 goes from "8000" to "6000" at index 0.
TEST_F(PulsePage, ModelChangeKeepsEachSpeedChannelsScaleIndex) {
    startupModel = kModelRx12;
    PulseSettings stored;
    stored.channelSource = {kMotor1Speed, 40, kMotor1Current, 41};
    stored.scaleTexts = {"8000", "2000", "50", ""};
    create(stored);
    activeModel = kModelRx12;
    page->refillSourceLists();
    page->refreshSpeedScales();
    EXPECT_EQ(scale(0)->currentText(), "6000");
    EXPECT_EQ(scale(1)->currentText(), "1500");
    EXPECT_EQ(display(1).scaleIndex, 2);
    EXPECT_EQ(scale(2)->currentText(), "50") << "only speed lists change";
    EXPECT_EQ(source(3)->currentText(), "Motor1 Hall sensor position");
    EXPECT_EQ(page->settings().scaleTexts[1], "1500");
}

// Choosing Ch.3 brings the four levels, with the stored level 3 ("Low Level") selected, so Ch.3's
// mode is 3 + 1 = 4. conditionHit and captureComplete go back to 0.
TEST_F(PulsePage, TriggerChannelBringsItsLevelsAndRestartsTheWindow) {
    PulseSettings stored;
    stored.triggerLevel = 3;
    create(stored);
    linkConnected = 1;
    page->linkOpened();
    waveformCapture.conditionHit = 1;
    waveformCapture.captureComplete = 1;
    choose(combo(1014), 3);
    EXPECT_EQ(combo(1016)->count(), 4);
    EXPECT_EQ(combo(1016)->currentIndex(), 3);
    EXPECT_TRUE(combo(1016)->isEnabled());
    EXPECT_EQ(waveformCapture.channelTriggerMode[2], 4) << "low level";
    EXPECT_EQ(waveformCapture.conditionHit, 0);
    EXPECT_EQ(waveformCapture.captureComplete, 0);

    // Level 0 ("Rising Edge") gives the trigger channel mode 1.
    choose(combo(1016), 0);
    EXPECT_EQ(waveformCapture.triggerLevel, 0);
    EXPECT_EQ(waveformCapture.channelTriggerMode[2], 1);

    // Going back to "---" empties and disables the levels and sets every channel to free run (0).
    choose(combo(1014), 0);
    EXPECT_EQ(combo(1016)->count(), 0);
    EXPECT_FALSE(combo(1016)->isEnabled());
    for (int32_t mode : waveformCapture.channelTriggerMode) EXPECT_EQ(mode, 0);
}

// Sources, trigger channel and level lock and unlock together. Scale and time scale stay enabled
// in every state checked.
TEST_F(PulsePage, StartAndStopFollowTheLinkAndLockSourcesAndTrigger) {
    PulseSettings stored;
    stored.channelSource = {kMotor1Speed, -1, -1, -1};
    stored.triggerChannel = 1;
    create(stored);
    page->enableSourceAndTrigger(false);
    const auto expectChoosable = [this](bool choosable, const char* when) {
        for (int c = 0; c < 4; ++c) EXPECT_EQ(source(c)->isEnabled(), choosable) << when;
        EXPECT_EQ(combo(1014)->isEnabled(), choosable) << when;
        EXPECT_EQ(combo(1016)->isEnabled(), choosable) << when;
        EXPECT_TRUE(scale(0)->isEnabled()) << when;
        EXPECT_TRUE(combo(1018)->isEnabled()) << when;
    };

    // Start with the link closed leaves the capture stopped.
    click(1133);
    EXPECT_EQ(waveformCapture.captureRunning, 0) << "Start with the link closed";
    expectChoosable(false, "link closed");

    linkConnected = 1;
    page->linkOpened();
    expectChoosable(true, "link opened");
    click(1133);
    EXPECT_EQ(waveformCapture.captureRunning, 1);
    expectChoosable(false, "capture running");
    // The time scale can change during a capture; entry 1 sets 100 samples per screen.
    choose(combo(1018), 1);
    EXPECT_EQ(waveformCapture.samplesPerScreen, 100) << "time scale during a capture";
    click(1134);
    EXPECT_EQ(waveformCapture.captureRunning, 0);
    expectChoosable(true, "stopped");

    click(1133);
    // A link that closes during a capture stops it and locks the choices. Stop afterwards does not
    // unlock them.
    page->linkClosed();
    linkConnected = 0;
    EXPECT_EQ(waveformCapture.captureRunning, 0);
    expectChoosable(false, "link closed again");
    click(1134);
    expectChoosable(false, "Stop with the link closed");
}

// A single shot on the Operation echo: the page shows what the capture does, and once the step
// has held the full window the page stops as Stop does, with the picture kept until Start.
TEST_F(PulsePage, SingleShotHoldsTheFullWindowAndTheStateLineFollows) {
    // The "30ms" time scale gives 10 steps across, so the pre-trigger half is 5 samples. Level 0
    // on Ch.1 triggers when the echo goes from 0 to 1.
    PulseSettings stored;
    stored.channelSource = {kEchoOperation, -1, -1, -1};
    stored.triggerChannel = 1;
    stored.triggerLevel = 0;  // rising edge
    stored.timeScaleText = "30ms";
    stored.singleShot = 1;
    create(stored);
    page->enableSourceAndTrigger(false);
    auto* single = page->control<QCheckBox>(ctl::kCheckSingle);
    auto* state = page->control<QLabel>(ctl::kLabelCaptureState);
    EXPECT_TRUE(single->isChecked());
    EXPECT_FALSE(single->isEnabled()) << "link closed";
    EXPECT_EQ(state->text(), "Stopped");

    linkConnected = 1;
    page->linkOpened();
    EXPECT_TRUE(single->isEnabled());
    // The state line is updated by the shown page, so each text is waited for (up to 5 s) rather
    // than read at once.
    page->ShowPage(true);
    const auto stateReads = [&](const QString& text) {
        return QTest::qWaitFor([&] { return state->text() == text; }, 5000);
    };
    click(ctl::kButtonStart);
    EXPECT_FALSE(single->isEnabled()) << "capture running";
    EXPECT_TRUE(stateReads("Waiting for the trigger: 0 of 5 pre-trigger samples"));

    DriverTelemetry telemetry;
    const auto step = [&](int32_t echo) {
        telemetry.channels[kEchoOperation] = echo;
        captureStep(waveformCapture, telemetry);
    };
    // Three samples at 0 fill 3 of the 5 pre-trigger places.
    for (int i = 0; i < 3; ++i) step(0);
    EXPECT_TRUE(stateReads("Waiting for the trigger: 3 of 5 pre-trigger samples"));
    // The rise to 1 triggers, and the trigger choice locks.
    step(1);
    EXPECT_TRUE(stateReads("Triggered"));
    EXPECT_FALSE(combo(1014)->isEnabled());
    for (int i = 0; i < 5; ++i) step(1);  // the trigger in the middle of 10 steps across
    EXPECT_EQ(waveformCapture.captureRunning, 0) << "stopped by the step itself";
    EXPECT_TRUE(stateReads("Held: single shot"));
    EXPECT_EQ(state->accessibleName(), "Held: single shot");
    EXPECT_TRUE(source(0)->isEnabled()) << "as after Stop";
    EXPECT_TRUE(combo(1014)->isEnabled());
    EXPECT_TRUE(single->isEnabled());
    const WindowExtent held = windowExtent(waveformCapture);
    EXPECT_EQ(held.count, 10);
    // Twenty more alternating steps would move the window if the capture still ran. The unchanged
    // first position shows that the picture is held.
    for (int i = 0; i < 20; ++i) step(i % 2);
    EXPECT_EQ(windowExtent(waveformCapture).firstPosition, held.firstPosition) << "picture kept";

    // Start clears the hold, counts the pre-trigger samples from 0 again and locks the sources.
    click(ctl::kButtonStart);
    EXPECT_TRUE(stateReads("Waiting for the trigger: 0 of 5 pre-trigger samples"));
    EXPECT_FALSE(source(0)->isEnabled());
    click(ctl::kButtonStop);
    EXPECT_TRUE(stateReads("Stopped"));

    // Clicking unticks Single in both the capture and the settings. After that, 30 alternating
    // steps leave the capture running.
    single->click();
    EXPECT_EQ(waveformCapture.singleShot, 0);
    EXPECT_EQ(page->settings().singleShot, 0);
    click(ctl::kButtonStart);
    for (int i = 0; i < 30; ++i) step(i % 2);
    EXPECT_EQ(waveformCapture.captureRunning, 1) << "without Single the capture runs on";
    page->ShowPage(false);
}

// The page's timer runs only while the page is shown. Each picture has the graph's contents size,
// and an empty size gives a null picture.
TEST_F(PulsePage, RedrawsOnlyWhileShownAndAtAnyGraphSize) {
    create(PulseSettings{});
    auto* graph = page->control<QLabel>(ctl::kGraphArea);
    page->ShowPage(true);
    EXPECT_TRUE(page->isTimerRunning(kPulseMonitorTimer.id));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->picture().isNull(); }, 5000));
    EXPECT_EQ(page->picture().size(), graph->contentsRect().size());
    page->ShowPage(false);
    EXPECT_FALSE(page->isTimerRunning(kPulseMonitorTimer.id));

    for (const QSize size : {QSize(0, 0), QSize(300, 1), QSize(1, 200)}) {
        graph->resize(size);
        page->renderPlot();
        EXPECT_EQ(page->picture().isNull(), size.isEmpty());
        if (!size.isEmpty()) {
            EXPECT_EQ(page->picture().size(), size);
        }
    }
}

TEST_F(PulsePage, EnterAndEscapeStayOnThePage) {
    // Key pre-translation is installed before the keys are sent. The page is a child of the
    // QDialog, which deletes it.
    ui::installKeyPreTranslation();
    QDialog window;
    auto* stored = new PULSEDlg(&window, PulseSettings{}, 1);
    window.show();
    stored->ShowPage(true);
    auto* start = stored->control<QAbstractButton>(ctl::kButtonStart);
    int clicks = 0;
    QObject::connect(start, &QAbstractButton::clicked, [&] { ++clicks; });
    start->setFocus();
    QTest::keyClick(start, Qt::Key_Escape);
    QTest::keyClick(start, Qt::Key_Return);
    EXPECT_TRUE(window.isVisible()) << "Escape on the page does not close the window";
    EXPECT_EQ(clicks, 0) << "Enter does not press Start";
}

// Picks the action whose text is `text` from the menu that opens next.
void chooseFromNextMenu(const QString& text) {
    QTimer::singleShot(0, [text] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    });
}

// By the checks that follow, the emitted request opens the graph's menu and returns only after the
// chosen action has run.
void openGraphMenu(PULSEDlg& page, const QString& text) {
    auto* graph = page.control<QLabel>(ctl::kGraphArea);
    chooseFromNextMenu(text);
    emit graph->customContextMenuRequested(QPoint(10, 10));
}

TEST_F(PulsePage, SaveImageWritesThePictureOnScreenAndSaysWhyItCannot) {
    PulseSettings stored;
    stored.channelSource = {kEchoOperation, -1, -1, -1};
    create(stored);
    page->renderPlot();
    test::TempDir dir;
    std::optional<QString> answer = QString::fromStdString(dir.file("plot.png").string());
    ui::setFileDialogHook([&](ui::FileDialogKind, const QString& filter, const QString&) {
        EXPECT_EQ(filter, "PNG image(*.png)");
        return answer;
    });
    collectMessages();
    openGraphMenu(*page, "Save Image...");
    ASSERT_EQ(messages.size(), 1u);
    // With nothing captured, a message stands in for the file and no file is written.
    EXPECT_EQ(messages[0], "Nothing has been captured yet, so there is nothing to save.");
    EXPECT_FALSE(std::filesystem::exists(answer->toStdString())) << "no picture of an empty grid";
    messages.clear();

    startLinked();
    captureZeroSteps(3);
    page->renderPlot();
    openGraphMenu(*page, "Save Image...");
    QImage saved(*answer, "PNG");
    ASSERT_FALSE(saved.isNull());
    // The picture on screen, with the caption strip under it.
    const QImage& picture = page->picture();
    // The saved image is converted to RGB32 before its top part is compared pixel for pixel with
    // the picture on screen.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32).copy(picture.rect()), picture);
    EXPECT_GT(saved.height(), picture.height());
    const QRect caption(0, picture.height(), saved.width(), saved.height() - picture.height());
    // Channel 1's red colour and name appear in the caption's first 40 columns.
    int red = 0;
    for (int y = caption.top(); y <= caption.bottom(); ++y) {
        for (int x = 0; x < 40; ++x) red += saved.pixel(x, y) == qRgb(255, 0, 0);
    }
    EXPECT_GT(red, 50) << "channel 1's colour and name in the caption";
    EXPECT_TRUE(messages.empty());

    // A file in a folder that does not exist cannot be created. The message is then taken from the
    // resource strings.
    answer = QString::fromStdString(dir.file("missing/plot.png").string());
    openGraphMenu(*page, "Save Image...");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], ui::ResourceSource::current().string(res::kStrSaveCannotCreate));
}

// Three samples at 0, 20 and 40 ms of a free-run capture, so t_trigger_ms equals time_ms and the
// trigger column stays 0.
TEST_F(PulsePage, ExportCsvWritesTheDisplayWindowAsTheMenuOpened) {
    PulseSettings stored;
    stored.channelSource = {kMotor1Speed, -1, kEchoOperation, -1};
    create(stored);
    startLinked();
    DriverTelemetry telemetry;
    const auto start = SampleClock::now();
    const int32_t speeds[] = {100, 200, -300};
    for (int i = 0; i < 3; ++i) {
        telemetry.channels[kMotor1Speed] = speeds[i];
        telemetry.channels[kEchoOperation] = i % 2;
        // An explicit time for each step makes time_ms exact.
        captureStep(waveformCapture, telemetry, start + std::chrono::milliseconds(20 * i));
    }
    test::TempDir dir;
    const std::filesystem::path file = dir.file("window.csv");
    ui::setFileDialogHook([&](ui::FileDialogKind, const QString& filter, const QString&) {
        EXPECT_EQ(filter, "CSV file(*.csv)");
        // The capture goes on while the dialog is open; the file holds the window as it was.
        captureStep(waveformCapture, telemetry, start + std::chrono::milliseconds(60));
        return std::optional<QString>(QString::fromStdString(file.string()));
    });

    openGraphMenu(*page, "Export CSV...");
    EXPECT_EQ(test::readWholeFile(file),
              "sample,time_ms,t_trigger_ms,trigger,Motor1 Rotation speed [rpm],"
              "Motion command Echo back (Operation)\n"
              "0,0.000,0.000,0,100,0\n"
              "1,20.000,20.000,0,200,1\n"
              "2,40.000,40.000,0,-300,0\n");
}

// With nothing captured no dialog opens. The first dialog offers only a name (model, date and
// time). After a file is chosen, its folder is kept in exportFolder and later exports start there.
TEST_F(PulsePage, CsvSaysWhenNothingWasCapturedAndExportsStartInTheFolderLastUsed) {
    PulseSettings stored;
    stored.channelSource = {kMotor1Speed, -1, -1, -1};
    create(stored);
    page->renderPlot();
    std::vector<QString> asked;
    std::optional<QString> answer;
    ui::setFileDialogHook([&](ui::FileDialogKind, const QString&, const QString& initial) {
        asked.push_back(initial);
        return answer;
    });
    collectMessages();
    openGraphMenu(*page, "Export CSV...");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Nothing has been captured yet, so there is nothing to save.");
    EXPECT_TRUE(asked.empty()) << "no dialog, no file";
    messages.clear();

    startLinked();
    captureZeroSteps(3);
    test::TempDir dir;
    const QString folder = QString::fromStdString(dir.folder()).chopped(1);
    answer = folder + "/first.csv";
    openGraphMenu(*page, "Export CSV...");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(QRegularExpression("^Kovra_RX11_\\d{8}-\\d{6}\\.csv$").match(asked[0]).hasMatch())
        << asked[0].toStdString();
    // An empty answer cancels the dialog. Nothing is saved and no message appears.
    answer.reset();
    openGraphMenu(*page, "Save Image...");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(folder) +
                                   "/Kovra_RX11_\\d{8}-\\d{6}\\.png$")
                    .match(asked[1])
                    .hasMatch())
        << asked[1].toStdString();
    EXPECT_EQ(page->settings().exportFolder, folder);
    EXPECT_TRUE(messages.empty());
}

// A saved capture comes back on screen with its own signals, changes no choice of the page and
// stays until the next Start; a file of another shape is refused and the picture stays.
TEST_F(PulsePage, OpenCaptureShowsASavedCaptureUntilTheNextStart) {
    PulseSettings stored;
    stored.channelSource = {kDrivePowerVoltage, -1, -1, -1};
    create(stored);
    linkConnected = 1;
    page->linkOpened();
    test::TempDir dir;
    // The stream is a temporary, so it is flushed and closed at the end of that statement, before
    // the file is opened.
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir.file(name)) << text;
        return QString::fromStdString(dir.file(name).string());
    };
    const QString saved = write("saved.csv",
                                "sample,time_ms,trigger,Motor1 Rotation speed [rpm],"
                                "Motion command Echo back (Operation)\n"
                                "0,0.000,0,0,0\n"
                                "1,20.000,1,500,1\n"
                                "2,40.000,0,1000,1\n");
    const QString cutOff = write("cut.csv",
                                 "sample,time_ms,trigger,Motor1 Rotation speed [rpm]\n"
                                 "0,0.000,0,0\n"
                                 "1,20.0");
    std::optional<QString> answer = saved;
    // Opening is answered with `answer`, and any save goes to back.csv.
    ui::setFileDialogHook([&](ui::FileDialogKind kind, const QString& filter, const QString&) {
        EXPECT_EQ(filter, "CSV file(*.csv)");
        return kind == ui::FileDialogKind::Open
                   ? answer
                   : std::optional<QString>(QString::fromStdString(dir.file("back.csv").string()));
    });
    collectMessages();
    auto* state = page->control<QLabel>(ctl::kLabelCaptureState);

    openGraphMenu(*page, "Open Capture...");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(state->text(),
              "Showing saved.csv: Motor1 Rotation speed, Motion command Echo back (Operation)");
    EXPECT_EQ(page->shownWindow().count, 2);
    EXPECT_EQ(page->shownWindow().triggerSample, 1);
    EXPECT_EQ(page->shownDisplays()[0].channelKind, static_cast<int32_t>(SignalKind::Speed));
    EXPECT_EQ(source(0)->currentIndex(), kDrivePowerVoltage + 1) << "no combo box changes";
    EXPECT_EQ(source(1)->currentIndex(), 0);
    EXPECT_EQ(page->settings().channelSource, stored.channelSource) << "nothing persisted";
    page->renderPlot();
    EXPECT_EQ(page->shownWindow().count, 2) << "a redraw keeps the file on screen";
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    page->renderPlot();
    const QImage& picture = page->picture();
    bool marker = false;
    // The first column with all but at most 20 of its pixels white counts as the trigger marker.
    for (int x = 0; x < picture.width() && !marker; ++x) {
        int white = 0;
        for (int y = 0; y < picture.height(); ++y)
            white += picture.pixel(x, y) == qRgb(255, 255, 255);
        marker = white > picture.height() - 20;
    }
    EXPECT_TRUE(marker) << "the file's trigger sample is marked";
    auto* graph = page->control<QLabel>(ctl::kGraphArea);
    // The arrow key sets the moving cursor and Return places A on it.
    QTest::keyClick(graph, Qt::Key_Right);
    QTest::keyClick(graph, Qt::Key_Return);
    ASSERT_TRUE(page->view().a);
    openGraphMenu(*page, "Open Capture...");
    EXPECT_FALSE(page->view().a) << "cursors name samples of the capture they were placed on";

    openGraphMenu(*page, "Export CSV...");
    // Exported again, t_trigger_ms is measured from the file's trigger sample at 20 ms, which
    // gives −20, 0 and 20.
    EXPECT_EQ(test::readWholeFile(dir.file("back.csv")),
              "sample,time_ms,t_trigger_ms,trigger,Motor1 Rotation speed [rpm],"
              "Motion command Echo back (Operation)\n"
              "0,0.000,-20.000,0,0,0\n"
              "1,20.000,0.000,1,500,1\n"
              "2,40.000,20.000,0,1000,1\n");

    answer = cutOff;
    openGraphMenu(*page, "Open Capture...");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The file ends inside line 3.");
    EXPECT_EQ(page->shownWindow().count, 2) << "the picture stays";
    EXPECT_TRUE(state->text().startsWith("Showing saved.csv"));

    // Start drops the shown file. With no step taken since, the live window's mode is None, and
    // channel 1 shows the page's own source again.
    click(ctl::kButtonStart);
    page->renderPlot();
    EXPECT_EQ(page->shownWindow().mode, WindowMode::None) << "Start shows the capture again";
    EXPECT_EQ(page->shownDisplays()[0].channelKind,
              static_cast<int32_t>(SignalKind::DrivePowerVoltage));
}

// 101 samples at 20 ms give 100 steps across. Measured, that is 100 × 20 / 10 divisions = 200 ms
// per division.
TEST_F(PulsePage, MouseAndKeysPlaceCursorsAndZoomAStoppedCapture) {
    PulseSettings stored;
    stored.channelSource = {kMotor1Speed, -1, -1, -1};
    stored.timeScaleText = "300ms";
    create(stored);
    startLinked();
    // 101 samples of a free-run capture, 20 ms apart, the speed rising by 10 rpm a sample.
    DriverTelemetry telemetry;
    const auto start = SampleClock::now();
    for (int i = 0; i <= 100; ++i) {
        telemetry.channels[kMotor1Speed] = 10 * i;
        captureStep(waveformCapture, telemetry, start + std::chrono::milliseconds(20 * i));
    }
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    page->renderPlot();
    auto* graph = page->control<QLabel>(ctl::kGraphArea);
    auto* readout = page->control<QLabel>(ctl::kLabelCursorReadout);
    // The picture is 100 steps wide. at() rounds a sample's x to the nearest pixel, at row 50.
    const double step = page->picture().width() / 100.0;
    const auto at = [step](int sample) {
        return QPoint(static_cast<int>(sample * step + 0.5), 50);
    };
    EXPECT_EQ(page->control<QLabel>(ctl::kLabelMeasuredTimeScale)->text(), "= 200 ms/div measured")
        << "300ms is the label; the driver's 20 ms period makes it 200 ms";
    // The time strip names the true time under each grid line: the middle one is half the
    // screen, 50 steps of 20 ms, plus the column the grid line stands right of it.
    const QStringList marks =
        page->control<QLabel>(ctl::kTimeStrip)->accessibleName().split(QStringLiteral(", "));
    ASSERT_EQ(marks.size(), 9);
    EXPECT_TRUE(marks[4].startsWith("+100")) << marks[4].toStdString();
    EXPECT_TRUE(marks[4].endsWith(" ms"));

    // Sample 56 is at 56 × 20 = 1120 ms from the first sample and holds a speed of 560 rpm. B at
    // 60 gives 1200 ms and 600 rpm, so B−A is 80 ms and 40 rpm.
    QTest::mouseMove(graph, at(56));
    EXPECT_EQ(readout->text(), "+1120 ms  Ch.1 Motor1 Rotation speed 560 rpm");
    QTest::mouseClick(graph, Qt::LeftButton, {}, at(56));
    QTest::mouseClick(graph, Qt::LeftButton, {}, at(60));
    EXPECT_EQ(readout->text(),
              "A +1120 ms  Ch.1 Motor1 Rotation speed 560 rpm   |   "
              "B +1200 ms  Ch.1 Motor1 Rotation speed 600 rpm   |   "
              "B-A +80 ms  Ch.1 +40 rpm");
    EXPECT_EQ(readout->accessibleName(), readout->text());
    // A line too narrow for the names shows the short form; the names stay at hand.
    readout->setFixedWidth(readout->fontMetrics().horizontalAdvance(readout->text()) / 2);
    page->renderPlot();
    EXPECT_TRUE(readout->text().startsWith("A +1120 ms  B +1200 ms  B-A +80 ms"))
        << readout->text().toStdString();
    EXPECT_TRUE(readout->accessibleName().startsWith("A +1120 ms  Ch.1 Motor1 Rotation speed"));
    EXPECT_EQ(readout->toolTip(), readout->accessibleName());
    // Cursor A's line is magenta over nearly the full height.
    int cursorA = 0;
    for (int y = 0; y < page->picture().height(); ++y) {
        cursorA += page->picture().pixel(at(56).x(), y) == qRgb(255, 0, 255);
    }
    EXPECT_GT(cursorA, page->picture().height() - 20) << "cursor A's line";

    // The keyboard alone: Escape clears, the arrows move, Enter places, + zooms, Home returns.
    ASSERT_TRUE(graph->hasFocus());
    // Escape clears the placed cursors. Right moves the moving cursor from 60 to 61, and Return
    // places A there.
    QTest::keyClick(graph, Qt::Key_Escape);
    EXPECT_FALSE(page->view().a);
    QTest::keyClick(graph, Qt::Key_Right);
    QTest::keyClick(graph, Qt::Key_Return);
    EXPECT_EQ(page->view().a, 61);

    // Plus has no effect while the capture runs.
    QTest::keyClick(graph, Qt::Key_Plus);
    EXPECT_FALSE(page->view().zoomed()) << "a running capture is not zoomed";

    click(ctl::kButtonStop);
    // Wheel down two notches over sample 50: zoomed around it.
    QWheelEvent wheel(QPointF(at(50)), QPointF(graph->mapToGlobal(at(50))), QPoint(),
                      QPoint(0, 2 * 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(graph, &wheel);
    EXPECT_EQ(page->view().range(100).steps, 64);
    EXPECT_EQ(page->view().range(100).first, 18);
    QTest::keyClick(graph, Qt::Key_Home);
    EXPECT_FALSE(page->view().zoomed());
    // After Home shows the written view, Minus zooms again.
    QTest::keyClick(graph, Qt::Key_Minus);
    EXPECT_TRUE(page->view().zoomed());

    // A saved picture: the placed cursors but not the moving one, their read-out in the caption.
    test::TempDir dir;
    const QString png = QString::fromStdString(dir.file("cursors.png").string());
    ui::setFileDialogHook(
        [&](ui::FileDialogKind, const QString&, const QString&) { return std::optional(png); });
    const auto save = [&] {
        openGraphMenu(*page, "Save Image...");
        return QImage(png, "PNG").convertToFormat(QImage::Format_RGB32);
    };
    // Each saved picture carries the placed cursors' read-out in its caption. A alone adds one
    // line, and A with B adds three (A, B and B−A), which is three times A's increase.
    openGraphMenu(*page, "Clear Cursors");
    const int withNone = save().height();
    QTest::mouseClick(graph, Qt::LeftButton, {}, at(40));
    const int withA = save().height();
    QTest::mouseClick(graph, Qt::LeftButton, {}, at(60));
    ASSERT_TRUE(page->view().a && page->view().b);
    QTest::mouseMove(graph, at(30));
    const QImage withHover = page->picture();
    const QImage saved = save();
    EXPECT_GT(withA, withNone);
    EXPECT_EQ(saved.height() - withNone, 3 * (withA - withNone)) << "a line for A, B and B-A";
    // Leaving the graph removes the moving cursor. The saved picture matches the on-screen picture
    // without it, so saves leave out the moving cursor.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(graph, &leave);
    EXPECT_NE(withHover, page->picture());
    EXPECT_EQ(saved.copy(page->picture().rect()), page->picture()) << "no moving cursor";

    // Start returns to the written view even after a zoom.
    click(ctl::kButtonStart);
    EXPECT_FALSE(page->view().zoomed()) << "every Start shows the written view";
}

}  // namespace
}  // namespace kovra
