// Dialog units: templates place and size their controls in them, so a layout follows its font.
//
// A horizontal unit is a quarter of the template font's average character width, a vertical unit
// an eighth of its character height. The average width is that of "A" to "Z" and "a" to "z",
// rounded to whole pixels, the measure under which dialog units were defined; the height is
// ascent plus descent. Rectangles map by their edges, so controls that touch in dialog units
// still touch in pixels.
#pragma once

#include <QRect>

class QFont;

namespace kovra::ui {

struct DialogBaseUnits {
    int averageCharWidth;  // pixels
    int charHeight;        // pixels
};

DialogBaseUnits dialogBaseUnits(const QFont& font);

QRect dialogRectToPixels(const QRect& dialogUnits, DialogBaseUnits units);

}  // namespace kovra::ui
