#include "waveform/cursor_readout.h"

#include <optional>

#include "link/number_text.h"
#include "waveform/signal_table.h"
#include "waveform/time_axis.h"

namespace kovra {

namespace {

constexpr const char* kGap = "  ";
constexpr const char* kCursorGap = "   |   ";

void appendUnit(std::string& out, SignalKind kind) {
    const char* unit = displayUnit(kind).unit;
    if (*unit == '\0') return;
    out += ' ';
    out += unit;
}

void appendChannel(std::string& out, const ReadoutTexts& texts, size_t channel) {
    out += texts.channelPrefix;
    appendInteger(out, static_cast<int64_t>(channel + 1));
}

bool isShown(int32_t source) { return source >= 0 && source < kSignalCount; }

// "+120 ms  Ch.1 Motor1 Rotation speed 987 rpm ..."
void appendPoint(std::string& out, const DisplayWindow& window, ModelKind model, int32_t sample,
                 const ReadoutTexts& texts) {
    if (const std::optional<double> ms = windowTimeMs(window, sample)) appendRelativeMs(out, *ms);
    for (size_t c = 0; c < kCaptureChannels; ++c) {
        const int32_t source = window.channelSource[c];
        if (!isShown(source)) continue;
        const SignalDef signal = signalDef(model, source);
        out += kGap;
        appendChannel(out, texts, c);
        out += ' ';
        out += texts.signalName(signal.nameId);
        out += ' ';
        appendDisplayValue(out, signal.kind,
                           rawValue(signal.kind, window.samples[c][static_cast<size_t>(sample)]));
        appendUnit(out, signal.kind);
    }
}

// "B-A +220 ms  Ch.1 +500 rpm ..."
void appendDifference(std::string& out, const DisplayWindow& window, ModelKind model, int32_t a,
                      int32_t b, const ReadoutTexts& texts) {
    out += "B-A ";
    const std::optional<double> at = windowTimeMs(window, a);
    const std::optional<double> bt = windowTimeMs(window, b);
    if (at && bt) appendRelativeMs(out, *bt - *at);
    for (size_t c = 0; c < kCaptureChannels; ++c) {
        const int32_t source = window.channelSource[c];
        if (!isShown(source)) continue;
        const SignalKind kind = signalDef(model, source).kind;
        const int32_t difference = rawValue(kind, window.samples[c][static_cast<size_t>(b)]) -
                                   rawValue(kind, window.samples[c][static_cast<size_t>(a)]);
        out += kGap;
        appendChannel(out, texts, c);
        out += ' ';
        if (difference > 0) out += '+';
        appendDisplayValue(out, kind, difference);
        appendUnit(out, kind);
    }
}

}  // namespace

std::string cursorReadout(const DisplayWindow& window, ModelKind model, const PlotView& view,
                          const ReadoutTexts& texts) {
    const DataSpan data = dataSpan(window);
    const auto inData = [&data](const std::optional<int32_t>& sample) {
        return sample && !data.empty() && data.clamp(*sample) == *sample ? sample : std::nullopt;
    };
    const std::optional<int32_t> a = inData(view.a);
    const std::optional<int32_t> b = inData(view.b);
    const std::optional<int32_t> hover = inData(view.hover);
    std::string out;
    const auto next = [&out] {
        if (!out.empty()) out += kCursorGap;
    };
    if (a) {
        out += "A ";
        appendPoint(out, window, model, *a, texts);
    }
    if (b) {
        next();
        out += "B ";
        appendPoint(out, window, model, *b, texts);
    }
    if (a && b) {
        next();
        appendDifference(out, window, model, *a, *b, texts);
    } else if (hover) {
        // The moving cursor shows what the next click would place.
        next();
        appendPoint(out, window, model, *hover, texts);
    }
    return out;
}

}  // namespace kovra
