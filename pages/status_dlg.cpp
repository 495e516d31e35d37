#include "pages/status_dlg.h"

#include "resources/en/resource_ids.h"

namespace kovra {

namespace {

using pages::LampSource;
using pages::ValueFormat;
using pages::ValueSource;

constexpr int kGreen = res::kBmpLampGreen;
constexpr int kRed = res::kBmpLampRed;
constexpr int kYellow = res::kBmpLampYellow;

// Word 0 carries the echo and the driver status; the lower bytes of words 2 and 3 the errors of
// the drive power with motor 1 and of the control power with motor 2.
constexpr std::array<LampSource, 24> kLamps = {{
    {ctl::kLampStatusEchoOperation, 0, 0, kGreen},
    {ctl::kLampStatusEchoBrakeRelease, 0, 1, kGreen},
    {ctl::kLampStatusEchoErrorReset, 0, 2, kGreen},
    {ctl::kLampRunning, 0, 3, kGreen},
    {ctl::kLampError, 0, 4, kRed},
    {ctl::kLampLowVoltageWarning, 0, 5, kYellow},
    {ctl::kLampLowVoltage, 0, 6, kRed},
    {ctl::kLampLowVoltageEmergency, 0, 7, kRed},
    {ctl::kLampDrivePowerLowVoltage, 2, 0, kRed},
    {ctl::kLampDrivePowerOverVoltage, 2, 1, kRed},
    {ctl::kLampMotor1InternalError, 2, 2, kRed},
    {ctl::kLampMotor1SensorError, 2, 3, kRed},
    {ctl::kLampMotor1OvercurrentError, 2, 4, kRed},
    {ctl::kLampMotor1SpeedError, 2, 5, kRed},
    {ctl::kLampMotor1OverloadError, 2, 6, kRed},
    {ctl::kLampMotor1CommunicationError, 2, 7, kRed},
    {ctl::kLampControlPowerLowVoltage, 3, 0, kRed},
    {ctl::kLampControlPowerOverVoltage, 3, 1, kRed},
    {ctl::kLampMotor2InternalError, 3, 2, kRed},
    {ctl::kLampMotor2SensorError, 3, 3, kRed},
    {ctl::kLampMotor2OvercurrentError, 3, 4, kRed},
    {ctl::kLampMotor2SpeedError, 3, 5, kRed},
    {ctl::kLampMotor2OverloadError, 3, 6, kRed},
    {ctl::kLampMotor2CommunicationError, 3, 7, kRed},
}};

// Positions read unsigned here; the Motor Control page shows them signed.
constexpr std::array<ValueSource, 9> kValues = {{
    {ctl::kTextDrivePowerVoltage, 1, ValueFormat::Hundredths},
    {ctl::kTextStatusSpeed1, 4, ValueFormat::SignedWord},
    {ctl::kTextStatusSpeed2, 5, ValueFormat::SignedWord},
    {ctl::kTextStatusPosition1, 6, ValueFormat::UnsignedWord},
    {ctl::kTextStatusPosition2, 7, ValueFormat::UnsignedWord},
    {ctl::kTextStatusCurrent1, 8, ValueFormat::Tenths},
    {ctl::kTextStatusCurrent2, 9, ValueFormat::Tenths},
    {ctl::kTextStatusVoltageInput1, 10, ValueFormat::Hundredths},
    {ctl::kTextStatusVoltageInput2, 11, ValueFormat::Hundredths},
}};

}  // namespace

STATUSDlg::STATUSDlg(QWidget* parent)
    : TelemetryPage(res::kDlgStatusMonitor, ui::kStatusMonitorTimer, parent) {
    texts_.fill(QStringLiteral("---"));
    bindLamps(kLamps, lampStates_);
    bindTexts(kValues, texts_);
    push();
}

void STATUSDlg::refresh(const pages::FrameWordSnapshot& words) {
    updateLamps(kLamps, lampStates_, words);
    updateTexts(kValues, texts_, words);
    push();
}

}  // namespace kovra
