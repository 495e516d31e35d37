// The I/O Monitor page: the driver's eight input and six output signals as lamps. It sends
// nothing.
#pragma once

#include <array>

#include "pages/telemetry_page.h"

namespace kovra {

class IODlg : public pages::TelemetryPage {
public:
    explicit IODlg(QWidget* parent);

private:
    void refresh(const pages::FrameWordSnapshot& words) override;

    std::array<int32_t, 14> lampStates_{};
};

}  // namespace kovra
