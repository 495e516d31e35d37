// How the telemetry pages turn the driver's words into lamps and texts, free of any window: each
// page lists its lamps and value texts as tables of these sources.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "link/driver_telemetry.h"

namespace kovra::pages {

using FrameWordSnapshot = std::array<uint16_t, kFrameWordCount>;

// The twelve telemetry words as they stand now; a page reads them once per refresh.
FrameWordSnapshot snapshotFrameWords();

// True when the receive thread has stored a frame since the last refresh. Takes the flag before
// the words are read, so a frame that lands during the refresh shows on the next tick instead of
// being lost.
bool takeNewFrame();

// A lamp that follows one bit of one word.
struct LampSource {
    int controlId;
    int word;      // index into the frame words
    int bit;       // 0 to 15
    int onBitmap;  // lamp bitmap shown while the bit is 1; grey while it is 0
};

// 1 while the lamp's bit is set.
int32_t lampState(const LampSource& lamp, const FrameWordSnapshot& words);
// The bitmap id the lamp shows.
int lampBitmap(const LampSource& lamp, const FrameWordSnapshot& words);

enum class ValueFormat {
    SignedWord,    // speeds, and positions on the Motor Control page: "%d" of the signed word
    UnsignedWord,  // positions on the Status Monitor page: "%d" of the word as it stands
    Tenths,        // currents in 0.1 A, one decimal
    Hundredths,    // voltages in 0.01 V, two decimals
};

// A value text that shows one word.
struct ValueSource {
    int controlId;
    int word;
    ValueFormat format;
};

std::string formatWord(ValueFormat format, uint16_t word);

}  // namespace kovra::pages
