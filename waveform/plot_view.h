// What the user has done to the picture of a window: the part of it shown (the written view,
// or a zoomed and panned range of a capture that no longer runs) and the cursors: the one that
// follows the mouse or the arrow keys, and the two placed ones, A and B. Window sample indices
// throughout, so the same cursor stays on the same sample while the range changes.
#pragma once

#include <cstdint>
#include <optional>

#include "waveform/plot_geometry.h"
#include "waveform/waveform_capture.h"

namespace kovra {

class PlotView {
public:
    // A zoomed range spans at least this many steps, and at most the whole ring.
    static constexpr int32_t kFewestSteps = 10;
    static constexpr int32_t kMostSteps = kRingSize;

    // The range on screen: the written view at N = `samplesPerScreen` unless zoomed.
    SampleRange range(int32_t samplesPerScreen) const;
    bool zoomed() const { return zoomed_.has_value(); }
    // Back to the written view (double click, Home, every Start).
    void showWritten() { zoomed_.reset(); }
    // `notches` > 0 zooms in, < 0 out, by a factor of 1.25 a notch, keeping window sample `at`
    // at the same place across; `lastSample` is the window's last sample, the pan limit.
    void zoom(int32_t samplesPerScreen, int32_t lastSample, double at, int notches);
    // Moves the range by `samples` (positive: later samples come into view), within 0 and
    // `lastSample`.
    void pan(int32_t samplesPerScreen, int32_t lastSample, int32_t samples);

    // The moving cursor, or none (the mouse left the graph).
    std::optional<int32_t> hover;
    // The placed cursors.
    std::optional<int32_t> a;
    std::optional<int32_t> b;

    // The moving cursor to `sample` kept within the window's data; with no data there is none.
    void hoverAt(int32_t sample, const DataSpan& data);
    // Arrow keys: the moving cursor `by` samples on (it starts in the middle of the range).
    void moveHover(int32_t by, int32_t samplesPerScreen, const DataSpan& data);
    // A click or Enter: the moving cursor becomes A, then B, then A again with B gone.
    void place();
    void clearCursors();

    bool operator==(const PlotView&) const = default;

private:
    std::optional<SampleRange> zoomed_;
};

}  // namespace kovra
