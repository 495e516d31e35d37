/*
 * Builds the text read-out for the plot's cursors from a display window's samples. cursorsOnData
 * first keeps only the A, B and hover cursors that lie on the window's data, so every later sample
 * lookup stays inside it. partsOf turns those cursors into one part per cursor, built by point and
 * difference, and join puts the parts on one line. forShownChannels gives each of these builders
 * the same channels in the same order. shortCursorReadout reuses the unnamed parts unless both A
 * and B are placed; in that case it writes its own compact layout.
 */
#include "waveform/cursor_readout.h"

#include <optional>

#include "link/number_text.h"
#include "waveform/signal_table.h"
#include "waveform/time_axis.h"

namespace kovra {

namespace {

// kGap separates the items within one part; kCursorGap, which is wider and has a bar, separates
// whole parts from each other.
constexpr const char* kGap = "  ";
constexpr const char* kCursorGap = "   |   ";

// The cursors that stand on the window's data.
struct Cursors {
    // Each field is empty when that cursor is not set, or when it lies outside the window's data.
    std::optional<int32_t> a;
    std::optional<int32_t> b;
    std::optional<int32_t> hover;
};

Cursors cursorsOnData(const DisplayWindow& window, const PlotView& view) {
    const DataSpan data = dataSpan(window);
    const auto inData = [&data](const std::optional<int32_t>& sample) {
        // A cursor is kept only if clamping it to the data span leaves it unchanged, that is, only
        // if it lies inside the span. An empty span drops every cursor.
        return sample && !data.empty() && data.clamp(*sample) == *sample ? sample : std::nullopt;
    };
    return {inData(view.a), inData(view.b), inData(view.hover)};
}

void appendUnit(std::string& out, SignalKind kind) {
    const char* unit = displayUnit(kind).unit;
    // A kind whose unit text is empty adds nothing, so no trailing space is left.
    if (*unit == '\0') return;
    out += ' ';
    out += unit;
}

void appendChannel(std::string& out, const ReadoutTexts& texts, size_t channel) {
    out += texts.channelPrefix;
    // Channel indices count from 0 but the text counts from 1, so index 0 reads "Ch.1".
    appendInteger(out, static_cast<int64_t>(channel + 1));
}

int32_t valueAt(const DisplayWindow& window, size_t channel, SignalKind kind, int32_t sample) {
    // `sample` indexes the channel's samples directly, so it must lie on the data; every caller
    // passes cursors filtered by cursorsOnData.
    return rawValue(kind, window.samples[channel][static_cast<size_t>(sample)]);
}

void appendSignedValue(std::string& out, SignalKind kind, int32_t raw) {
    // Only a positive difference gets an explicit '+'; zero gets no sign.
    if (raw > 0) out += '+';
    appendDisplayValue(out, kind, raw);
}

// Calls `each(channel, kind)` for every channel that shows a signal.
template <typename Each>
void forShownChannels(const DisplayWindow& window, ModelKind model, Each each) {
    for (size_t c = 0; c < kCaptureChannels; ++c) {
        const int32_t source = window.channelSource[c];
        // Channels whose source is not a signal are skipped, so they appear in no part.
        if (isSignal(source)) each(c, signalDef(model, source));
    }
}

void appendTime(std::string& out, const DisplayWindow& window, int32_t sample) {
    // When the window gives no time for the sample, no time text is written and the part goes
    // straight on to the channel items.
    if (const std::optional<double> ms = windowTimeMs(window, sample)) appendRelativeMs(out, *ms);
}

void appendTimeBetween(std::string& out, const DisplayWindow& window, int32_t a, int32_t b) {
    const std::optional<double> at = windowTimeMs(window, a);
    const std::optional<double> bt = windowTimeMs(window, b);
    // The difference is B minus A, so a B left of A gives a negative time. If either time is
    // missing, nothing is written.
    if (at && bt) appendRelativeMs(out, *bt - *at);
}

// "+120 ms  Ch.1 Motor1 Rotation speed 987 rpm ...", or without the names.
std::string point(const DisplayWindow& window, ModelKind model, int32_t sample,
                  const ReadoutTexts& texts, bool named) {
    std::string out;
    appendTime(out, window, sample);
    forShownChannels(window, model, [&](size_t c, const SignalDef& signal) {
        out += kGap;
        appendChannel(out, texts, c);
        out += ' ';
        if (named) {
            out += texts.signalName(signal.nameId);
            out += ' ';
        }
        appendDisplayValue(out, signal.kind, valueAt(window, c, signal.kind, sample));
        appendUnit(out, signal.kind);
    });
    return out;
}

// "B-A +220 ms  Ch.1 +500 rpm ..."
std::string difference(const DisplayWindow& window, ModelKind model, int32_t a, int32_t b,
                       const ReadoutTexts& texts) {
    std::string out = "B-A ";
    appendTimeBetween(out, window, a, b);
    forShownChannels(window, model, [&](size_t c, const SignalDef& signal) {
        out += kGap;
        appendChannel(out, texts, c);
        out += ' ';
        appendSignedValue(out, signal.kind,
                          valueAt(window, c, signal.kind, b) - valueAt(window, c, signal.kind, a));
        appendUnit(out, signal.kind);
    });
    return out;
}

std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) {
        // The separator goes only between parts; an empty list gives an empty string.
        if (!out.empty()) out += kCursorGap;
        out += part;
    }
    return out;
}

// "A …", "B …" and "B-A …" with both placed cursors, else the placed one and the moving one.
std::vector<std::string> partsOf(const DisplayWindow& window, ModelKind model, const Cursors& at,
                                 const ReadoutTexts& texts, bool named) {
    std::vector<std::string> parts;
    // The parts come in the order A, then B, then either the difference or the hover point.
    if (at.a) parts.push_back("A " + point(window, model, *at.a, texts, named));
    if (at.b) parts.push_back("B " + point(window, model, *at.b, texts, named));
    if (at.a && at.b) {
        parts.push_back(difference(window, model, *at.a, *at.b, texts));
    } else if (at.hover) {
        // The moving cursor shows what the next click would place.
        parts.push_back(point(window, model, *at.hover, texts, named));
    }
    return parts;
}

}  // namespace

std::vector<std::string> cursorReadoutParts(const DisplayWindow& window, ModelKind model,
                                            const PlotView& view, const ReadoutTexts& texts) {
    // The full read-out always includes signal names.
    return partsOf(window, model, cursorsOnData(window, view), texts, true);
}

std::string cursorReadout(const DisplayWindow& window, ModelKind model, const PlotView& view,
                          const ReadoutTexts& texts) {
    return join(cursorReadoutParts(window, model, view, texts));
}

std::string shortCursorReadout(const DisplayWindow& window, ModelKind model, const PlotView& view,
                               const ReadoutTexts& texts) {
    const Cursors cursors = cursorsOnData(window, view);
    // With fewer than two placed cursors, the short form is the same parts as the named form
    // without the names.
    if (!cursors.a || !cursors.b) return join(partsOf(window, model, cursors, texts, false));
    const int32_t a = *cursors.a;
    const int32_t b = *cursors.b;
    std::string out = "A ";
    appendTime(out, window, a);
    out += kGap;
    out += "B ";
    appendTime(out, window, b);
    out += kGap;
    out += "B-A ";
    appendTimeBetween(out, window, a, b);
    forShownChannels(window, model, [&](size_t c, const SignalDef& signal) {
        const int32_t atA = valueAt(window, c, signal.kind, a);
        const int32_t atB = valueAt(window, c, signal.kind, b);
        out += kGap;
        appendChannel(out, texts, c);
        out += ' ';
        appendDisplayValue(out, signal.kind, atA);
        // The arrow leads from the value at A to the value at B; the unit follows only the B
        // value.
        out += " \u2192 ";
        appendDisplayValue(out, signal.kind, atB);
        appendUnit(out, signal.kind);
        out += " (";
        // The signed difference is shown in parentheses, in display units but without a unit.
        appendSignedValue(out, signal.kind, atB - atA);
        out += ')';
    });
    return out;
}

}  // namespace kovra
