// Opening and closing the link from the main window, against the simulated driver and against a
// pseudo-terminal whose far end the test reads.
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "link/driver_telemetry.h"
#include "link/link_flags.h"
#include "link/serial_link.h"
#include "main_window_fixture.h"
#include "sim/simulated_port.h"
#include "support/closing_frames.h"
#include "support/pty_pair.h"

namespace kovra::test {
namespace {

using namespace std::chrono_literals;

class LinkControlTest : public MainWindowTest {
protected:
    // Connected to a pseudo-terminal that nobody answers; the test reads what the program sends.
    void connectToLine() {
        ASSERT_TRUE(line.ok());
        openWindow({{"LINE0", "test line", line.slavePath()}});
        connectButton()->click();
        ASSERT_EQ(linkState.load(), 0);
    }

    // Motor1 at 1000 rpm with Operation on, then what was sent so far is dropped.
    void runMotor1At1000() {
        ui::TabPage* motorPage = window->page(kTabMotorControl);
        motorPage->control<QLineEdit>(ctl::kEditSpeed1)->setText("1000");
        motorPage->control<QAbstractButton>(ctl::kToggleOperation)->click();
        QTest::qWait(100);
        line.receive(100000, 50ms);
    }

    // The frames sent while closing, and whether anything followed them.
    std::vector<std::string> framesUntilQuiet() {
        const std::string sent = line.receive(100000, 300ms);
        EXPECT_EQ(sent.size() % kFrameLength, 0u) << sent;
        return framesOf(sent);
    }

    PtyPair line;
};

// Which controls of the pages the link opens and closes, by their enabled state.
void expectEnabled(ui::TabPage* page, std::initializer_list<int> ids, bool enabled) {
    for (int id : ids) EXPECT_EQ(page->control(id)->isEnabled(), enabled) << id;
}

// The trigger level is among them because the test chooses a trigger channel.
constexpr std::initializer_list<int> kPulseLinkControls = {
    ctl::kComboSource1, ctl::kComboSource2,        ctl::kComboSource3,
    ctl::kComboSource4, ctl::kComboTriggerChannel, ctl::kComboTriggerLevel};

TEST_F(LinkControlTest, ConnectsToTheSimulatedDriver) {
    sim::SimulatedPortOpen simulated = sim::openSimulatedPort(sim::SimOptions{});
    ASSERT_TRUE(simulated.port);
    profile.triggerChannel = 2;
    openWindow({{"SIM0", "Simulated driver", simulated.port->path()}});
    ui::TabPage* paramPage = window->page(kTabParameterSettings);
    ui::TabPage* pulsePage = window->page(kTabPulseMonitor);
    expectEnabled(pulsePage, kPulseLinkControls, false);
    EXPECT_EQ(control<QComboBox>(ctl::kComboPort)->currentText(), "SIM0 (Simulated driver)");
    tabs()->setCurrentIndex(kTabPulseMonitor);

    driverTelemetry.frameWords[0].store(0xFFFF);
    connectButton()->click();
    EXPECT_TRUE(connectButton()->isChecked());
    EXPECT_EQ(connectButton()->text(), "Disconnect");
    EXPECT_EQ(linkConnected.load(), 1);
    for (int id : {ctl::kComboModel, ctl::kComboLanguage, ctl::kComboPort}) {
        EXPECT_FALSE(control<QComboBox>(id)->isEnabled()) << id;
    }
    EXPECT_EQ(shownPage(), kTabPulseMonitor);
    // Read is offered at once; Write and Initialize only once the page holds values.
    expectEnabled(paramPage, {ctl::kButtonMainRead}, true);
    expectEnabled(paramPage, {ctl::kButtonMainWrite, ctl::kButtonMainInitialize}, false);
    expectEnabled(pulsePage, kPulseLinkControls, true);
    for (int tab : {kTabMotorControl, kTabStatusMonitor}) {
        EXPECT_EQ(window->page(tab)->control<QLabel>(ctl::kLabelPositionRow)->text(),
                  "Encoder position:")
            << tab;
    }
    for (int i = 0; i < 100 && driverTelemetry.frameWords[0].load() == 0xFFFF; ++i) {
        QTest::qWait(10);
    }
    EXPECT_NE(driverTelemetry.frameWords[0].load(), 0xFFFF) << "no telemetry arrived";

    // Online every tab shows its page; Pulse Monitor and Parameter Settings stay the offline
    // choice.
    for (int tab : {0, 1, 2, 4, 3}) {
        tabs()->setCurrentIndex(tab);
        EXPECT_EQ(shownPage(), tab);
    }
    EXPECT_EQ(offlineTab, kTabPulseMonitor);

    connectButton()->click();
    EXPECT_EQ(connectButton()->text(), "Connect");
    EXPECT_EQ(linkState.load(), -1);
    EXPECT_EQ(shownPage(), kTabPulseMonitor);
    EXPECT_TRUE(control<QComboBox>(ctl::kComboModel)->isEnabled());
    expectEnabled(paramPage,
                  {ctl::kButtonMainRead, ctl::kButtonMainWrite, ctl::kButtonMainInitialize}, false);
    expectEnabled(paramPage, {ctl::kButtonFileRead, ctl::kButtonFileSave}, true);
    expectEnabled(pulsePage, kPulseLinkControls, false);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

// The demo's simulated driver started as RX11; the window switched to RX12 before Connect.
TEST_F(LinkControlTest, SimulatedDriverTakesTheModelSelectedAtConnect) {
    sim::SimulatedPortOpen simulated = sim::openSimulatedPort(sim::SimOptions{});
    ASSERT_TRUE(simulated.port);
    sim::SimulatedPort* driver = simulated.port.get();
    openWindow({{"SIM0", "Simulated driver", driver->path(),
                 [driver](ModelKind model) { driver->useModel(model); }}});
    auto* model = control<QComboBox>(ctl::kComboModel);
    model->setCurrentIndex(kModelRx12);
    emit model->activated(kModelRx12);

    connectButton()->click();
    ASSERT_EQ(linkState.load(), 0);
    // Hall states count 1 to 6; the encoder's count at rest would be 0.
    QLabel* position = window->page(kTabMotorControl)->control<QLabel>(ctl::kTextPosition1);
    tabs()->setCurrentIndex(kTabMotorControl);
    for (int i = 0; i < 100 && position->text() != "1"; ++i) QTest::qWait(10);
    EXPECT_EQ(position->text(), "1");

    tabs()->setCurrentIndex(kTabParameterSettings);
    window->page(kTabParameterSettings)
        ->control<QAbstractButton>(ctl::kButtonMainRead)
        ->click();  // reads address 69, which only an RX12 driver answers
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_TRUE(window->page(kTabParameterSettings)
                    ->control<QAbstractButton>(ctl::kButtonMainWrite)
                    ->isEnabled());
    connectButton()->click();
}

TEST_F(LinkControlTest, MissingPortReportsAndReleasesTheButton) {
    openWindow({{"GONE0", "", "/dev/kovra-no-such-port"}});
    tabs()->setCurrentIndex(kTabPulseMonitor);
    connectButton()->click();
    EXPECT_EQ(messages, QStringList{"Could not connect to selected COM port."});
    EXPECT_FALSE(connectButton()->isChecked());
    EXPECT_EQ(connectButton()->text(), "Connect");
    EXPECT_EQ(linkState.load(), -1);
    EXPECT_EQ(linkConnected.load(), 0);
    EXPECT_EQ(shownPage(), kTabPulseMonitor);
    EXPECT_EQ(tabs()->currentIndex(), kTabPulseMonitor);
    EXPECT_TRUE(control<QComboBox>(ctl::kComboModel)->isEnabled());
}

// The two closing steps of 100 ms each, and not the receive thread's one-second read bound on a
// line that went quiet.
void expectClosingTime(std::chrono::steady_clock::duration took, const char* what) {
    const double ms = std::chrono::duration<double, std::milli>(took).count();
    std::printf("%s took %.1f ms\n", what, ms);
    EXPECT_GE(took, 200ms);
    EXPECT_LT(took, 600ms);
}

TEST_F(LinkControlTest, DisconnectStopsTheMotorsThenEndsTheLink) {
    connectToLine();
    runMotor1At1000();
    const auto start = std::chrono::steady_clock::now();
    connectButton()->click();
    expectClosingTime(std::chrono::steady_clock::now() - start, "Disconnect");
    expectClosingOrder(framesUntilQuiet());
    EXPECT_EQ(txRunning.load(), 0);
    EXPECT_EQ(rxRunning.load(), 0);
}

// Each page refreshes on its own timer while it is the one shown; the others' timers stand still.
TEST_F(LinkControlTest, TheShownPageRunsItsOwnTimer) {
    struct Row {
        int tab;
        int timerId;
        std::chrono::milliseconds period;
    };
    const Row rows[] = {{kTabMotorControl, 1, 100ms},
                        {kTabStatusMonitor, 2, 100ms},
                        {kTabIoMonitor, 3, 100ms},
                        {kTabPulseMonitor, 4, 30ms},
                        {kTabParameterSettings, 5, 100ms}};
    connectToLine();
    for (const Row& shown : rows) {
        tabs()->setCurrentIndex(shown.tab);
        for (const Row& row : rows) {
            const auto period = window->page(row.tab)->timerPeriod(row.timerId);
            if (row.tab == shown.tab) {
                EXPECT_EQ(period, row.period) << "tab " << row.tab;
            } else {
                EXPECT_FALSE(period.has_value())
                    << "tab " << row.tab << " while tab " << shown.tab << " is shown";
            }
        }
    }
}

TEST_F(LinkControlTest, ClosingTheWindowWhileOnlineEndsTheLinkFirst) {
    profile.speedText2 = "250";
    connectToLine();
    runMotor1At1000();
    const auto start = std::chrono::steady_clock::now();
    window->reject();  // as Escape or the close box do
    expectClosingTime(std::chrono::steady_clock::now() - start, "Closing while online");
    expectClosingOrder(framesUntilQuiet());
    EXPECT_EQ(profile.speedText1, "1000");
    EXPECT_EQ(profile.speedText2, "250");
}

TEST_F(LinkControlTest, RemovalOfAnyPortEndsTheLink) {
    connectToLine();
    window->onPortEvent({PortAction::Removed, "ttyUSB7"});
    EXPECT_EQ(messages, QStringList{"ttyUSB7 is disconnected."});
    EXPECT_FALSE(connectButton()->isChecked());
    EXPECT_EQ(connectButton()->text(), "Connect");
    EXPECT_EQ(linkState.load(), -1);
    EXPECT_EQ(txRunning.load(), 0);
    line.receive(100000, 50ms);  // what was sent before
    EXPECT_EQ(line.receive(1, 100ms), "") << "frames after the link ended";
}

// The driver's end goes away without a port removal: the next write fails after its bound.
TEST_F(LinkControlTest, SendFailureReportsThenDisconnects) {
    connectToLine();
    line.closeMaster();
    for (int i = 0; i < 500 && connectButton()->isChecked(); ++i) QTest::qWait(10);
    EXPECT_EQ(messages, QStringList{"A error occurred during command transmission.\nThere is a "
                                    "possibility that the command could not be written."});
    EXPECT_FALSE(connectButton()->isChecked());
    EXPECT_EQ(connectButton()->text(), "Connect");
    EXPECT_EQ(linkState.load(), -1);
    EXPECT_EQ(linkConnected.load(), 0);
    EXPECT_EQ(activeLink, nullptr);
    EXPECT_TRUE(control<QComboBox>(ctl::kComboModel)->isEnabled());
    EXPECT_EQ(shownPage(), offlineTab);
}

TEST_F(LinkControlTest, LoggingEndsWithTheLink) {
    connectToLine();
    control<QAbstractButton>(ctl::kCheckRetrieveLog)->click();
    QTest::qWait(100);
    connectButton()->click();
    EXPECT_FALSE(control<QAbstractButton>(ctl::kCheckRetrieveLog)->isChecked());
    const auto files = std::distance(std::filesystem::directory_iterator(logDir.file("")),
                                     std::filesystem::directory_iterator());
    ASSERT_EQ(files, 1);
    const std::string log =
        readWholeFile(std::filesystem::directory_iterator(logDir.file(""))->path());
    // The file closes before the end-of-link frame is stored.
    EXPECT_NE(log.find(", 0x8C,0,0,0\n"), std::string::npos) << log;
    EXPECT_EQ(log.find(", 0x8C,128,"), std::string::npos) << log;
}

}  // namespace
}  // namespace kovra::test
