/*
 * Turns window positions into milliseconds relative to the reference sample, using the sampling
 * times copied into DisplayWindow.times. samplePeriodMs averages the period over the data span.
 * clockMs interpolates between neighbouring sample times inside that span and extrapolates at the
 * mean period outside it. windowTimeMs subtracts the reference's clock time from the position's,
 * and timeMarks runs each inner grid line through it.
 */
#include "waveform/time_axis.h"

#include <chrono>
#include <cmath>

#include "link/number_text.h"

namespace kovra {

namespace {

double sampleMs(const DisplayWindow& window, int32_t sample) {
    return std::chrono::duration<double, std::milli>(
               window.times[static_cast<size_t>(sample)].time_since_epoch())
        .count();
}

// The moment window position `position` stands for, on the sample clock.
std::optional<double> clockMs(const DisplayWindow& window, double position) {
    const DataSpan data = dataSpan(window);
    if (data.empty()) return std::nullopt;
    const std::optional<double> period = samplePeriodMs(window);
    // At or past an end of the data span, the edge sample's time is extended at the mean period:
    // edge 2 at 100 ms with a 10 ms period puts position 1.5 at 95 ms.
    if (position <= data.first || position >= data.last) {
        const int32_t edge = position <= data.first ? data.first : data.last;
        // An exact edge hit needs no period, so a one-sample span still gives its time.
        if (position == edge) return sampleMs(window, edge);
        if (!period) return std::nullopt;
        return sampleMs(window, edge) + (position - edge) * *period;
    }
    // Strictly inside the span, before + 1 is at most data.last, so interpolation never reads past
    // the data.
    const auto before = static_cast<int32_t>(std::floor(position));
    const double fraction = position - before;
    const double from = sampleMs(window, before);
    return from + fraction * (sampleMs(window, before + 1) - from);
}

}  // namespace

std::optional<int32_t> referenceSample(const DisplayWindow& window) {
    switch (window.mode) {
        // Without a trigger sample the reference is count - postTriggerValid, which may lie before
        // the data span; clockMs then extrapolates to it.
        case WindowMode::Triggered:
            // The newest sample is the last, postTriggerValid samples after the trigger.
            return window.triggerSample >= 0 ? window.triggerSample
                                             : window.count - window.postTriggerValid;
        case WindowMode::FreeRun:
            return dataSpan(window).first;
        case WindowMode::None:
            break;
    }
    return std::nullopt;
}

std::optional<double> samplePeriodMs(const DisplayWindow& window) {
    const DataSpan data = dataSpan(window);
    if (data.empty() || data.last == data.first) return std::nullopt;
    return (sampleMs(window, data.last) - sampleMs(window, data.first)) / (data.last - data.first);
}

std::optional<double> windowTimeMs(const DisplayWindow& window, double position) {
    const std::optional<int32_t> reference = referenceSample(window);
    if (!reference) return std::nullopt;
    const std::optional<double> at = clockMs(window, position);
    const std::optional<double> zero = clockMs(window, *reference);
    if (!at || !zero) return std::nullopt;
    return *at - *zero;
}

std::optional<double> msPerDivision(const DisplayWindow& window, SampleRange range) {
    const std::optional<double> period = samplePeriodMs(window);
    if (!period) return std::nullopt;
    return *period * range.steps / kTimeDivisions;
}

void appendRelativeMs(std::string& out, double ms) {
    // llround rounds halves away from zero; -0.4 rounds to 0 and so prints without a sign.
    const long long whole = std::llround(ms);
    if (whole > 0) out += '+';
    appendInteger(out, whole);
    out += " ms";
}

TimeMarks timeMarks(const DisplayWindow& window, const PlotGeometry& g) {
    TimeMarks marks;
    // A non-positive g.s leaves every mark empty instead of dividing by it.
    if (g.s <= 0.0f) return marks;
    for (int line = 1; line < kTimeDivisions; ++line) {
        // The grid's vertical lines stand one column right of each division.
        const int x = line * g.d + 1;
        const double position = g.first + x / static_cast<double>(g.s);
        if (const std::optional<double> ms = windowTimeMs(window, position)) {
            marks[static_cast<size_t>(line - 1)] = TimeMark{x, *ms};
        }
    }
    return marks;
}

}  // namespace kovra
