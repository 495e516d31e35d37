/*
 * Holds the process-wide telemetry snapshot and spreads each decoded frame into it. apply maps
 * type 0xA1..0xA6 to index 0..5, stores the raw words at 2*index and 2*index+1, sets bit index of
 * typesReceived, then expands the words into that type's channels; received tests the same bit.
 */
#include "link/driver_telemetry.h"

namespace kovra {

DriverTelemetry driverTelemetry;

DriverTelemetry::DriverTelemetry() {
    // 0xFFFF marks a word never received; channels start at 0.
    for (auto& word : frameWords) word.store(0xFFFF, std::memory_order_relaxed);
    for (auto& channel : channels) channel.store(0, std::memory_order_relaxed);
}

namespace {

// Bit b of `word` goes to first[b] as 0 or 1, lowest bit first.
void storeBits(std::atomic<int32_t>* first, uint16_t word, int bitCount) {
    for (int bit = 0; bit < bitCount; ++bit) first[bit].store((word >> bit) & 1);
}

}  // namespace

void DriverTelemetry::apply(const TelemetryFrame& frame) {
    const int typeIndex = frame.type - 0xA1;
    // For example 0xA4 gives index 3, words 6 and 7; other types store nothing.
    if (typeIndex < 0 || typeIndex >= kTelemetryTypeCount) return;
    frameWords[2 * typeIndex].store(frame.word1);
    frameWords[2 * typeIndex + 1].store(frame.word2);
    typesReceived.fetch_or(1u << typeIndex);

    switch (frame.type) {
        case 0xA1:
            storeBits(&channels[kChannelStatusBits], frame.word1, kStatusBitChannels.count());
            channels[kChannelDriveVoltage].store(frame.word2);
            break;
        case 0xA2:
            // 24 - 9 + 1 = 16 bits into channels 9..24; the next call stores 38 - 25 + 1 = 14 bits
            // into channels 25..38.
            storeBits(&channels[kChannelErrorInputBits], frame.word1,
                      kInputChannels.last - kChannelErrorInputBits + 1);
            storeBits(&channels[kChannelErrorOutputBits], frame.word2,
                      kOutputChannels.last - kChannelErrorOutputBits + 1);
            break;
        case 0xA3:  // speeds are the only signed words
            // The cast makes 0xFFFF read as -1 rpm.
            channels[kChannelSpeed1].store(static_cast<int16_t>(frame.word1));
            channels[kChannelSpeed1 + 1].store(static_cast<int16_t>(frame.word2));
            break;
        default: {  // 0xA4 to 0xA6: two unsigned words at consecutive channels
            // For example 0xA5: 41 + 2 * 1 = 43, so channels 43 and 44.
            const int first = kChannelPosition1 + 2 * (frame.type - 0xA4);
            channels[first].store(frame.word1);
            channels[first + 1].store(frame.word2);
            break;
        }
    }
}

bool DriverTelemetry::received(uint8_t type) const {
    const int typeIndex = type - 0xA1;
    return typeIndex >= 0 && typeIndex < kTelemetryTypeCount &&
           (typesReceived.load() & (1u << typeIndex)) != 0;
}

}  // namespace kovra
