#include "pages/io_dlg.h"

#include "resources/en/resource_ids.h"

namespace kovra {

namespace {

using pages::LampSource;

constexpr int kGreen = res::kBmpLampGreen;

// The upper bytes of words 2 and 3 (their lower bytes are error flags); bits 14 and 15 of word 3
// carry no output.
constexpr std::array<LampSource, 14> kLamps = {{
    {ctl::kLampIn1, 2, 8, kGreen},
    {ctl::kLampIn2, 2, 9, kGreen},
    {ctl::kLampIn3, 2, 10, kGreen},
    {ctl::kLampIn4, 2, 11, kGreen},
    {ctl::kLampIn5, 2, 12, kGreen},
    {ctl::kLampIn6, 2, 13, kGreen},
    {ctl::kLampIn7, 2, 14, kGreen},
    {ctl::kLampIn8, 2, 15, kGreen},
    {ctl::kLampOut1, 3, 8, kGreen},
    {ctl::kLampOut2, 3, 9, kGreen},
    {ctl::kLampOut3, 3, 10, kGreen},
    {ctl::kLampOut4, 3, 11, kGreen},
    {ctl::kLampOut5, 3, 12, kGreen},
    {ctl::kLampOut6, 3, 13, kGreen},
}};

}  // namespace

IODlg::IODlg(QWidget* parent) : TelemetryPage(res::kDlgIoMonitor, ui::kIoMonitorTimer, parent) {
    bindLamps(kLamps, lampStates_);
    push();
}

// A lamp that is on also shows its button pressed.
void IODlg::refresh(const pages::FrameWordSnapshot& words) {
    updateLamps(kLamps, lampStates_, words);
    push();
}

}  // namespace kovra
