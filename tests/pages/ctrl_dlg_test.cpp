// The Motor Control page: speeds typed, picked and dragged, the frame its toggles store, the
// release of the toggles, and its telemetry lamps and texts.
#include "pages/ctrl_dlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <memory>
#include <string>

#include "link/wire_codec.h"
#include "mainwnd/page_refresh_timers.h"
#include "tests/pages/page_test_support.h"

namespace kovra {
namespace {

using pages::testing::frameTaken;
using pages::testing::PageTest;
using pages::testing::receiveWords;
using pages::testing::shownLamp;
using pages::testing::waitSomeTicks;

// Returns the frame the page last stored for sending as a std::string, so it can be compared with
// buildMotionCommand's result and with string literals.
std::string storedFrame() {
    const MotionFrameText frame = copyMotionFrame();
    return std::string(frame.begin(), frame.end());
}

// Each test gets a new page built with both profile speeds "0", prepared for the link and shown,
// so its refresh timer runs. PageTest has already reset the shared state: link up (0), model Rx11,
// no frame, operation off.
class MotorControlPage : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        page = std::make_unique<CTRLDlg>(nullptr, "0", "0");
        ASSERT_TRUE(page->isCreated());
        // PrepareForLink sets the preset buttons, trackbar range and limited speeds for the active
        // model; the tests below depend on that setup.
        page->PrepareForLink();
        page->ShowPage(true);
    }

    template <class T>
    T* control(int id) const {
        return page->control<T>(id);
    }
    QLineEdit* edit1() const { return control<QLineEdit>(ctl::kEditSpeed1); }
    QLineEdit* edit2() const { return control<QLineEdit>(ctl::kEditSpeed2); }
    QSlider* trackbar1() const { return control<QSlider>(ctl::kTrackbarSpeed1); }
    QSlider* trackbar2() const { return control<QSlider>(ctl::kTrackbarSpeed2); }
    QPushButton* button(int id) const { return control<QPushButton>(id); }
    // A real mouse click, so the button's checked state flips and its clicked handler runs as it
    // would for a user.
    void click(int id) const { QTest::mouseClick(button(id), Qt::LeftButton); }
    // Return is what applies a typed speed; setText alone leaves the speed pending, which the
    // telemetry test relies on.
    void typeAndEnter(QLineEdit* edit, const QString& text) const {
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    std::unique_ptr<CTRLDlg> page;
};

// A speed beyond ±3000 is sent as the limit and also written back into the box. A speed within the
// limit is sent as read and left as typed, even with junk around its number. The toggles are off
// here, so the control bits and motor 2's speed stay 0 in every frame.
TEST_F(MotorControlPage, EnterAppliesTypedSpeedsWithinTheLimits) {
    const struct {
        const char* typed;
        int16_t sent;
        const char* shown;  // the edit box's text afterwards
    } cases[] = {
        {"1000", 1000, "1000"},    {"5000", 3000, "3000"},           {"-5000", -3000, "-3000"},
        {"letters", 0, "letters"}, {" +1200rpm", 1200, " +1200rpm"}, {"99999999999", 3000, "3000"},
    };
    for (const auto& c : cases) {
        typeAndEnter(edit1(), c.typed);
        EXPECT_EQ(storedFrame(), buildMotionCommand(0, c.sent, 0)) << c.typed;
        EXPECT_EQ(edit1()->text(), c.shown) << c.typed;
        EXPECT_EQ(trackbar1()->value(), c.sent) << c.typed;
    }
    EXPECT_EQ(page->speedText1(), "3000");  // handed to the profile as limited
}

// -500 becomes 0x10000 - 500 = 0xFE0C. Offset 11 holds the four hex digits that read 0000 for
// motor 2 in the Operation frame of the next test.
TEST_F(MotorControlPage, NegativeSpeedGoesOutAsTwosComplement) {
    typeAndEnter(edit2(), "-500");
    EXPECT_EQ(storedFrame().substr(11, 4), "FE0C");
    EXPECT_EQ(trackbar2()->value(), -500);
    EXPECT_EQ(page->speedText2(), "-500");
}

TEST_F(MotorControlPage, TogglesSetTheControlBitsOfTheStoredFrame) {
    // Only setText, with no Enter. The toggle reads the box itself, so 1000 (hex 03E8) still
    // appears in the frame.
    edit1()->setText("1000");
    click(ctl::kToggleOperation);
    EXPECT_EQ(storedFrame(), "#8C010003E8000027\r");
    EXPECT_EQ(operationOn, 1);

    // Operation 0x01, brake release 0x08 and error reset 0x20 together give 0x29. Turning
    // operation off then leaves 0x28 and clears operationOn.
    click(ctl::kToggleBrakeRelease);
    click(ctl::kToggleErrorReset);
    EXPECT_EQ(storedFrame(), buildMotionCommand(0x29, 1000, 0));

    click(ctl::kToggleOperation);
    EXPECT_EQ(storedFrame(), buildMotionCommand(0x28, 1000, 0));
    EXPECT_EQ(operationOn, 0);
}

TEST_F(MotorControlPage, WithTheLinkDownTheButtonChangesButNotTheFrame) {
    typeAndEnter(edit1(), "700");
    const std::string before = storedFrame();
    // -1 marks the link as down, the same value PageTest's TearDown restores.
    linkState = -1;
    click(ctl::kToggleOperation);
    EXPECT_TRUE(button(ctl::kToggleOperation)->isChecked());
    EXPECT_EQ(storedFrame(), before);
}

// The preset applies -1000 to motor 2 at once. The operation bit stays set and motor 1's speed
// stays 0.
TEST_F(MotorControlPage, PresetAppliesItsSpeedAtOnceKeepingTheToggles) {
    click(ctl::kToggleOperation);
    click(ctl::kPresetMotor2Minus1000);
    EXPECT_EQ(edit2()->text(), "-1000");
    EXPECT_EQ(storedFrame(), buildMotionCommand(kControlOperation, 0, -1000));
    EXPECT_TRUE(button(ctl::kToggleOperation)->isChecked());
}

// With a limit of 3000, the ±1500 and ±3000 presets are shown and the ±2000 and ±4000 ones stay
// hidden. The trackbars span the limit and page in steps of 1000.
TEST_F(MotorControlPage, LinkSetUpShowsOnlyThePresetsWithinTheLimit) {
    for (int id :
         {ctl::kPresetMotor1Minus3000, ctl::kPresetMotor1Minus1500, ctl::kPresetMotor1Plus1500,
          ctl::kPresetMotor1Plus3000, ctl::kPresetMotor2Minus3000, ctl::kPresetMotor2Plus3000}) {
        EXPECT_TRUE(button(id)->isVisible()) << id;
    }
    for (int id :
         {ctl::kPresetMotor1Minus4000, ctl::kPresetMotor1Minus2000, ctl::kPresetMotor1Plus2000,
          ctl::kPresetMotor1Plus4000, ctl::kPresetMotor2Minus4000, ctl::kPresetMotor2Minus2000,
          ctl::kPresetMotor2Plus2000, ctl::kPresetMotor2Plus4000}) {
        EXPECT_FALSE(button(id)->isVisible()) << id;
    }
    EXPECT_EQ(trackbar1()->minimum(), -3000);
    EXPECT_EQ(trackbar1()->maximum(), 3000);
    EXPECT_EQ(trackbar2()->pageStep(), 1000);
}

// A page step moves trackbar 1 from 0 to 1000. Both speeds are then reapplied from the trackbars,
// so motor 2's unapplied -700 reaches its box and the frame as well.
TEST_F(MotorControlPage, DraggingOneTrackbarReappliesBothSpeeds) {
    trackbar2()->setValue(-700);  // a position the page has not applied yet
    trackbar1()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(edit1()->text(), "1000");
    EXPECT_EQ(edit2()->text(), "-700");
    EXPECT_EQ(storedFrame(), buildMotionCommand(0, 1000, -700));
    EXPECT_EQ(page->speedText1(), "1000");
}

// Release unchecks all three toggles and stores a frame with no control bits, but keeps the speed
// 1500 already applied.
TEST_F(MotorControlPage, ReleaseTurnsTheTogglesOffAndKeepsTheSpeeds) {
    typeAndEnter(edit1(), "1500");
    for (int id : {ctl::kToggleOperation, ctl::kToggleBrakeRelease, ctl::kToggleErrorReset}) {
        click(id);
    }
    ASSERT_EQ(operationOn, 1);

    page->ReleaseToggles();
    for (int id : {ctl::kToggleOperation, ctl::kToggleBrakeRelease, ctl::kToggleErrorReset}) {
        EXPECT_FALSE(button(id)->isChecked()) << id;
    }
    EXPECT_EQ(operationOn, 0);
    EXPECT_EQ(storedFrame(), buildMotionCommand(0, 1500, 0));
    EXPECT_EQ(edit1()->text(), "1500");
}

// This test has no fixture, so it sets the link state and model itself and restores them at the
// end. Failed EXPECTs do not stop it before the restore runs.
TEST(MotorControlLinkSetUp, SavedSpeedsBeyondTheLimitAreReplacedAtTheNextConnection) {
    linkState = 0;
    activeModel = kModelRx12;
    CTRLDlg page(nullptr, "4000", "-junk");
    EXPECT_EQ(page.control<QLineEdit>(ctl::kEditSpeed1)->text(), "4000");  // as the profile had it

    // Link setup replaces 4000 with the limit and replaces "-junk", which reads as 0, with 0. The
    // trackbar moves to match.
    page.PrepareForLink();
    EXPECT_EQ(page.control<QLineEdit>(ctl::kEditSpeed1)->text(), "3000");
    EXPECT_EQ(page.control<QLineEdit>(ctl::kEditSpeed2)->text(), "0");
    EXPECT_EQ(page.control<QSlider>(ctl::kTrackbarSpeed1)->value(), 3000);
    EXPECT_EQ(page.speedText1(), "3000");
    linkState = -1;
    activeModel = kModelRx11;
}

TEST_F(MotorControlPage, TelemetryLightsTheLampsAndFillsTheTexts) {
    EXPECT_TRUE(page->isTimerRunning(kMotorControlTimer.id));
    edit1()->setText("12");  // typed, not yet applied
    receiveWords({{0, 0x0011},
                  {4, 0xFC18},
                  {5, 1500},
                  {6, 0xFFFF},
                  {7, 3},
                  {8, 15},
                  {9, 0},
                  {10, 2400},
                  {11, 65535}});
    ASSERT_TRUE(frameTaken());

    // 0x0011 sets bits 0 and 4 of word 0: the operation echo lamp turns green and the error lamp
    // red, and all other lamps stay grey.
    const std::pair<int, int> lamps[] = {
        {ctl::kLampEchoOperation, res::kBmpLampGreen},
        {ctl::kLampEchoBrakeRelease, res::kBmpLampGrey},
        {ctl::kLampEchoErrorReset, res::kBmpLampGrey},
        {ctl::kLampRunning, res::kBmpLampGrey},
        {ctl::kLampError, res::kBmpLampRed},
    };
    for (auto [id, bitmap] : lamps) EXPECT_EQ(shownLamp(button(id)), bitmap) << id;

    // Words 4 and 6 read as signed (0xFC18 is -1000, 0xFFFF is -1). Currents are in tenths and
    // voltages in hundredths, with word 11 unsigned, so 65535 shows as 655.35.
    const std::pair<int, const char*> texts[] = {
        {ctl::kTextSpeed1, "-1000"},        {ctl::kTextSpeed2, "1500"},
        {ctl::kTextPosition1, "-1"},        {ctl::kTextPosition2, "3"},
        {ctl::kTextCurrent1, "1.5"},        {ctl::kTextCurrent2, "0.0"},
        {ctl::kTextVoltageInput1, "24.00"}, {ctl::kTextVoltageInput2, "655.35"},
    };
    for (auto [id, text] : texts) EXPECT_EQ(control<QLabel>(id)->text(), text) << id;
    EXPECT_EQ(edit1()->text(), "12");  // a refresh never writes over what the user types
}

TEST_F(MotorControlPage, WithoutANewFrameNothingChanges) {
    // The words change but frameSeen stays 0, so the shown page does not refresh from them and
    // keeps its placeholders.
    driverTelemetry.frameWords[0] = 0x001F;
    driverTelemetry.frameWords[4] = 1000;
    waitSomeTicks();
    EXPECT_EQ(shownLamp(button(ctl::kLampEchoOperation)), res::kBmpLampGrey);
    EXPECT_EQ(control<QLabel>(ctl::kTextSpeed1)->text(), "---");

    // Once hidden, the page stops its timer and must leave a raised flag alone.
    page->ShowPage(false);
    EXPECT_FALSE(page->isTimerRunning(kMotorControlTimer.id));
    driverTelemetry.frameSeen = 1;
    waitSomeTicks();
    EXPECT_EQ(driverTelemetry.frameSeen, 1);  // left for the page that is shown
    EXPECT_EQ(control<QLabel>(ctl::kTextSpeed1)->text(), "---");
}

}  // namespace
}  // namespace kovra
