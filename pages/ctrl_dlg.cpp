/*
 * Turns the page's controls into the shared motion command and shows the driver's echo and values.
 * The constructor binds the toggles, speed edits and trackbars to members, and binds the lamp and
 * value tables to member arrays. Every user action (a toggle, a preset, a trackbar move or Enter)
 * ends in ApplyMotionCommand. That method pulls the controls, clamps both speeds to the active
 * model's limit and pushes the result back. PrepareForLink runs when the link opens and
 * ReleaseToggles when it closes; refresh is called by the base page's timer.
 */
#include "pages/ctrl_dlg.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <tuple>
#include <utility>

#include "link/link_flags.h"
#include "link/motion_command.h"
#include "mainwnd/page_refresh_timers.h"
#include "mainwnd/window_state.h"
#include "pages/motor_speed.h"
#include "resources/en/resource_ids.h"
#include "ui/control_helpers.h"

namespace kovra {

namespace {

using pages::LampSource;
using pages::ValueFormat;
using pages::ValueSource;

// Order matches indicatorStates_ index by index; only the error lamp lights red.
constexpr std::array<LampSource, 5> kIndicators = {{
    {ctl::kLampEchoOperation, kWordStatus, kStatusEchoOperation, res::kBmpLampGreen},
    {ctl::kLampEchoBrakeRelease, kWordStatus, kStatusEchoBrakeRelease, res::kBmpLampGreen},
    {ctl::kLampEchoErrorReset, kWordStatus, kStatusEchoErrorReset, res::kBmpLampGreen},
    {ctl::kLampRunning, kWordStatus, kStatusRunning, res::kBmpLampGreen},
    {ctl::kLampError, kWordStatus, kStatusError, res::kBmpLampRed},
}};

// Positions read signed here; the Status Monitor page shows them unsigned.
constexpr std::array<ValueSource, 8> kStatusValues = {{
    {ctl::kTextSpeed1, kWordSpeed1, ValueFormat::SignedWord},
    {ctl::kTextSpeed2, kWordSpeed1 + 1, ValueFormat::SignedWord},
    {ctl::kTextPosition1, kWordPosition1, ValueFormat::SignedWord},
    {ctl::kTextPosition2, kWordPosition1 + 1, ValueFormat::SignedWord},
    {ctl::kTextCurrent1, kWordCurrent1, ValueFormat::Tenths},
    {ctl::kTextCurrent2, kWordCurrent1 + 1, ValueFormat::Tenths},
    {ctl::kTextVoltageInput1, kWordVoltageInput1, ValueFormat::Hundredths},
    {ctl::kTextVoltageInput2, kWordVoltageInput1 + 1, ValueFormat::Hundredths},
}};

// The toggles that ReleaseToggles unchecks on the controls themselves.
constexpr std::array kToggles = {ctl::kToggleOperation, ctl::kToggleBrakeRelease,
                                 ctl::kToggleErrorReset};

// One preset speed on both motors' rows. The ±2000 and ±4000 buttons lie under the ±1500 and
// ±3000 ones; the row of the connected model shows only the latter.
struct PresetButtons {
    int motor1Id;
    int motor2Id;
    // The visibility PrepareForLink gives both buttons of the row; the four rows marked false end
    // hidden.
    bool shownWithLink;
};

// A button's caption, not its id, is the speed it applies, so each caption must read as a number.
constexpr std::array<PresetButtons, 13> kPresets = {{
    {ctl::kPresetMotor1Minus3000, ctl::kPresetMotor2Minus3000, true},
    {ctl::kPresetMotor1Minus4000, ctl::kPresetMotor2Minus4000, false},
    {ctl::kPresetMotor1Minus1500, ctl::kPresetMotor2Minus1500, true},
    {ctl::kPresetMotor1Minus2000, ctl::kPresetMotor2Minus2000, false},
    {ctl::kPresetMotor1Minus1000, ctl::kPresetMotor2Minus1000, true},
    {ctl::kPresetMotor1Minus500, ctl::kPresetMotor2Minus500, true},
    {ctl::kPresetMotor1Zero, ctl::kPresetMotor2Zero, true},
    {ctl::kPresetMotor1Plus500, ctl::kPresetMotor2Plus500, true},
    {ctl::kPresetMotor1Plus1000, ctl::kPresetMotor2Plus1000, true},
    {ctl::kPresetMotor1Plus1500, ctl::kPresetMotor2Plus1500, true},
    {ctl::kPresetMotor1Plus2000, ctl::kPresetMotor2Plus2000, false},
    {ctl::kPresetMotor1Plus3000, ctl::kPresetMotor2Plus3000, true},
    {ctl::kPresetMotor1Plus4000, ctl::kPresetMotor2Plus4000, false},
}};

constexpr int kTrackbarPageSize = 1000;
constexpr int kTrackbarTickFrequency = 1000;

// The speed a text stands for; a text beyond the limit becomes the limit's text.
int16_t takeSpeed(QString& text) {
    // For example "99999999999" saturates, is clamped to the limit and comes back limited, so the
    // text becomes the limit's; "abc" gives 0 and keeps its text.
    const pages::SpeedEntry entry = pages::readSpeedEntry(text.toStdString(), activeModel);
    if (entry.limited) text = QString::number(entry.rpm);
    return entry.rpm;
}

}  // namespace

// The status texts get "---" before binding, and the speed texts get the saved values before the
// first push, so the page opens with placeholders and the profile's speeds. The trackbars stay at
// 0 until PrepareForLink positions them.
CTRLDlg::CTRLDlg(QWidget* parent, const QString& savedSpeed1, const QString& savedSpeed2)
    : TelemetryPage(res::kDlgMotorControl, kMotorControlTimer, parent),
      savedSpeedText1_(savedSpeed1),
      savedSpeedText2_(savedSpeed2) {
    exchange().bindCheck(ctl::kToggleOperation, &operation_);
    exchange().bindCheck(ctl::kToggleBrakeRelease, &brakeRelease_);
    exchange().bindCheck(ctl::kToggleErrorReset, &errorReset_);
    exchange().bindText(ctl::kEditSpeed1, &speedText1_);
    exchange().bindText(ctl::kEditSpeed2, &speedText2_);
    exchange().bindTrackbar(ctl::kTrackbarSpeed1, &trackbar1_);
    exchange().bindTrackbar(ctl::kTrackbarSpeed2, &trackbar2_);
    statusTexts_.fill(QStringLiteral("---"));
    bindLamps(kIndicators, indicatorStates_);
    bindTexts(kStatusValues, statusTexts_);
    speedText1_ = savedSpeedText1_;
    speedText2_ = savedSpeedText2_;
    push();
    connectControls();
}

void CTRLDlg::connectControls() {
    if (auto* operation = control<QAbstractButton>(ctl::kToggleOperation)) {
        connect(operation, &QAbstractButton::clicked, this, &CTRLDlg::onOperationClicked);
    }
    for (int id : {ctl::kToggleBrakeRelease, ctl::kToggleErrorReset}) {
        if (auto* toggle = control<QAbstractButton>(id)) {
            connect(toggle, &QAbstractButton::clicked, this, &CTRLDlg::ApplyMotionCommand);
        }
    }
    for (const PresetButtons& preset : kPresets) {
        // Each button feeds its own motor's edit; the caption is read at click time.
        for (auto [buttonId, editId] : {std::pair{preset.motor1Id, ctl::kEditSpeed1},
                                        std::pair{preset.motor2Id, ctl::kEditSpeed2}}) {
            auto* button = control<QAbstractButton>(buttonId);
            if (button == nullptr) continue;
            connect(button, &QAbstractButton::clicked, this,
                    [this, button, editId] { onPresetClicked(editId, button->text()); });
        }
    }
    for (int id : {ctl::kTrackbarSpeed1, ctl::kTrackbarSpeed2}) {
        if (auto* trackbar = control<QSlider>(id)) {
            // actionTriggered follows user moves, not setValue, so PrepareForLink's positioning
            // does not re-apply the command.
            connect(trackbar, &QAbstractSlider::actionTriggered, this, &CTRLDlg::onTrackbarMoved);
        }
    }
}

void CTRLDlg::ApplyMotionCommand() {
    // Pulling first brings typed texts and clicked toggles into the members before they are read.
    pull();
    motionCommand.controlBits =
        pages::controlBitsFor(operation_ != 0, brakeRelease_ != 0, errorReset_ != 0);
    motionCommand.speed1 = takeSpeed(speedText1_);
    motionCommand.speed2 = takeSpeed(speedText2_);
    // The saved texts take the clamped texts even with the link down, so the profile keeps what
    // was last applied.
    savedSpeedText1_ = speedText1_;
    savedSpeedText2_ = speedText2_;
    trackbar1_ = motionCommand.speed1;
    trackbar2_ = motionCommand.speed2;
    push();
    // With the link down the controls follow, but the frame the link would send stays.
    if (linkState.load() != 0) return;
    storeMotionFrame(
        buildMotionCommand(motionCommand.controlBits, motionCommand.speed1, motionCommand.speed2));
}

void CTRLDlg::PrepareForLink() {
    // Each saved text is clamped, and rewritten if beyond the limit, before it positions a
    // trackbar whose range is ±limit.
    const int32_t maxSpeed = pages::maxSpeedRpm(activeModel);
    const int16_t position1 = takeSpeed(savedSpeedText1_);
    const int16_t position2 = takeSpeed(savedSpeedText2_);
    for (auto [trackbarId, editId, position] :
         {std::tuple{ctl::kTrackbarSpeed1, ctl::kEditSpeed1, position1},
          std::tuple{ctl::kTrackbarSpeed2, ctl::kEditSpeed2, position2}}) {
        if (auto* trackbar = control<QSlider>(trackbarId)) {
            ui::setupTrackbar(trackbar,
                              {-maxSpeed, maxSpeed, kTrackbarPageSize, kTrackbarTickFrequency});
            trackbar->setValue(position);
        }
        if (auto* edit = control<QLineEdit>(editId)) edit->setText(QString::number(position));
    }
    // Reads the newly set controls back so the speed and trackbar members match them; otherwise a
    // later push would restore the old values.
    pull();
    for (const PresetButtons& preset : kPresets) {
        for (int id : {preset.motor1Id, preset.motor2Id}) {
            if (auto* button = control(id)) button->setVisible(preset.shownWithLink);
        }
    }
}

void CTRLDlg::ReleaseToggles() {
    // The cleared members are pushed first because ApplyMotionCommand starts by pulling; otherwise
    // the still-checked toggles would be read back into the control bits.
    operation_ = brakeRelease_ = errorReset_ = 0;
    push();
    ApplyMotionCommand();
    pull();
    operationOn = operation_;
    for (int id : kToggles) {
        if (auto* toggle = control<QAbstractButton>(id)) toggle->setChecked(false);
    }
}

ui::KeyRoute CTRLDlg::preTranslateKey(const QKeyEvent& event) {
    // Only Enter is taken, and it applies the typed speeds; any other key keeps the default route.
    if (!ui::isEnterKey(event)) return ui::KeyRoute::Default;
    ApplyMotionCommand();
    return ui::KeyRoute::Swallow;
}

void CTRLDlg::onOperationClicked() {
    ApplyMotionCommand();
    pull();
    operationOn = operation_;
}

void CTRLDlg::onPresetClicked(int editId, const QString& caption) {
    // For example the caption "-1500" on a motor 2 button becomes the speed 2 text and is applied
    // as -1500 rpm if it is within the model's limit.
    if (auto* edit = control<QLineEdit>(editId)) edit->setText(caption);
    ApplyMotionCommand();
}

// Either trackbar re-applies both speeds from both positions.
void CTRLDlg::onTrackbarMoved() {
    // Both texts are rebuilt from both positions, so a speed typed but not applied on either edit
    // gives way to its trackbar's position.
    pull();
    speedText1_ = QString::number(trackbar1_);
    speedText2_ = QString::number(trackbar2_);
    push();
    ApplyMotionCommand();
}

// Only the images change at once; the values go straight to their labels, so that a refresh
// never writes over a speed the user is typing.
void CTRLDlg::refresh(const pages::FrameWordSnapshot& words) {
    updateLamps(kIndicators, indicatorStates_, words);
    updateTexts(kStatusValues, statusTexts_, words);
    // Index i pairs each source with the text updateTexts just formatted.
    for (size_t i = 0; i < kStatusValues.size(); ++i) {
        if (auto* label = control<QLabel>(kStatusValues[i].controlId)) {
            label->setText(statusTexts_[i]);
        }
    }
}

}  // namespace kovra
