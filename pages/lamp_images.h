// The four lamp bitmaps (grey, green, red, yellow), loaded once per page from the current
// resource source.
#pragma once

#include <QPixmap>
#include <array>

class QAbstractButton;

namespace kovra::pages {

class LampImages {
public:
    LampImages();

    // Gives the button the lamp bitmap with this id (103 to 106).
    void show(QAbstractButton* lamp, int bitmapId) const;

private:
    std::array<QPixmap, 4> images_;
};

}  // namespace kovra::pages
