/*
 * Makes a saved image that describes itself: the plot picture, then a time strip one line high,
 * then a caption of coloured channel lines, a time line, a model line and the cursor read-out
 * lines. captionLines gathers the texts, wrapped breaks any line too wide for the picture, and
 * captionedPicture sizes the image from the number of lines and paints it. windowTakenAt converts
 * the newest sample's sample-clock time into a wall-clock time for the caption.
 */
#include "waveform/plot_caption.h"

#include <QFontMetrics>
#include <QPainter>
#include <chrono>
#include <vector>

#include "ui/resource_source.h"
#include "waveform/scale_table.h"
#include "waveform/signal_table.h"
#include "waveform/time_strip.h"

namespace kovra {

namespace {

// The strip and each caption line are 16 pixels tall. A swatch is a 10-pixel square placed (16 -
// 10) / 2 = 3 pixels below the line's top.
constexpr int kLinePixels = 16;
constexpr int kMarginPixels = 4;
constexpr int kSwatchPixels = 10;

struct CaptionLine {
    std::optional<QColor> swatch;  // a channel's colour before its line
    QString text;
};

// "Ch.1  Motor1 Rotation speed  -3000 ... 3000 rpm": the band's range in display units.
QString channelLine(const DisplayWindow& window, const PlotSetup& setup, size_t channel,
                    SignalKind kind) {
    const int32_t source = window.channelSource[channel];
    // These are the same scale labels the painter draws at the band's edges, so the caption's
    // range matches the picture.
    const ScaleLabels labels = scaleLabels(kind, setup.channels[channel].scaleIndex, setup.model);
    QString text =
        setup.channelPrefix + QString::number(channel + 1) + QStringLiteral("  ") +
        ui::ResourceSource::current().string(
            static_cast<int>(signalDef(setup.model, source).nameId)) +
        QStringLiteral("  ") + QString::fromLatin1(labels.bottom.data(), labels.bottom.size()) +
        QStringLiteral(" ... ") + QString::fromLatin1(labels.top.data(), labels.top.size());
    const char* unit = displayUnit(kind).unit;
    if (*unit != '\0') text += QLatin1Char(' ') + QString::fromLatin1(unit);
    return text;
}

std::vector<CaptionLine> captionLines(const DisplayWindow& window, const PlotSetup& setup,
                                      const CaptionFacts& facts) {
    std::vector<CaptionLine> lines;
    for (size_t c = 0; c < kCaptureChannels; ++c) {
        const auto kind = plottedKind(setup.channels[c].channelKind);
        const int32_t source = window.channelSource[c];
        // A channel gets a line only when it is plotted and its source is a signal.
        if (!kind || !isSignal(source)) continue;
        lines.push_back({channelColour(static_cast<int>(c)), channelLine(window, setup, c, *kind)});
    }
    // The time line is always present, for example "300ms/div  = 200 ms/div measured    Trigger:
    // …"; there are four spaces before the trigger.
    QString time = facts.timeScale + QStringLiteral("/div");
    if (!facts.measured.isEmpty()) time += QStringLiteral("  ") + facts.measured;
    if (!facts.trigger.isEmpty()) time += QStringLiteral("    ") + facts.trigger;
    lines.push_back({std::nullopt, time});
    QString made = facts.model;
    // When the time is invalid, only the date is left out; the model line is still added.
    if (facts.taken.isValid()) {
        made +=
            QStringLiteral("    ") + facts.taken.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    lines.push_back({std::nullopt, made});
    for (const QString& readout : facts.readout) lines.push_back({std::nullopt, readout});
    return lines;
}

// Lines wider than `width` broken where their items meet (two spaces), the rest indented; an item
// wider than the picture alone stays on its own line.
std::vector<CaptionLine> wrapped(const std::vector<CaptionLine>& lines, const QFontMetrics& metrics,
                                 int width) {
    const QString separator = QStringLiteral("  ");
    std::vector<CaptionLine> out;
    for (const CaptionLine& line : lines) {
        if (metrics.horizontalAdvance(line.text) <= width) {
            out.push_back(line);
            continue;
        }
        CaptionLine piece{line.swatch, QString()};
        // SkipEmptyParts makes the four-space gap split like a two-space one. When rejoined, that
        // gap shrinks to two spaces.
        for (const QString& item : line.text.split(separator, Qt::SkipEmptyParts)) {
            const QString longer = piece.text.isEmpty() ? item : piece.text + separator + item;
            // The first item of a piece is always taken, so an item wider than `width` stays on
            // its own line instead of looping.
            if (!piece.text.isEmpty() && metrics.horizontalAdvance(longer) > width) {
                out.push_back(piece);
                // Continuation pieces have no swatch and start with four spaces of indent.
                piece = {std::nullopt, separator + separator + item};
            } else {
                piece.text = longer;
            }
        }
        out.push_back(piece);
    }
    return out;
}

}  // namespace

QDateTime windowTakenAt(const DisplayWindow& window) {
    const DataSpan data = dataSpan(window);
    // An empty window gives an invalid time, and the caption then leaves the time out.
    if (data.empty()) return {};
    // The sample clock only counts; the wall clock says when, as far back as the sample lies.
    const auto age = SampleClock::now() - window.times[static_cast<size_t>(data.last)];
    const auto taken = std::chrono::system_clock::now() -
                       std::chrono::duration_cast<std::chrono::system_clock::duration>(age);
    return QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(taken.time_since_epoch()).count());
}

QImage captionedPicture(const QImage& picture, const DisplayWindow& window, const PlotSetup& setup,
                        const CaptionFacts& facts) {
    const QFontMetrics metrics(plotFont());
    // Space is reserved for the left margin, the swatch, the gap after it and the right margin; a
    // 800-pixel picture gives 800 - 12 - 10 = 778 pixels of text.
    const int textWidth = picture.width() - 3 * kMarginPixels - kSwatchPixels;
    const std::vector<CaptionLine> lines =
        wrapped(captionLines(window, setup, facts), metrics, textWidth);
    // For example, 5 lines give 5 * 16 + 8 = 88 pixels, so the image is the picture's height plus
    // 16 for the strip plus 88.
    const int captionHeight = static_cast<int>(lines.size()) * kLinePixels + 2 * kMarginPixels;
    QImage out(picture.width(), picture.height() + kLinePixels + captionHeight,
               QImage::Format_RGB32);
    out.fill(plotBackground());
    QPainter painter(&out);
    painter.drawImage(0, 0, picture);
    // The strip is painted at the origin, so the painter is moved below the picture first and
    // reset before the caption.
    painter.translate(0, picture.height());
    paintTimeStrip(painter, QSize(picture.width(), kLinePixels), facts.marks);
    painter.resetTransform();
    painter.setFont(plotFont());
    int top = picture.height() + kLinePixels + kMarginPixels;
    for (const CaptionLine& line : lines) {
        int x = kMarginPixels;
        if (line.swatch) {
            painter.fillRect(x, top + (kLinePixels - kSwatchPixels) / 2, kSwatchPixels,
                             kSwatchPixels, *line.swatch);
            x += kSwatchPixels + kMarginPixels;
        }
        // Channel lines are drawn in their channel's colour; all other lines, including wrapped
        // continuations, use the text colour.
        painter.setPen(line.swatch ? *line.swatch : plotTextColour());
        // The baseline is centred in the 16-pixel line: with an ascent of 10 and a descent of 2 it
        // lies at top + 12.
        painter.drawText(x, top + (kLinePixels + metrics.ascent() - metrics.descent()) / 2,
                         line.text);
        top += kLinePixels;
    }
    return out;
}

}  // namespace kovra
