/*
 * Loads the four lamp bitmaps, whose ids run consecutively from kBmpLampGrey, and puts one on a
 * button by its offset from that id.
 */
#include "pages/lamp_images.h"

#include <QAbstractButton>

#include "resources/en/resource_ids.h"
#include "ui/control_helpers.h"
#include "ui/resource_source.h"

namespace kovra::pages {

LampImages::LampImages() {
    for (int i = 0; i < static_cast<int>(images_.size()); ++i) {
        images_[i] = ui::ResourceSource::current().bitmap(res::kBmpLampGrey + i);
    }
}

void LampImages::show(QAbstractButton* lamp, int bitmapId) const {
    // A null button is skipped.
    if (lamp != nullptr) ui::setButtonBitmap(lamp, images_.at(bitmapId - res::kBmpLampGrey));
}

}  // namespace kovra::pages
