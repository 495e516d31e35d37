/*
 * Keeps a plot's shown range and cursors in window sample indices. `range` gives the stored zoom
 * if there is one, else the written view; `zoom` and `pan` start from that range and store a
 * clamped result. `place` turns the hover cursor into A, then B.
 */
#include "waveform/plot_view.h"

#include <algorithm>
#include <cmath>

namespace kovra {

namespace {

constexpr double kZoomPerNotch = 1.25;

// Keeps `first` between 0 and `lastSample - steps`, e.g. last 100, steps 30, first 90 gives 70;
// when steps exceed the last sample, first becomes 0.
SampleRange panned(SampleRange range, int32_t lastSample) {
    const int32_t furthest = std::max(0, lastSample - range.steps);
    range.first = std::clamp(range.first, 0, furthest);
    return range;
}

}  // namespace

SampleRange PlotView::range(int32_t samplesPerScreen) const {
    return zoomed_ ? *zoomed_ : writtenRange(samplesPerScreen);
}

void PlotView::zoom(int32_t samplesPerScreen, int32_t lastSample, double at, int notches) {
    const SampleRange now = range(samplesPerScreen);
    if (now.steps <= 0 || notches == 0) return;
    const double wanted = now.steps * std::pow(kZoomPerNotch, -notches);
    const auto steps = static_cast<int32_t>(std::clamp(
        std::lround(wanted), static_cast<long>(kFewestSteps), static_cast<long>(kMostSteps)));
    // Fraction across the range where `at` lies, kept for the new width: range {0,100}, at 40, one
    // notch in gives steps 80 and first 40 - 0.4·80 = 8.
    const double across = (at - now.first) / now.steps;
    const auto first = static_cast<int32_t>(std::lround(at - across * steps));
    zoomed_ = panned({first, steps}, lastSample);
}

void PlotView::pan(int32_t samplesPerScreen, int32_t lastSample, int32_t samples) {
    SampleRange moved = range(samplesPerScreen);
    moved.first += samples;
    zoomed_ = panned(moved, lastSample);
}

void PlotView::hoverAt(int32_t sample, const DataSpan& data) {
    if (data.empty()) {
        hover.reset();
        return;
    }
    hover = data.clamp(sample);
}

void PlotView::moveHover(int32_t by, int32_t samplesPerScreen, const DataSpan& data) {
    const SampleRange shown = range(samplesPerScreen);
    hoverAt(hover ? *hover + by : shown.first + shown.steps / 2, data);
}

void PlotView::place() {
    if (!hover) return;
    // Only with A set and B unset does the cursor become B; otherwise it restarts A.
    if (a && !b) {
        b = hover;
    } else {
        a = hover;
        b.reset();
    }
}

void PlotView::clearCursors() {
    a.reset();
    b.reset();
}

}  // namespace kovra
