// The true time of a window's samples, from the moments they were taken: the time-scale text
// only names the time per division, the sample period the driver keeps decides it. Times are
// in milliseconds relative to the window's reference sample: the trigger sample of a triggered
// window (it may have left the window already), the first sample of a free-run window.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "waveform/plot_geometry.h"
#include "waveform/waveform_capture.h"

namespace kovra {

// The picture has ten divisions across.
inline constexpr int kTimeDivisions = 10;

// The window's reference sample as a window position; nothing for an empty window.
std::optional<int32_t> referenceSample(const DisplayWindow& window);

// The mean period between the window's data samples; nothing with fewer than two of them.
std::optional<double> samplePeriodMs(const DisplayWindow& window);

// The time of window position `position` (fractions between samples) relative to the reference
// sample: between data samples from their own times, beyond them at the mean period.
std::optional<double> windowTimeMs(const DisplayWindow& window, double position);

// The time one division spans when `range` is on screen.
std::optional<double> msPerDivision(const DisplayWindow& window, SampleRange range);

// Appends a time relative to the reference in whole milliseconds with its sign: "+120 ms",
// "0 ms", "-40 ms"; without the user's locale.
void appendRelativeMs(std::string& out, double ms);

// The times under the nine inner vertical grid lines, left to right.
struct TimeMark {
    int x;  // the grid line's column
    double ms;
};
using TimeMarks = std::array<std::optional<TimeMark>, kTimeDivisions - 1>;
TimeMarks timeMarks(const DisplayWindow& window, const PlotGeometry& g);

}  // namespace kovra
