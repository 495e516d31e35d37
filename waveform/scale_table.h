// The vertical scales a channel offers, one table for every view of them: the page's scale lists,
// the factor the plot draws a trace with, the band's texts, the exported captions and the tests
// all read it. An entry's index alone chooses the scale; its text is only shown and stored.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "link/model_facts.h"
#include "waveform/signal_table.h"

namespace kovra {

// The texts at the upper and lower right of a band and their distances from the right edge.
struct ScaleLabels {
    std::string_view top;
    int topInset;
    std::string_view bottom;
    int bottomInset;
};

struct ScaleEntry {
    std::string_view text;  // the scale list's entry
    int32_t factor;         // each entry shows the band at twice the resolution of the one before
    ScaleLabels labels;     // the band's texts, in display units
};

// The kind's scale list; empty for bits and positions, which have none. With `wideSpeedRange`,
// speeds offer the faster models' texts, entry for entry with the same factors and band texts.
std::span<const ScaleEntry> scaleList(SignalKind kind, bool wideSpeedRange = false);

// The factor a trace is drawn with. With no entry selected (or a kind without a list) it is 1,
// the first entry's.
int32_t scaleFactor(SignalKind kind, int32_t scaleIndex);

// A scale index outside the kind's list (none selected yet) shows the first entry's texts, which
// are the ones that match the factor 1 the trace is drawn with then. Bits and positions have
// fixed texts; a position's depend on what the model's sensor counts.
ScaleLabels scaleLabels(SignalKind kind, int32_t scaleIndex, ModelKind model);

}  // namespace kovra
