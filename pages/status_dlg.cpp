/*
 * Shows the driver's status and errors on the Status Monitor page from two tables. The first holds
 * 24 lamps, each following one bit of the status word or of the lower byte of one 0xA2 word; the
 * second holds nine value texts. The constructor binds both tables to member arrays and pushes
 * grey lamps and "---" texts. Each refresh, called by the base page when its timer finds a new
 * frame, updates every member and pushes all of them at once.
 */
#include "pages/status_dlg.h"

#include "mainwnd/page_refresh_timers.h"
#include "resources/en/resource_ids.h"

namespace kovra {

namespace {

using pages::LampSource;
using pages::ValueFormat;
using pages::ValueSource;

// Lamp colours while the bit is set: green for the echoes and running, yellow for the low-voltage
// warning, red for the rest.
constexpr int kGreen = res::kBmpLampGreen;
constexpr int kRed = res::kBmpLampRed;
constexpr int kYellow = res::kBmpLampYellow;

// The status word carries the echo and the driver status; the lower bytes of the two 0xA2 words
// the errors of the drive power with motor 1 and of the control power with motor 2.
constexpr std::array<LampSource, 24> kLamps = {{
    {ctl::kLampStatusEchoOperation, kWordStatus, kStatusEchoOperation, kGreen},
    {ctl::kLampStatusEchoBrakeRelease, kWordStatus, kStatusEchoBrakeRelease, kGreen},
    {ctl::kLampStatusEchoErrorReset, kWordStatus, kStatusEchoErrorReset, kGreen},
    {ctl::kLampRunning, kWordStatus, kStatusRunning, kGreen},
    {ctl::kLampError, kWordStatus, kStatusError, kRed},
    {ctl::kLampLowVoltageWarning, kWordStatus, kStatusLowVoltageWarning, kYellow},
    {ctl::kLampLowVoltage, kWordStatus, kStatusLowVoltage, kRed},
    {ctl::kLampLowVoltageEmergency, kWordStatus, kStatusLowVoltageEmergency, kRed},
    {ctl::kLampDrivePowerLowVoltage, kWordErrorsInputs, 0, kRed},
    {ctl::kLampDrivePowerOverVoltage, kWordErrorsInputs, 1, kRed},
    {ctl::kLampMotor1InternalError, kWordErrorsInputs, 2, kRed},
    {ctl::kLampMotor1SensorError, kWordErrorsInputs, 3, kRed},
    {ctl::kLampMotor1OvercurrentError, kWordErrorsInputs, 4, kRed},
    {ctl::kLampMotor1SpeedError, kWordErrorsInputs, 5, kRed},
    {ctl::kLampMotor1OverloadError, kWordErrorsInputs, 6, kRed},
    {ctl::kLampMotor1CommunicationError, kWordErrorsInputs, 7, kRed},
    {ctl::kLampControlPowerLowVoltage, kWordErrorsOutputs, 0, kRed},
    {ctl::kLampControlPowerOverVoltage, kWordErrorsOutputs, 1, kRed},
    {ctl::kLampMotor2InternalError, kWordErrorsOutputs, 2, kRed},
    {ctl::kLampMotor2SensorError, kWordErrorsOutputs, 3, kRed},
    {ctl::kLampMotor2OvercurrentError, kWordErrorsOutputs, 4, kRed},
    {ctl::kLampMotor2SpeedError, kWordErrorsOutputs, 5, kRed},
    {ctl::kLampMotor2OverloadError, kWordErrorsOutputs, 6, kRed},
    {ctl::kLampMotor2CommunicationError, kWordErrorsOutputs, 7, kRed},
}};

// Positions read unsigned here; the Motor Control page shows them signed.
constexpr std::array<ValueSource, 9> kValues = {{
    {ctl::kTextDrivePowerVoltage, kWordDriveVoltage, ValueFormat::Hundredths},
    {ctl::kTextStatusSpeed1, kWordSpeed1, ValueFormat::SignedWord},
    {ctl::kTextStatusSpeed2, kWordSpeed1 + 1, ValueFormat::SignedWord},
    {ctl::kTextStatusPosition1, kWordPosition1, ValueFormat::UnsignedWord},
    {ctl::kTextStatusPosition2, kWordPosition1 + 1, ValueFormat::UnsignedWord},
    {ctl::kTextStatusCurrent1, kWordCurrent1, ValueFormat::Tenths},
    {ctl::kTextStatusCurrent2, kWordCurrent1 + 1, ValueFormat::Tenths},
    {ctl::kTextStatusVoltageInput1, kWordVoltageInput1, ValueFormat::Hundredths},
    {ctl::kTextStatusVoltageInput2, kWordVoltageInput1 + 1, ValueFormat::Hundredths},
}};

}  // namespace

STATUSDlg::STATUSDlg(QWidget* parent)
    : TelemetryPage(res::kDlgStatusMonitor, kStatusMonitorTimer, parent) {
    // The fill comes before bindTexts so every value shows "---" until the first frame arrives.
    texts_.fill(QStringLiteral("---"));
    bindLamps(kLamps, lampStates_);
    bindTexts(kValues, texts_);
    push();
}

void STATUSDlg::refresh(const pages::FrameWordSnapshot& words) {
    updateLamps(kLamps, lampStates_, words);
    updateTexts(kValues, texts_, words);
    // One push brings both the lamps' pressed look and the texts to the controls; nothing on this
    // page is editable.
    push();
}

}  // namespace kovra
