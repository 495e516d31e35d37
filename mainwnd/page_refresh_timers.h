// The refresh timer of each page of the main window: the id it answers to and its period.
#pragma once

#include <chrono>

#include "ui/page_timers.h"

namespace kovra {

inline constexpr ui::PageTimer kMotorControlTimer{1, std::chrono::milliseconds(100)};
inline constexpr ui::PageTimer kStatusMonitorTimer{2, std::chrono::milliseconds(100)};
inline constexpr ui::PageTimer kIoMonitorTimer{3, std::chrono::milliseconds(100)};
inline constexpr ui::PageTimer kPulseMonitorTimer{4, std::chrono::milliseconds(30)};
// Runs only while the link is connected.
inline constexpr ui::PageTimer kParameterSettingsTimer{5, std::chrono::milliseconds(100)};

}  // namespace kovra
