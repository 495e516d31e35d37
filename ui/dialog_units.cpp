/*
 * Converts template rectangles from dialog units to pixels by measuring the font once and scaling
 * each edge with rounding.
 */
#include "ui/dialog_units.h"

#include <QFontMetrics>
#include <cmath>

namespace kovra::ui {

namespace {

int scaleRounded(int value, int numerator, int denominator) {
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

}  // namespace

DialogBaseUnits dialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int alphabetWidth = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Example: an alphabet 390 px wide gives 390 / 26 = 15, then (15 + 1) / 2 = 8, which is 390 /
    // 52 = 7.5 rounded up.
    return {(alphabetWidth / 26 + 1) / 2, metrics.height()};
}

QRect dialogRectToPixels(const QRect& dialogUnits, DialogBaseUnits units) {
    const int left = scaleRounded(dialogUnits.x(), units.averageCharWidth, 4);
    const int top = scaleRounded(dialogUnits.y(), units.charHeight, 8);
    const int right =
        scaleRounded(dialogUnits.x() + dialogUnits.width(), units.averageCharWidth, 4);
    const int bottom = scaleRounded(dialogUnits.y() + dialogUnits.height(), units.charHeight, 8);
    // Edges are rounded separately: x 10 and width 50 at an average width of 7 give left
    // lround(17.5) = 18 and right 105, so the width is 87.
    return {left, top, right - left, bottom - top};
}

}  // namespace kovra::ui
