// The caption strip a saved picture carries under it, so the file says on its own what it shows:
// each channel's colour, signal name and scale, the time per division as chosen and as measured,
// the trigger, the model, and when the capture was taken.
#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

#include "waveform/plot_painter.h"

namespace kovra {

// What the page knows beside the window and its channel settings.
struct CaptionFacts {
    QString timeScale;  // the chosen time-scale text, "300ms"
    QString measured;   // "= 200 ms/div measured", empty when not measured
    QString trigger;    // "Trigger: Ch.1 Rising Edge"
    QString model;      // the model's name
    QDateTime taken;    // the newest sample's wall-clock time; invalid when unknown
};

// When the window's newest sample was taken, on the wall clock; invalid for an empty window.
QDateTime windowTakenAt(const DisplayWindow& window);

// `picture` with the caption strip under it, as wide as the picture.
QImage captionedPicture(const QImage& picture, const DisplayWindow& window, const PlotSetup& setup,
                        const CaptionFacts& facts);

}  // namespace kovra
