// libFuzzer target for reading a saved capture back: any bytes through the CSV reader, headed by
// the signal names of the fuzzer's own choosing. Besides not crashing, a file it takes must be a
// window the plot can draw: within the rings, its trigger inside it, its channels real signals.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "waveform/capture_file.h"

namespace {

using namespace kovra;

// Short names, so the fuzzer finds headings: "S132", "S171 [rpm]" and so on.
std::string english(uint32_t id) { return "S" + std::to_string(id); }

void check(const CaptureFile& file) {
    if (file.fault != CaptureFileFault::None) {
        if (file.line < 0 || file.window.count != 0) std::abort();
        return;
    }
    const DisplayWindow& w = file.window;
    if (w.count < 0 || w.count >= kWindowSamples || w.samplesPerScreen < 1) std::abort();
    if (w.triggerSample < -1 || w.triggerSample > w.count) std::abort();
    if (w.channelSource[0] < 0) std::abort();
    for (const int32_t source : w.channelSource) {
        if (source < kSourceOff || source >= kSignalCount) std::abort();
    }
    for (int32_t i = 1; i <= w.count; ++i) {
        if (w.times[static_cast<size_t>(i)] < w.times[static_cast<size_t>(i - 1)]) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    check(parseCaptureCsv(std::string_view(reinterpret_cast<const char*>(data), size), english));
    return 0;
}
