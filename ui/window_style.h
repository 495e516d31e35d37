// The look of every window: the same style on every desktop, so the layouts that the templates
// give (and the layout test checks) are the ones the user sees.
#pragma once

namespace kovra::ui {

// Call once, after the QApplication exists.
void installWindowStyle();

}  // namespace kovra::ui
