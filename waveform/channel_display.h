// How the plot shows each channel, as the Pulse Monitor page's source and scale choices set it.
// Lives on the user-interface thread only.
#pragma once

#include <array>
#include <cstdint>

#include "waveform/scale_table.h"
#include "waveform/waveform_capture.h"

namespace kovra {

struct ChannelDisplay {
    int32_t channelKind = -1;  // SignalKind of the source; -1 = channel off, not drawn at all
    int32_t scaleIndex = -1;   // selected scale entry 0 to 4; -1 until one has been selected

    // The factor the trace is drawn with, from the scale table.
    int32_t scaleFactor() const {
        const auto kind = plottedKind(channelKind);
        return kind ? kovra::scaleFactor(*kind, scaleIndex) : 1;
    }
};

using ChannelDisplays = std::array<ChannelDisplay, kCaptureChannels>;

}  // namespace kovra
