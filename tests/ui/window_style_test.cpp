// The program's style: a toggle button that is on must read as on at a glance.
#include "ui/window_style.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <cstdlib>

namespace kovra::ui {
namespace {

int distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

TEST(WindowStyle, AToggleThatIsOnIsFilledWithTheSelectionColour) {
    installWindowStyle();
    QPushButton toggle(QStringLiteral("Operation"));
    toggle.setCheckable(true);
    toggle.resize(120, 30);
    // Left of the caption, inside the bevel.
    const auto fill = [&toggle] { return toggle.grab().toImage().pixelColor(8, 15); };
    const QColor highlight = toggle.palette().color(QPalette::Highlight);

    const QColor off = fill();
    toggle.setChecked(true);
    const QColor on = fill();
    EXPECT_LT(distance(on, highlight), 60) << on.name().toStdString();
    EXPECT_GT(distance(off, highlight), 200) << off.name().toStdString();
}

}  // namespace
}  // namespace kovra::ui
