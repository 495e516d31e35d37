// The Status Monitor page: the driver's status and error flags as lamps, and the drive power
// voltage and the motors' values as texts. It sends nothing.
#pragma once

#include <QString>
#include <array>

#include "pages/telemetry_page.h"

namespace kovra {

class STATUSDlg : public pages::TelemetryPage {
public:
    explicit STATUSDlg(QWidget* parent);

private:
    void refresh(const pages::FrameWordSnapshot& words) override;

    std::array<int32_t, 24> lampStates_{};
    std::array<QString, 9> texts_;
};

}  // namespace kovra
