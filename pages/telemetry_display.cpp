/*
 * Window-free helpers: they copy the shared atomic telemetry words into one snapshot, take the
 * new-frame flag, and turn a word's bit or value into a lamp state, bitmap id or text.
 */
#include "pages/telemetry_display.h"

#include "link/number_text.h"
#include "link/telemetry_text.h"
#include "resources/en/resource_ids.h"

namespace kovra::pages {

FrameWordSnapshot snapshotFrameWords() {
    FrameWordSnapshot words{};
    for (int i = 0; i < kFrameWordCount; ++i) words[i] = driverTelemetry.frameWords[i].load();
    return words;
}

bool takeNewFrame() {
    int32_t seen = 1;
    // Succeeds only when the flag is 1, leaving it 0; a flag that is already 0 stays 0 and gives
    // false.
    return driverTelemetry.frameSeen.compare_exchange_strong(seen, 0);
}

int32_t lampState(const LampSource& lamp, const FrameWordSnapshot& words) {
    return (words[lamp.word] >> lamp.bit) & 1;
}

int lampBitmap(const LampSource& lamp, const FrameWordSnapshot& words) {
    return lampState(lamp, words) != 0 ? lamp.onBitmap : res::kBmpLampGrey;
}

std::string formatWord(ValueFormat format, uint16_t word) {
    switch (format) {
        case ValueFormat::SignedWord:
            // The cast reads 0xFFFF as -1; as UnsignedWord the same word shows 65535.
            return integerText(static_cast<int16_t>(word));
        case ValueFormat::UnsignedWord:
            return integerText(word);
        case ValueFormat::Tenths:
            return formatCurrent(word);
        case ValueFormat::Hundredths:
            return formatVoltage(word);
    }
    return {};
}

}  // namespace kovra::pages
