#include "waveform/plot_painter.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QSize>
#include <QVarLengthArray>
#include <algorithm>

#include "waveform/plot_geometry.h"
#include "waveform/scale_table.h"
#include "waveform/waveform_capture.h"

namespace kovra {

namespace {

const QColor kBackground(50, 50, 50);
const QColor kGridAndScaleText(150, 150, 150);
const QColor kMarker(255, 255, 255);
const std::array<QColor, kPlotBands> kChannelColours{QColor(255, 0, 0), QColor(0, 255, 0),
                                                     QColor(255, 255, 0), QColor(0, 255, 255)};
// The moving cursor is dotted; the placed ones are solid, in colours no channel uses.
const QColor kHoverCursor(200, 200, 200);
const QColor kCursorA(255, 0, 255);
const QColor kCursorB(255, 150, 0);
// 18 pixels on, 6 off.
const QList<qreal> kGridDashes{18, 6};

// Texts sit in a 12-pixel cell whose top-left corner is the drawing position; draft quality, so
// no smoothing.
constexpr int kTextCellPixels = 12;
// The channel name's cell ends at the band's bottom line; the lower scale text one row higher.
constexpr int kNameAboveBottom = 12;
constexpr int kScaleAboveBottom = 13;

// The points of a full 400-step trace: the first sample, then two per later sample.
constexpr int kFullTracePoints = 2 * kRingSize + 1;

QPen solidPen(const QColor& colour) {
    QPen pen(colour);
    pen.setWidth(1);
    return pen;
}

// The cell's background is filled (opaque text), so a text drawn over a trace hides it.
void drawCellText(QPainter& painter, int ascent, int x, int y, const QString& text) {
    painter.drawText(QPoint(x, y + ascent), text);
}

void drawGrid(QPainter& painter, const PlotGeometry& g) {
    QPen dashed(kGridAndScaleText);
    dashed.setWidth(1);
    dashed.setDashPattern(kGridDashes);
    painter.setPen(dashed);
    // No line along the top edge; the last one lies on the bottom edge.
    for (int y : {g.h - 3 * g.q, g.h - 2 * g.q, g.h - g.q, g.h}) painter.drawLine(0, y, g.w, y);
    // None along the left or right edge.
    for (int i = 9; i >= 1; --i) {
        const int x = i * g.d + 1;
        painter.drawLine(x, 0, x, g.h);
    }
}

// Each sample is held as a horizontal step up to the next sample's x, where the trace jumps.
// Only the samples in the range are drawn, with the one after its right edge for the last step.
void drawTrace(QPainter& painter, const PlotGeometry& g, const SampleRange& range,
               const DisplayWindow& window, const PlotSetup& setup, int band, SignalKind kind,
               float& triggerX) {
    const auto& samples = window.samples[static_cast<size_t>(band)];
    const int32_t factor = setup.channels[static_cast<size_t>(band)].scaleFactor();
    const int32_t taken = std::max(window.firstTakenSample, 0);
    const int32_t last = std::min(window.count, kRingSize);
    // The marker follows the trigger sample even when a zoomed range leaves it off screen.
    if (window.mode == WindowMode::Triggered && window.triggerSample >= taken &&
        window.triggerSample <= last) {
        triggerX = g.x(window.triggerSample);
    }
    const int32_t first = std::max(taken, range.first);
    const int32_t end = std::min(last, range.first + range.steps + 1);
    QVarLengthArray<QPoint, kFullTracePoints> points;
    int previousY = 0;
    for (int32_t i = first; i <= end; ++i) {
        const int x = static_cast<int>(g.x(i));
        const int y = static_cast<int>(
            sampleRow(g, band, kind, samples[static_cast<size_t>(i)], factor, setup.model));
        if (i > first) points.append(QPoint(x, previousY));
        points.append(QPoint(x, y));
        previousY = y;
    }
    if (!points.isEmpty()) painter.drawPolyline(points.data(), static_cast<int>(points.size()));
}

// Cursors on window samples outside the data are not drawn: nothing was taken there.
void drawCursors(QPainter& painter, const PlotGeometry& g, int ascent, const DisplayWindow& window,
                 const PlotView& view) {
    const DataSpan data = dataSpan(window);
    if (data.empty()) return;
    const auto draw = [&](const std::optional<int32_t>& sample, const QColor& colour,
                          Qt::PenStyle style, const char* name) {
        if (!sample || data.clamp(*sample) != *sample) return;
        const int x = static_cast<int>(g.x(*sample));
        QPen pen(colour);
        pen.setWidth(1);
        pen.setStyle(style);
        painter.setPen(pen);
        painter.drawLine(x, 0, x, g.h);
        if (*name != '\0') drawCellText(painter, ascent, x + 2, 0, QString::fromLatin1(name));
    };
    draw(view.hover, kHoverCursor, Qt::DotLine, "");
    draw(view.a, kCursorA, Qt::SolidLine, "A");
    draw(view.b, kCursorB, Qt::SolidLine, "B");
}

}  // namespace

const QColor& channelColour(int band) { return kChannelColours[static_cast<size_t>(band)]; }

const QColor& plotBackground() { return kBackground; }

const QColor& plotTextColour() { return kGridAndScaleText; }

// The face's em is chosen so that its cell (ascent + descent) is 12 pixels: the text positions
// of the picture are laid out for that cell.
const QFont& plotFont() {
    static const QFont font = [] {
        QFont f(QStringLiteral("IPAPGothic"));
        f.setStyleStrategy(QFont::NoAntialias);
        for (int em = kTextCellPixels; em > 1; --em) {
            f.setPixelSize(em);
            if (QFontMetrics(f).height() <= kTextCellPixels) break;
        }
        return f;
    }();
    return font;
}

void paintPlot(QPainter& painter, const QSize& size, const DisplayWindow& window,
               const PlotSetup& setup, float& triggerX) {
    const SampleRange range = setup.range(window);
    const PlotGeometry g = plotGeometry(size.width(), size.height(), range);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(0, 0, g.w, g.h, kBackground);
    painter.setFont(plotFont());
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(kBackground);
    const int ascent = painter.fontMetrics().ascent();

    drawGrid(painter, g);

    for (int band = 0; band < kPlotBands; ++band) {
        const auto kind = plottedKind(setup.channels[static_cast<size_t>(band)].channelKind);
        if (!kind) continue;
        const QColor& colour = kChannelColours[static_cast<size_t>(band)];
        painter.setPen(solidPen(colour));
        if (window.mode != WindowMode::None) {
            drawTrace(painter, g, range, window, setup, band, *kind, triggerX);
        }
        drawCellText(painter, ascent, 0, g.bottom(band) - kNameAboveBottom,
                     setup.channelPrefix + QString::number(band + 1));
    }

    // The marker stands one pixel left of the middle until the triggered window is a full
    // screen wide, then follows the trigger sample to the left; it goes once the capture has
    // taken a screen's worth of samples after the trigger. A saved capture shows it at its
    // trigger sample.
    const bool triggered =
        window.triggerChannel > 0 || (setup.savedCapture && window.mode == WindowMode::Triggered);
    if (window.captureComplete == 0 && triggered) {
        const int32_t n = window.samplesPerScreen;
        const float x =
            window.postTriggerValid + n / 2 >= n ? triggerX : static_cast<float>(g.w / 2 - 1);
        painter.setPen(solidPen(kMarker));
        painter.drawLine(static_cast<int>(x), 0, static_cast<int>(x), g.h);
    }

    // Drawn after every trace, so they stay readable on top of them.
    painter.setPen(kGridAndScaleText);
    for (int band = 0; band < kPlotBands; ++band) {
        const ChannelDisplay& display = setup.channels[static_cast<size_t>(band)];
        const auto kind = plottedKind(display.channelKind);
        if (!kind) continue;
        const ScaleLabels labels = scaleLabels(*kind, display.scaleIndex, setup.model);
        drawCellText(painter, ascent, g.w - labels.topInset, band * g.q + g.o,
                     QString::fromLatin1(labels.top.data(), labels.top.size()));
        drawCellText(painter, ascent, g.w - labels.bottomInset, g.bottom(band) - kScaleAboveBottom,
                     QString::fromLatin1(labels.bottom.data(), labels.bottom.size()));
    }
    drawCursors(painter, g, ascent, window, setup.view);
    painter.restore();
}

}  // namespace kovra
