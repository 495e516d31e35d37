// What a saved picture carries under it, so the file says on its own what it shows: the times
// under the grid lines, then a caption with each channel's colour, signal name and scale, the
// time per division as chosen and as measured, the trigger, the model, when the capture was
// taken, and the placed cursors' read-out.
#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <vector>

#include "waveform/plot_painter.h"
#include "waveform/time_axis.h"

namespace kovra {

// What the page knows beside the window and its channel settings.
struct CaptionFacts {
    QString timeScale;             // the chosen time-scale text, "300ms"
    QString measured;              // "= 200 ms/div measured", empty when not measured
    QString trigger;               // "Trigger: Ch.1 Rising Edge"; empty when not known
    QString model;                 // the model's name
    QDateTime taken;               // the newest sample's wall-clock time; invalid when unknown
    TimeMarks marks;               // the times under the picture's grid lines
    std::vector<QString> readout;  // one line per placed cursor and their difference
};

// When the window's newest sample was taken, on the wall clock; invalid for an empty window.
QDateTime windowTakenAt(const DisplayWindow& window);

// `picture` with the time strip and the caption under it, as wide as the picture.
QImage captionedPicture(const QImage& picture, const DisplayWindow& window, const PlotSetup& setup,
                        const CaptionFacts& facts);

}  // namespace kovra
