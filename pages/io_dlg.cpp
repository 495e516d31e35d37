#include "pages/io_dlg.h"

#include "mainwnd/page_refresh_timers.h"
#include "resources/en/resource_ids.h"

namespace kovra {

namespace {

using pages::LampSource;

constexpr int kGreen = res::kBmpLampGreen;

// The upper bytes of the two 0xA2 words (their lower bytes are error flags); bits 14 and 15 of
// the second carry no output.
constexpr std::array<LampSource, 14> kLamps = {{
    {ctl::kLampIn1, kWordErrorsInputs, 8, kGreen},
    {ctl::kLampIn2, kWordErrorsInputs, 9, kGreen},
    {ctl::kLampIn3, kWordErrorsInputs, 10, kGreen},
    {ctl::kLampIn4, kWordErrorsInputs, 11, kGreen},
    {ctl::kLampIn5, kWordErrorsInputs, 12, kGreen},
    {ctl::kLampIn6, kWordErrorsInputs, 13, kGreen},
    {ctl::kLampIn7, kWordErrorsInputs, 14, kGreen},
    {ctl::kLampIn8, kWordErrorsInputs, 15, kGreen},
    {ctl::kLampOut1, kWordErrorsOutputs, 8, kGreen},
    {ctl::kLampOut2, kWordErrorsOutputs, 9, kGreen},
    {ctl::kLampOut3, kWordErrorsOutputs, 10, kGreen},
    {ctl::kLampOut4, kWordErrorsOutputs, 11, kGreen},
    {ctl::kLampOut5, kWordErrorsOutputs, 12, kGreen},
    {ctl::kLampOut6, kWordErrorsOutputs, 13, kGreen},
}};

}  // namespace

IODlg::IODlg(QWidget* parent) : TelemetryPage(res::kDlgIoMonitor, kIoMonitorTimer, parent) {
    bindLamps(kLamps, lampStates_);
    push();
}

// A lamp that is on also shows its button pressed.
void IODlg::refresh(const pages::FrameWordSnapshot& words) {
    updateLamps(kLamps, lampStates_, words);
    push();
}

}  // namespace kovra
