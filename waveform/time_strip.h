// The strip under the graph area that names the time under each vertical grid line, relative to
// the trigger sample (to the first sample in free run), so the picture itself stays as it is.
#pragma once

#include <QString>

#include "waveform/time_axis.h"

class QPainter;
class QSize;

namespace kovra {

// Paints the strip at (0, 0) in `size`, each time centred under its grid line, in the picture's
// face and colours.
void paintTimeStrip(QPainter& painter, const QSize& size, const TimeMarks& marks);

// The strip's times as one line, for assistive technology ("-1000 ms, -800 ms, ...").
QString timeStripText(const TimeMarks& marks);

}  // namespace kovra
