/*
 * Draws time marks as text centred under their grid lines, and joins the same texts into one
 * accessible string; both format through appendRelativeMs.
 */
#include "waveform/time_strip.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QSize>
#include <string>

#include "waveform/plot_painter.h"

namespace kovra {

namespace {

QString markText(const TimeMark& mark) {
    std::string text;
    appendRelativeMs(text, mark.ms);
    return QString::fromStdString(text);
}

}  // namespace

void paintTimeStrip(QPainter& painter, const QSize& size, const TimeMarks& marks) {
    // save and restore hand the caller's font, pen and other painter state back unchanged.
    painter.save();
    painter.fillRect(0, 0, size.width(), size.height(), plotBackground());
    painter.setFont(plotFont());
    painter.setPen(plotTextColour());
    const QFontMetrics metrics(plotFont());
    // Centres the text vertically: height 20, ascent 12 and descent 4 give baseline 14.
    const int baseline = (size.height() + metrics.ascent() - metrics.descent()) / 2;
    for (const auto& mark : marks) {
        if (!mark) continue;
        const QString text = markText(*mark);
        painter.drawText(mark->x - metrics.horizontalAdvance(text) / 2, baseline, text);
    }
    painter.restore();
}

QString timeStripText(const TimeMarks& marks) {
    QStringList texts;
    for (const auto& mark : marks) {
        if (mark) texts << markText(*mark);
    }
    return texts.join(QStringLiteral(", "));
}

}  // namespace kovra
