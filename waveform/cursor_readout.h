// The cursor read-out under the graph: at each cursor the time relative to the reference sample
// and every shown channel's name and value in display units, as the exports write them; with
// both placed cursors, the time between them and each channel's difference:
//   "+120 ms  Ch.1 Motor1 Rotation speed 987 rpm  Ch.2 Motor1 Current value 1.2 A"
// A short form leaves the names to the channel rows beside the graph, for a line that must fit.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "link/model_facts.h"
#include "waveform/plot_view.h"
#include "waveform/waveform_capture.h"

namespace kovra {

// The texts of the current language the read-out names things with (UTF-8).
struct ReadoutTexts {
    std::string channelPrefix;                        // "Ch."
    std::function<std::string(uint32_t)> signalName;  // a signal's name by string id
};

// The named read-out one part per cursor: "A …", "B …" and "B-A …" with both placed cursors,
// else the placed one and the moving one. Nothing for a cursor outside the window's data.
std::vector<std::string> cursorReadoutParts(const DisplayWindow& window, ModelKind model,
                                            const PlotView& view, const ReadoutTexts& texts);

// The named parts on one line; an empty text when no cursor is there.
std::string cursorReadout(const DisplayWindow& window, ModelKind model, const PlotView& view,
                          const ReadoutTexts& texts);

// The same without signal names; with both placed cursors the times first, then each channel's
// value at A, at B and the difference: "A +120 ms  B +200 ms  B-A +80 ms  Ch.1 987 → 1487 rpm
// (+500)".
std::string shortCursorReadout(const DisplayWindow& window, ModelKind model, const PlotView& view,
                               const ReadoutTexts& texts);

}  // namespace kovra
